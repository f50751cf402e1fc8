#pragma once
// A font made from a FontDescription, with its text metrics. Creating one is cheap; the
// face is matched when metrics or text first need it.

#include <optional>

#include "platform/text/font_description.h"
#include "platform/text/text_metrics.h"

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLanguage PangoLanguage;

namespace platform {

class Font {
 public:
  explicit Font(const FontDescription& description);
  ~Font();
  Font(const Font& other);
  Font& operator=(const Font& other);
  Font(Font&& other) noexcept;
  Font& operator=(Font&& other) noexcept;

  // As asked for, with the face cut to kMaxFaceLength characters.
  const FontDescription& Description() const { return description_; }
  // Measured on first call from the face that the description resolves to.
  const TextMetrics& Metrics() const;

  // Platform-internal: the Pango form of the description, and the language its character
  // set implies (nullptr for none).
  const PangoFontDescription* PangoDescription() const { return pango_; }
  PangoLanguage* Language() const;

 private:
  FontDescription description_;
  PangoFontDescription* pango_;
  mutable std::optional<TextMetrics> metrics_;
};

}  // namespace platform
