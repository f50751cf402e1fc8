/*
 * Implements a button as a label whose look follows a set of state bits. Markup attributes fill in
 * per-state images, background and text colours, and fonts, and painting picks among them by the
 * pushed, hot, focused and disabled bits. A state-image strip is cut into the per-state images
 * lazily, on the first paint where the normal image is empty. Focus and disabled bits are
 * recomputed from the control before images and text are chosen, so they track the control even
 * after SetButtonState.
 */
#include "controls/buttons/button.h"

#include <unordered_map>

#include "controls/buttons/pushable_state_images.h"
#include "controls/buttons/state_image_strip.h"
#include "controls/control_state.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

using platform::ReadInt;

namespace {

using namespace platform::text_style;

// The default style passed to the label base is single-line text centred both ways.
constexpr uint32_t kButtonTextStyle = kSingleLine | kVerticalCenter | kCenter;

// The strip's cells in the order normal, hot and pushed, pushed, disabled.
constexpr int32_t kButtonStripCells = 4;

using AttributeHandler = void (*)(CButtonUI&, UiStringView);

}  // namespace

CButtonUI::CButtonUI() : CLabelUI(kButtonTextStyle, {}) {}

void* CButtonUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Button")) return this;
  return CLabelUI::AsInterface(name);
}

void CButtonUI::SetEnabled(bool enabled) {
  CLabelUI::SetEnabled(enabled);
  // Enabling clears every state bit, not only the disabled one, and disabling leaves the disabled
  // bit alone.
  state_ = enabled ? 0u : uint32_t{StateDisabled};
}

void CButtonUI::SetButtonState(uint32_t state) {
  state_ = state;
  Invalidate();
}

// --- Images ---

void CButtonUI::SetNormalImage(UiStringView image) {
  normal_image_ = image;
  Invalidate();
}

void CButtonUI::SetHotImage(UiStringView image) {
  hot_image_ = image;
  Invalidate();
}

void CButtonUI::SetPushedImage(UiStringView image) {
  pushed_image_ = image;
  Invalidate();
}

void CButtonUI::SetFocusedImage(UiStringView image) {
  focused_image_ = image;
  Invalidate();
}

void CButtonUI::SetDisabledImage(UiStringView image) {
  disabled_image_ = image;
  Invalidate();
}

void CButtonUI::SetHotForeImage(UiStringView image) {
  hot_fore_image_ = image;
  Invalidate();
}

void CButtonUI::SetStateImage(UiStringView image) {
  state_image_ = image;
  // Clearing the normal image makes the next paint cut the new strip, because cutting happens only
  // while the normal image is empty.
  normal_image_.clear();
  Invalidate();
}

void CButtonUI::SetStateCount(int32_t count) {
  state_count_ = count;
  Invalidate();
}

// --- Attributes ---

void CButtonUI::SetAttribute(UiStringView name, UiStringView value) {
  // The focused font's attribute is matched exactly, misspelling and all.
  if (name == u"focuedfont") {
    focused_font_ = ReadInt(value);
    return;
  }
  // The table is built on the first call and shared by all buttons.
  static const std::unordered_map<UiString, AttributeHandler> kHandlers = {
      {u"normalimage", [](CButtonUI& c, UiStringView v) { c.SetNormalImage(v); }},
      {u"hotimage", [](CButtonUI& c, UiStringView v) { c.SetHotImage(v); }},
      {u"pushedimage", [](CButtonUI& c, UiStringView v) { c.SetPushedImage(v); }},
      {u"focusedimage", [](CButtonUI& c, UiStringView v) { c.SetFocusedImage(v); }},
      {u"disabledimage", [](CButtonUI& c, UiStringView v) { c.SetDisabledImage(v); }},
      {u"hotforeimage", [](CButtonUI& c, UiStringView v) { c.SetHotForeImage(v); }},
      {u"stateimage", [](CButtonUI& c, UiStringView v) { c.SetStateImage(v); }},
      {u"statecount", [](CButtonUI& c, UiStringView v) { c.SetStateCount(ReadInt(v)); }},
      {u"bindtabindex",
       [](CButtonUI& c, UiStringView v) {
         // Negative indices are ignored, which leaves any earlier binding in place.
         if (const int32_t index = ReadInt(v); index >= 0) c.bind_tab_index_ = index;
       }},
      {u"bindtablayoutname", [](CButtonUI& c, UiStringView v) { c.bind_tab_layout_name_ = v; }},
      {u"hotbkcolor", [](CButtonUI& c, UiStringView v) { c.hot_bk_color_ = ParseColorValue(v); }},
      {u"pushedbkcolor", [](CButtonUI& c, UiStringView v) { c.pushed_bk_color_ = ParseColorValue(v); }},
      {u"disabledbkcolor", [](CButtonUI& c, UiStringView v) { c.disabled_bk_color_ = ParseColorValue(v); }},
      {u"hottextcolor", [](CButtonUI& c, UiStringView v) { c.hot_text_color_ = ParseColorValue(v); }},
      {u"pushedtextcolor", [](CButtonUI& c, UiStringView v) { c.pushed_text_color_ = ParseColorValue(v); }},
      {u"focusedtextcolor", [](CButtonUI& c, UiStringView v) { c.focused_text_color_ = ParseColorValue(v); }},
      {u"hotfont", [](CButtonUI& c, UiStringView v) { c.hot_font_ = ReadInt(v); }},
      {u"pushedfont", [](CButtonUI& c, UiStringView v) { c.pushed_font_ = ReadInt(v); }},
  };
  // Names are looked up after ASCII lower-casing, so their case does not matter. Names not in the
  // table go to the label's handler.
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CLabelUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
  }
}

