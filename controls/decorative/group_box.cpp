/*
 * Paints a vertical layout as a group box. The border is stroked on a frame 5 pixels inside the
 * item rectangle. The title is then painted over the frame's top line on the background colour,
 * hiding that stretch of the line. The title's rectangle is measured from the text and the font at
 * each paint.
 */
#include "controls/decorative/group_box.h"

#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

using namespace platform::text_style;

namespace {

// The inset the children are laid out in, set by the constructor to leave room for the frame and
// the title.
constexpr platform::Rect kGroupInset{20, 25, 20, 20};
// The frame lies this far inside the box; the title starts this far right of the frame's
// left edge and this far above its top line.
constexpr int32_t kFrameInset = 5;
constexpr int32_t kTitleIndent = 15;
constexpr int32_t kTitleRise = 5;

}  // namespace

CGroupBoxUI::CGroupBoxUI() : text_style_(kCenter | kVerticalCenter | kSingleLine) { SetInset(kGroupInset); }

void* CGroupBoxUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"GroupBox")) return this;
  return CVerticalLayoutUI::AsInterface(name);
}

// Every attribute goes on to the layout. TakenAbove tells the base whether this class read the
// name, so keeping it as a custom attribute raises no warning.
void CGroupBoxUI::SetAttribute(UiStringView name, UiStringView value) {
  bool took = true;
  if (platform::EqualsIgnoreCase(name, u"textcolor")) {
    text_color_ = ParseColorValue(value);
  } else if (platform::EqualsIgnoreCase(name, u"disabledtextcolor")) {
    disabled_text_color_ = ParseColorValue(value);
  } else if (platform::EqualsIgnoreCase(name, u"font")) {
    font_ = platform::ReadInt(value);
  } else {
    took = false;
  }
  const TakenAbove taken(took);
  CVerticalLayoutUI::SetAttribute(name, value);
}

// Example: an item at (0,0) has a frame starting at (5,5). The title starts at (20,0), so a 60×16
// text gives (20,0,80,16).
platform::Rect CGroupBoxUI::TitleRect() {
  const platform::Rect frame = item_.Deflate({kFrameInset, kFrameInset, kFrameInset, kFrameInset});
  platform::DeviceContext measuring;
  const platform::Size extent = MeasureTextExtent(measuring, manager_, GetText(), font_);
  const int64_t left = int64_t{frame.left} + kTitleIndent, top = int64_t{frame.top} - kTitleRise;
  return platform::Rect::FromWide(left, top, left + extent.cx, top + extent.cy);
}

void CGroupBoxUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  const UiString text = GetText();
  if (text.empty()) return;
  // Zero means unset. The first paint stores the manager's default, so an explicit colour 0 is
  // replaced too, and later changes to the default are not seen.
  if (text_color_ == 0) text_color_ = manager_->GetDefaultColor(DefaultColor::kText);
  if (disabled_text_color_ == 0) disabled_text_color_ = manager_->GetDefaultColor(DefaultColor::kDisabledText);
  const uint32_t color = IsEnabled() ? text_color_ : disabled_text_color_;
  PaintPlainTextOnColor(dc, manager_, TitleRect(), text, color, font_, text_style_, AdjustColor(GetBkColor()));
}

void CGroupBoxUI::PaintBorder(platform::DeviceContext& dc) {
  const int32_t width = GetBorderSize();
  // A zero or negative border size draws neither the frame nor the title from here.
  if (width <= 0) return;
  const platform::Rect frame = item_.Deflate({kFrameInset, kFrameInset, kFrameInset, kFrameInset});
  const uint32_t focus_color = GetFocusBorderColor();
  // The focus colour is used only when focused and nonzero.
  const uint32_t color = AdjustColor(IsFocused() && focus_color != 0 ? focus_color : GetBorderColor());
  const platform::Size round = GetBorderRound();
  if (round.cx > 0 || round.cy > 0) {
    CPainter::StrokeRoundRect(dc, frame, width, round.cx, round.cy, color);
  } else {
    CPainter::StrokeRect(dc, frame, width, color);
  }
  // The title and its background cover the frame's line.
  PaintText(dc);
}
