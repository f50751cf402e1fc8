/*
 * Adds a thumb to the progress bar: attributes set its three images, size, step and move flag, and
 * painting draws the bar's foreground image and then the thumb at the rectangle GetThumbRect
 * computes from the normalised value.
 */
#include "controls/input/slider.h"

#include "controls/control_state.h"
#include "controls/image_modifier.h"
#include "controls/scaled_share.h"
#include "paint/paint_manager.h"
#include "platform/system/number_text.h"

void* CSliderUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Slider")) return this;
  return CProgressUI::AsInterface(name);
}

void CSliderUI::SetAttribute(UiStringView name, UiStringView value) {
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"thumbimage") {
    thumb_image_ = value;
  } else if (lower == u"thumbhotimage") {
    thumb_hot_image_ = value;
  } else if (lower == u"thumbpushedimage") {
    thumb_pushed_image_ = value;
  } else if (lower == u"thumbsize") {
    const auto size = platform::ReadIntList<2>(value);
    // thumbsize reads two integers, width then height.
    thumb_size_ = {size[0], size[1]};
  } else if (lower == u"step") {
    step_ = platform::ReadInt(value);
  } else if (lower == u"sendmove") {
    send_move_ = platform::ReadBool(value);
  } else {
    CProgressUI::SetAttribute(name, value);
    // Inherited attributes skip the repaint below; the progress setters do their own invalidating.
    return;
  }
  Invalidate();
}

platform::Rect CSliderUI::GetThumbRect() {
  NormaliseRange();
  const platform::Size thumb = GetThumbSize();
  const int64_t tw = thumb.cx, th = thumb.cy;
  const platform::Rect& r = item_;
  if (IsHorizontal()) {
    // The thumb travels over the width less its own, so the minimum puts it at the left edge;
    // across, it is centred.
    const int64_t left = r.left + ScaledShare(ValueSpan(), int64_t{r.Width()} - tw, RangeSpan());
    const int64_t top = (int64_t{r.top} + r.bottom - th) / 2;
    return platform::Rect::FromWide(left, top, left + tw, top + th);
  }
  const int64_t left = (int64_t{r.left} + r.right - tw) / 2;
  // Vertically the distance is measured up from the bottom, so the minimum sits at the bottom,
  // matching the direction of the fill.
  const int64_t bottom = r.bottom - ScaledShare(ValueSpan(), int64_t{r.Height()} - th, RangeSpan());
  return platform::Rect::FromWide(left, bottom - th, left + tw, bottom);
}

void CSliderUI::PaintForegroundImage(platform::DeviceContext& dc) {
  CProgressUI::PaintForegroundImage(dc);
  // Moved to the control's own corner and unscaled, like the progress image part.
  platform::Rect thumb = GetThumbRect().Offset(-int64_t{item_.left}, -int64_t{item_.top});
  if (manager_) thumb = manager_->GetDpiScaler().UnscaleRect(thumb);
  const UiString modifier = DestModifier(thumb);
  // Captured wins over hot; an empty or failed state image falls back to the plain thumb.
  const UiString* state_image = (thumb_state_ & StateCaptured) ? &thumb_pushed_image_
                                : (thumb_state_ & StateHot)    ? &thumb_hot_image_
                                                               : nullptr;
  if (state_image && !state_image->empty() && DrawImage(dc, *state_image, modifier)) return;
  if (!thumb_image_.empty()) DrawImage(dc, thumb_image_, modifier);
}