// --- Painting ---

uint32_t CButtonUI::StateBkColor() const {
  // Disabled outranks pushed, and pushed outranks hot. A zero colour counts as unset and falls
  // through to the next check.
  if (state_ & StateDisabled) return disabled_bk_color_;
  if (state_ & StatePushed) return pushed_bk_color_;
  if (state_ & StateHot) return hot_bk_color_;
  // Returning 0 tells PaintBackgroundColor to use the label's own background.
  return 0;
}

void CButtonUI::PaintBackgroundColor(platform::DeviceContext& dc) {
  // A state colour replaces the whole background, gradient included.
  if (const uint32_t color = StateBkColor(); color != 0) {
    CPainter::FillColor(dc, GetPaintRect(), AdjustColor(color));
    return;
  }
  CLabelUI::PaintBackgroundColor(dc);
}

void CButtonUI::RecomputeFocusAndDisabledBits() {
  // The focus bit follows IsFocused and the disabled bit follows IsEnabled; the other bits are
  // kept.
  state_ = IsFocused() ? state_ | StateFocused : state_ & ~StateFocused;
  state_ = IsEnabled() ? state_ & ~StateDisabled : state_ | StateDisabled;
}

void CButtonUI::CutStateImage() {
  if (!manager_) return;
  // CutStateImageStrip needs the manager, so without one no cut is attempted and the images stay
  // as they are.
  const auto cells = CutStateImageStrip(*manager_, state_image_, state_count_, kButtonStripCells);
  if (cells.size() >= 1) normal_image_ = cells[0];
  // The second cell serves as both hot and pushed image, and a third cell then overrides pushed.
  // With only two cells, a pushed button shows the hot cell.
  if (cells.size() >= 2) hot_image_ = pushed_image_ = cells[1];
  if (cells.size() >= 3) pushed_image_ = cells[2];
  if (cells.size() >= 4) disabled_image_ = cells[3];
}

CButtonUI::StateImageDrawer CButtonUI::DefaultDrawer() {
  return [this](platform::DeviceContext& dc, UiStringView image) { return DrawImage(dc, image); };
}

void CButtonUI::PaintStateImages(platform::DeviceContext& dc) { PaintStateImagesWith(dc, DefaultDrawer()); }

void CButtonUI::PaintStateImagesWith(platform::DeviceContext& dc, const StateImageDrawer& draw) {
  PaintButtonStateImages(dc, draw);
}

void CButtonUI::PaintButtonStateImages(platform::DeviceContext& dc, const StateImageDrawer& draw) {
  // The strip is cut only when a strip and a positive count are set and the normal image is still
  // empty.
  if (!state_image_.empty() && state_count_ > 0 && normal_image_.empty()) CutStateImage();
  DrawChosenStateImage(dc, draw);
}

void CButtonUI::DrawChosenStateImage(platform::DeviceContext& dc, const StateImageDrawer& draw) {
  // The window here is never disabled, so no bit is cleared for it.
  RecomputeFocusAndDisabledBits();
  const PushableStateImages images{normal_image_, hot_image_, pushed_image_, focused_image_, disabled_image_};
  images.Paint(dc, state_, draw);
}

void CButtonUI::PaintForegroundImage(platform::DeviceContext& dc) { PaintButtonForegroundImage(dc); }

void CButtonUI::PaintButtonForegroundImage(platform::DeviceContext& dc) {
  // A pushed button has no foreground image of its own (none can be set), so it shows its
  // ordinary one even when it is also hot.
  const bool hot_only = (state_ & StateHot) && !(state_ & StatePushed);
  if (hot_only && !hot_fore_image_.empty() && DrawImage(dc, hot_fore_image_)) return;
  CLabelUI::PaintForegroundImage(dc);
}

CButtonUI::TextLook CButtonUI::ChooseTextLook() { return ButtonTextLook(); }

CButtonUI::TextLook CButtonUI::ButtonTextLook() {
  RecomputeFocusAndDisabledBits();
  TextLook look{ColorForPaint(), GetFont()};
  // Text colour priority is pushed, then hot, then focused, and a zero colour is skipped as unset.
  // Fonts follow the same order, with -1 meaning unset.
  if ((state_ & StatePushed) && pushed_text_color_ != 0) {
    look.color = pushed_text_color_;
  } else if ((state_ & StateHot) && hot_text_color_ != 0) {
    look.color = hot_text_color_;
  } else if ((state_ & StateFocused) && focused_text_color_ != 0) {
    look.color = focused_text_color_;
  }
  if ((state_ & StatePushed) && pushed_font_ != -1) {
    look.font = pushed_font_;
  } else if ((state_ & StateHot) && hot_font_ != -1) {
    look.font = hot_font_;
  } else if ((state_ & StateFocused) && focused_font_ != -1) {
    look.font = focused_font_;
  }
  return look;
}

void CButtonUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  const TextLook look = ChooseTextLook();
  DrawText(dc, look);
}

void CButtonUI::DrawText(platform::DeviceContext& dc, const TextLook& look) {
  const UiString text = GetText();
  if (text.empty()) return;
  // Text goes inside the item rectangle shrunk by the text padding.
  platform::Rect rect = item_.Deflate(GetTextPadding());
  if (IsShowHtml()) {
    PaintMarkupText(dc, manager_, rect, text, look.color, nullptr, look.font, GetTextStyle());
  } else {
    PaintPlainText(dc, manager_, rect, text, look.color, look.font, GetTextStyle());
  }
}
