#pragma once
// A windowless text box service for rich edit controls: it keeps a text with its font and
// properties and draws it into a host's rectangle. It stands in for the platform's rich-text
// service as far as a still picture needs one: font, colour, alignment, single or multiple
// lines, word wrap, password masking and padding. Editing, carets and scrolling are
// interaction and not part of it.

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"
#include "platform/text/font.h"

namespace platform {

enum class RichTextAlignment { kLeft, kCenter, kRight };

struct RichTextProperties {
  RichTextAlignment alignment = RichTextAlignment::kLeft;
  // A single-line box shows one line; a multi-line one breaks at line feeds, and with word
  // wrap also at word boundaries to its width.
  bool multi_line = false;
  bool word_wrap = false;
  // Only keeps input out; a read-only box looks the same.
  bool read_only = false;
  // Not 0: every character is shown as this one.
  char16_t password_char = 0;
  // Straight 0xAARRGGBB; the text is drawn opaque.
  uint32_t color = 0xFF000000;
  // Room between the host's rectangle and the text.
  Rect padding;
};

class RichTextService {
 public:
  RichTextService(const Font& font, const RichTextProperties& properties);

  void SetText(UiStringView text) { text_ = text; }
  const UiString& Text() const { return text_; }
  void SetFont(const Font& font) { font_ = font; }
  void SetProperties(const RichTextProperties& properties) { properties_ = properties; }
  const RichTextProperties& Properties() const { return properties_; }

  // The text as the box shows it.
  UiString ShownText() const;
  // The formatted-text style bits the lines are laid out with (text_style.h).
  uint32_t LayoutStyle() const;
  // Draws the lines from the top of host less the padding, clipped to that rectangle.
  void Draw(DeviceContext& dc, const Rect& host) const;

 private:
  Font font_;
  RichTextProperties properties_;
  UiString text_;
};

}  // namespace platform
