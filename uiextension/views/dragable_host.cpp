/*
 * Lets an extended container be moved or resized by dragging. HitZone sorts a point into one of
 * nine zones using scaled edge bands. DragStep turns the pointer's movement into changes of the
 * stored fixed offset and size, then asks the parent to update.
 */
#include "uiextension/views/dragable_host.h"

#include "paint/paint_manager.h"
#include "platform/system/number_text.h"

void CDragableHostUI::SetAttribute(UiStringView name, UiStringView value) {
  if (name == u"drag_area_size") drag_area_size_ = platform::ReadInt(value);
  const TakenAbove taken(name == u"drag_area_size");
  SkiaControl<CContainerUI, false>::SetAttribute(name, value);
}

CDragableHostUI::Zone CDragableHostUI::HitZone(platform::Point p) const {
  const int64_t d = Scale(drag_area_size_);
  static constexpr Zone kZones[3][3] = {{kTopLeft, kTop, kTopRight}, {kLeft, kInside, kRight},
                                         {kBottomLeft, kBottom, kBottomRight}};
  // For example, with item top 0, bottom 100 and d = 4, y = 2 falls in band 0, y = 50 in band 1
  // and y = 97 in band 2. A point exactly at top + d falls in the middle band.
  const int band = p.y < item_.top + d ? 0 : (p.y > item_.bottom - d ? 2 : 1);
  const int column = p.x < item_.left + d ? 0 : (p.x > item_.right - d ? 2 : 1);
  return kZones[band][column];
}

void CDragableHostUI::DragStep(Zone zone, platform::Point start, platform::Point point) {
  const DpiScaler scaler = manager_ ? manager_->GetDpiScaler() : DpiScaler{};
  // The movement is unscaled so it matches the units in which the fixed offset and size are
  // stored.
  const int64_t dx = scaler.UnscaleValue(platform::Saturate(int64_t{point.x} - start.x));
  const int64_t dy = scaler.UnscaleValue(platform::Saturate(int64_t{point.y} - start.y));
  const bool left = zone == kLeft || zone == kTopLeft || zone == kBottomLeft;
  const bool right = zone == kRight || zone == kTopRight || zone == kBottomRight;
  const bool top = zone == kTop || zone == kTopLeft || zone == kTopRight;
  const bool bottom = zone == kBottom || zone == kBottomLeft || zone == kBottomRight;
  platform::Size offset = StoredFixedOffset();
  int64_t width = StoredFixedSize().cx, height = StoredFixedSize().cy;
  if (zone == kInside) {
    offset = {platform::Saturate(offset.cx + dx), platform::Saturate(offset.cy + dy)};
  }
  // Dragging the left edge shifts the offset by dx and shrinks the width by dx, so the right edge
  // stays where it was.
  if (left) offset.cx = platform::Saturate(offset.cx + dx), width -= dx;
  if (right) width += dx;
  if (top) offset.cy = platform::Saturate(offset.cy + dy), height -= dy;
  if (bottom) height += dy;
  SetFixedOffset(offset);
  SetFixedWidth(platform::Saturate(width));
  SetFixedHeight(platform::Saturate(height));
  RequestParentUpdate();
}
