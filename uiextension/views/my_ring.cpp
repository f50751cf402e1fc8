/*
 * A label that paints its background image turned by angle_ degrees about the item's centre. The
 * image is copied once into picture_, rendered at item or destination size for vector sources or
 * taken from a loaded bitmap. That copy is reused until the background image changes. Attributes
 * here only store a speed interval and an angle step; painting reads angle_ as it stands.
 */
#include "uiextension/views/my_ring.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "paint/paint_manager.h"
#include "platform/graphics/cairo_surface.h"
#include "platform/system/number_text.h"

void* CMYRingUI::AsInterface(UiStringView name) {
  if (name == u"MYRing") return this;
  return CLabelUI::AsInterface(name);
}

void CMYRingUI::SetBkImage(UiStringView image) {
  // Setting the same image again keeps the cached copy and skips the repaint.
  if (image == GetBkImage()) return;
  CLabelUI::SetBkImage(image);
  // Drops the copy so the next paint rebuilds it from the new image.
  picture_.reset();
  Invalidate();
}

void CMYRingUI::SetAttribute(UiStringView name, UiStringView value) {
  // "speed" returns early, so the label never sees it.
  if (name == u"speed") {
    interval_ = platform::ReadInt(value);
    return;
  }
  // "bkimage" goes through SetBkImage for the cache reset, and then also on to the label.
  if (name == u"bkimage") SetBkImage(value);
  if (name == u"angle") angle_step_ = platform::ReadInt(value);
  const TakenAbove taken(name == u"angle");
  CLabelUI::SetAttribute(name, value);
}

void CMYRingUI::MakePicture() {
  if (!manager_) return;
  const ImageDrawSpec* spec = manager_->DrawSpecFor(GetBkImage(), {});
  if (!spec) return;
  const LoadedImage* image = nullptr;
  if (spec->use_svg) {
    // With svg_source_size set, or a zero destination size, the item's size is used: a 0×40
    // destination on a 100×100 item renders at 100×40.
    int32_t w = spec->svg_source_size ? 0 : spec->destination.Width();
    int32_t h = spec->svg_source_size ? 0 : spec->destination.Height();
    if (w == 0) w = item_.Width();
    if (h == 0) h = item_.Height();
    image = manager_->AcquireVectorImage(spec->image_name, w, h, manager_->GetDpiScaler().ScalePercent(), spec->mask);
  } else {
    image = manager_->AcquireImage(spec->image_name, spec->resource_type, spec->mask, false);
  }
  if (!image || !image->bitmap) return;
  const platform::Bitmap& source = *image->bitmap;
  // The pixels are copied into a bitmap picture_ owns, row bytes times height, so row padding is
  // included.
  picture_ = std::make_unique<platform::Bitmap>(source.Width(), source.Height());
  std::copy(source.Pixels(), source.Pixels() + static_cast<size_t>(source.RowBytes()) * source.Height(),
            picture_->Pixels());
}

void CMYRingUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  // Built lazily on the first paint; while building fails, it is tried again on every paint.
  if (!picture_) MakePicture();
  if (!picture_ || picture_->Width() <= 0 || picture_->Height() <= 0) return;
  const int32_t w = item_.Width(), h = item_.Height();
  // An even width turns about the point between the two middle pixels.
  double cx = item_.left + w / 2, cy = item_.top + h / 2;
  // Integer division first: for width 10 at left 0, cx is 5, then 4.5 here, between pixels 4 and
  // 5.
  if (w % 2 == 0) {
    cx -= 0.5;
    cy -= 0.5;
  }
  const platform::CairoSurface surface = platform::ReadOnlySurfaceOver(*picture_, {0, 0, picture_->Width(), picture_->Height()});
  // Turned about its centre, the picture stays within the circle through the item's corners.
  const auto half_diagonal = static_cast<int64_t>(std::ceil(std::hypot(w, h) / 2)) + 1;
  // Worked: a 100×100 item gives hypot 141.42, half 70.71, ceil 71, plus one 72, so the reach is
  // 144 pixels square around the floored centre.
  const auto mx = static_cast<int64_t>(std::floor(cx)), my = static_cast<int64_t>(std::floor(cy));
  const platform::Rect reach = platform::Rect::FromWide(mx - half_diagonal, my - half_diagonal, mx + half_diagonal,
                                                        my + half_diagonal);
  dc.DrawWithCairo({reach, platform::PaintCost::kFiltered}, [&](cairo_t* cr) {
    // These three steps turn about the centre: move it to the origin, rotate, move back.
    cairo_translate(cr, cx, cy);
    // Degrees to radians; positive angles turn clockwise in cairo's y-down space.
    cairo_rotate(cr, angle_ * std::numbers::pi / 180.0);
    cairo_translate(cr, -cx, -cy);
    cairo_rectangle(cr, item_.left, item_.top, w, h);
    // The clip is the item rectangle in rotated space, so the picture is cut to the turned
    // rectangle.
    cairo_clip(cr);
    cairo_translate(cr, item_.left, item_.top);
    // Stretches the picture to fill the item: a 50×50 picture in a 100×100 item is drawn at twice
    // its size.
    cairo_scale(cr, static_cast<double>(w) / picture_->Width(), static_cast<double>(h) / picture_->Height());
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
  });
}
