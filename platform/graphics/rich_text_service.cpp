/*
 * Draws the service's text into a host rectangle. ShownText swaps every character for the password
 * character when one is set. LayoutStyle turns the alignment and line properties into
 * formatted-text style bits. Draw combines both with the font and an opaque colour inside the
 * padded rectangle and hands the work to the device context's Cairo path.
 */
#include "platform/graphics/rich_text_service.h"

#include "platform/text/formatted_text.h"
#include "platform/text/password_mask.h"
#include "platform/text/text_style.h"

namespace platform {

using namespace text_style;

RichTextService::RichTextService(const Font& font, const RichTextProperties& properties)
    : font_(font), properties_(properties) {}

UiString RichTextService::ShownText() const {
  // A password character of 0 means no masking, so the stored text is returned unchanged.
  return properties_.password_char != 0 ? MaskCharacters(text_, properties_.password_char) : text_;
}

uint32_t RichTextService::LayoutStyle() const {
  // An ampersand is text like any other character here.
  uint32_t style = kNoPrefix | kTop;
  if (properties_.alignment == RichTextAlignment::kCenter) style |= kCenter;
  if (properties_.alignment == RichTextAlignment::kRight) style |= kRight;
  // Word wrap only counts in multi-line mode; a single-line box ignores the flag.
  if (!properties_.multi_line) {
    style |= kSingleLine;
  } else if (properties_.word_wrap) {
    // A last line that fits only in part still shows its top, clipped.
    style |= kWordBreak;
  }
  return style;
}

void RichTextService::Draw(DeviceContext& dc, const Rect& host) const {
  Rect box = host.Deflate(properties_.padding);
  // Nothing is drawn when the padding leaves no room or there is no text.
  if (box.IsEmpty() || text_.empty()) return;
  const UiString shown = ShownText();
  const uint32_t style = LayoutStyle();
  // The alpha byte is forced to 0xFF, so 0x00336699 draws as 0xFF336699.
  const uint32_t color = properties_.color | 0xFF000000u;
  dc.DrawWithCairo(TextWork(box, shown.size()), [&](cairo_t* cr) { DrawFormattedText(cr, font_, shown, box, style, color); });
}

}  // namespace platform
