/*
 * Paints a parsed image descriptor. PaintImageDescriptor takes the spec from the paint manager,
 * and PaintImageSpec places it inside the item with ImageDestination. PaintImage then acquires the
 * bitmap through the manager, either raster or rasterised SVG, and hands it to BlitNineSlice with
 * the source clamped to the image.
 */
#include "paint/image_painting.h"

#include <algorithm>

#include "paint/image_placement.h"
#include "paint/nine_slice.h"
#include "paint/paint_manager.h"

namespace {

// A resource type takes precedence over use_svg. An SVG with svg_source_size is requested at 0 ×
// 0, which the loader reads as the document's own size scaled by the current percent.
const LoadedImage* AcquireSpecImage(CPaintManagerUI& manager, const ImageDrawSpec& spec, const platform::Rect& dest) {
  if (!spec.resource_type.empty()) return manager.AcquireImage(spec.image_name, spec.resource_type, spec.mask, false);
  if (!spec.use_svg) return manager.AcquireImage(spec.image_name, {}, spec.mask, false);
  // Rasterised at the destination's size, so the SVG stays sharp; or at its own size.
  const platform::Size size = spec.svg_source_size ? platform::Size{} : platform::Size{dest.Width(), dest.Height()};
  return manager.AcquireVectorImage(spec.image_name, size.cx, size.cy, manager.GetDpiScaler().ScalePercent(),
                                    spec.mask);
}

// All zero means the whole image; right and bottom never reach past it.
platform::Rect ImageSource(const platform::Rect& source, const LoadedImage& image) {
  // Source 0,0,40,20 on a 30 × 20 image becomes 0,0,30,20; left and top are not clamped.
  platform::Rect s = source == platform::Rect{} ? platform::Rect{0, 0, image.width, image.height} : source;
  s.right = std::min(s.right, image.width);
  s.bottom = std::min(s.bottom, image.height);
  return s;
}

}  // namespace

bool PaintImageDescriptor(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& item,
                          const platform::Rect& paint, UiStringView descriptor, UiStringView modifier) {
  if (!manager) return false;
  const ImageDrawSpec* spec = manager->DrawSpecFor(descriptor, modifier);
  if (!spec) return false;
  return PaintImageSpec(dc, manager, item, paint, spec);
}

bool PaintImageSpec(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& item,
                    const platform::Rect& paint, const ImageDrawSpec* spec) {
  if (!manager || !spec) return false;
  return PaintImage(dc, *manager, item, paint, *spec, ImageDestination(item, *spec));
}

bool PaintImage(platform::DeviceContext& dc, CPaintManagerUI& manager, const platform::Rect& item,
                const platform::Rect& paint, const ImageDrawSpec& spec, const platform::Rect& dest) {
  if (spec.image_name.empty()) return false;
  // The image is acquired before the visibility test, so a destination outside item or paint still
  // reports false when the image cannot be had.
  const LoadedImage* image = AcquireSpecImage(manager, spec, dest);
  if (!image || !image->bitmap) return false;
  if (dest.Intersect(item).IsEmpty() || dest.Intersect(paint).IsEmpty()) return true;
  const NineSliceStyle style{manager.IsLayered() || image->has_alpha, spec.fade, spec.hole, spec.tile_x, spec.tile_y};
  BlitNineSlice(dc, *image->bitmap, dest, paint, ImageSource(spec.source, *image), spec.corners, style);
  return true;
}
