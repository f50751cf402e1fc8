#pragma once
// A typeface of the vector canvas: a face name and style resolved through the program's font
// configuration, with float metrics and text measurement at any size.

#include <memory>
#include <string>
#include <string_view>

typedef struct _PangoFontDescription PangoFontDescription;

namespace platform {

struct FontMetricsF {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, positive
  float leading = 0;  // extra gap between lines
};

class Typeface {
 public:
  // Style bits: 1 bold, 2 italic. A face the configuration does not know falls back to its
  // default face; none only for an empty or over-long name.
  static std::shared_ptr<const Typeface> MakeFromName(std::string_view utf8_face, int style);

  // The family the name resolved to.
  const std::string& FamilyName() const { return family_; }
  const std::string& RequestedName() const { return requested_; }
  bool IsBold() const { return (style_ & 1) != 0; }
  bool IsItalic() const { return (style_ & 2) != 0; }

  // Sizes are em heights in pixels, clamped to (0, 1024].
  FontMetricsF Metrics(float size) const;
  // Advance width of one line of text.
  float MeasureText(std::string_view utf8, float size) const;

  // Platform-internal: a Pango description of this face at size; the caller frees it.
  PangoFontDescription* NewPangoDescription(float size) const;

 private:
  Typeface(std::string requested, std::string family, int style)
      : requested_(std::move(requested)), family_(std::move(family)), style_(style) {}

  std::string requested_;
  std::string family_;
  int style_;
};

}  // namespace platform
