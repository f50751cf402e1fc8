/*
 * Wraps Bitmap pixels in cairo ARGB32 image surfaces without copying them: one is writable over
 * the whole bitmap, the other reads a sub-rectangle and keeps the bitmap's row stride.
 */
#include "platform/graphics/cairo_surface.h"

#include <cstddef>

#include "platform/system/warning_sink.h"

namespace platform {
namespace {

// cairo's own bound on the sides of an image surface.
constexpr int32_t kMaxImageSurfaceSide = 32767;

CairoSurface SurfaceOverPixels(uint8_t* pixels, int width, int height, int row_bytes) {
  // A zero or negative side yields a 0×0 surface of cairo's own rather than one over the given
  // buffer.
  if (width <= 0 || height <= 0) return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
  return CairoSurface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, row_bytes));
}

}  // namespace

CairoSurface SurfaceOver(Bitmap& bitmap) {
  CairoSurface surface = SurfaceOverPixels(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes());
  // A side past kMaxImageSurfaceSide leaves cairo's surface in an error state; the limit is
  // reported and that surface is still returned.
  if (cairo_surface_status(surface.get()) == CAIRO_STATUS_INVALID_SIZE) {
    ReportLimit("width or height of a bitmap drawn into through the device context", kMaxImageSurfaceSide, "pixels");
  }
  return surface;
}

CairoSurface ReadOnlySurfaceOver(const Bitmap& bitmap, const Rect& part) {
  if (part.IsEmpty()) return SurfaceOverPixels(nullptr, 0, 0, 0);
  // Byte offset of the part's first pixel: for left 2 and top 3 in a 10-pixel-wide bitmap, 3 × 40
  // + 2 × 4 = 128.
  const size_t offset = static_cast<size_t>(part.top) * static_cast<size_t>(bitmap.RowBytes()) +
                        static_cast<size_t>(part.left) * 4;
  // cairo wants writable memory; surfaces made here are only used as sources.
  uint8_t* pixels = const_cast<uint8_t*>(bitmap.Pixels()) + offset;
  return SurfaceOverPixels(pixels, part.Width(), part.Height(), bitmap.RowBytes());
}

}  // namespace platform
