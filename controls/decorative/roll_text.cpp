/*
 * A label whose text is drawn only while a roll runs. BeginRoll measures the text's one-line width
 * and resets the offset. PaintText lays the line out at that width, shifts it left by the offset
 * and clips it to the padded rectangle. A new text or rectangle clears the measured width until
 * the next BeginRoll.
 */
#include "controls/decorative/roll_text.h"

#include "paint/painter.h"
#include "paint/text_painter.h"
#include "platform/text/text_style.h"

void* CRollTextUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"RollText")) return this;
  return CLabelUI::AsInterface(name);
}

void CRollTextUI::SetText(UiStringView text) {
  CLabelUI::SetText(text);
  text_extent_ = 0;
}

void CRollTextUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CLabelUI::SetPosition(rect, invalidate);
  text_extent_ = 0;
}

void CRollTextUI::BeginRoll() {
  rolling_ = true;
  roll_offset_ = 0;
  // A default device context is used only to measure the text; its cx width is what the paint lays
  // the line out with.
  platform::DeviceContext measuring;
  text_extent_ = MeasureTextExtent(measuring, manager_, GetText(), GetFont()).cx;
  Invalidate();
}

void CRollTextUI::EndRoll() {
  rolling_ = false;
  Invalidate();
}

void CRollTextUI::PaintText(platform::DeviceContext& dc) {
  if (!rolling_ || !manager_) return;
  const uint32_t color = ColorForPaint();
  const UiString text = GetText();
  if (text.empty()) return;
  // The whole line is laid out at its own width and slides under the label's rectangle.
  const platform::Rect box = item_.Deflate(GetTextPadding());
  // This is done in 64 bits so that the subtraction and the right edge cannot overflow int32. For
  // example, left 10, offset 3 and extent 200 give a line from 7 to 207.
  const int64_t left = int64_t{box.left} - roll_offset_;
  platform::Rect line = platform::Rect::FromWide(left, box.top, left + text_extent_, box.bottom);
  PaintClip clip(dc, box);
  // Centring and right alignment are cleared so the line starts at its own left edge. Single line
  // and no clip keep it one line, which the clip rather than the layout cuts.
  PaintPlainText(dc, manager_, line, text, color, GetFont(),
                 (GetTextStyle() & ~(platform::text_style::kCenter | platform::text_style::kRight)) |
                     platform::text_style::kSingleLine | platform::text_style::kNoClip);
}
