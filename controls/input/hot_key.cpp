/*
 * Paints a hot-key box: attributes fill the state image slots or the native background colour and
 * otherwise go to the label, and each paint refreshes the focus and disabled bits before picking a
 * state image and drawing the text on one line.
 */
#include "controls/input/hot_key.h"

#include "paint/color_value.h"
#include "paint/text_painter.h"
#include "platform/text/text_style.h"

void* CHotKeyUI::AsInterface(UiStringView name) {
  if (name == u"HotKey") return this;
  return CLabelUI::AsInterface(name);
}

void CHotKeyUI::SetAttribute(UiStringView name, UiStringView value) {
  // Names must match exactly here, so NormalImage in another letter case falls through to the
  // label.
  if (images_.SetFromAttribute(name, value, true)) {
    Invalidate();
  } else if (name == u"nativebkcolor") {
    native_bk_color_ = ParseColorValue(value);
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CHotKeyUI::PaintStateImages(platform::DeviceContext& dc) {
  state_ = WithFocusAndEnabled(state_, IsFocused(), IsEnabled());
  images_.Paint(dc, state_, [this](platform::DeviceContext& target, UiStringView image) {
    return DrawImage(target, image);
  });
}

void CHotKeyUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  const uint32_t color = ColorForPaint();
  const UiString text = GetText();
  if (text.empty()) return;
  platform::Rect rect = item_.Deflate(GetTextPadding());
  PaintPlainText(dc, manager_, rect, text, color, GetFont(), GetTextStyle() | platform::text_style::kSingleLine);
}
