#pragma once
// cairo image surfaces and contexts over Bitmap pixels, for code inside the platform layer.

#include <cairo.h>

#include <memory>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"

namespace platform {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

struct CairoContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoContextDeleter>;

// A surface drawing straight into the bitmap's pixels; the bitmap must outlive it. A bitmap
// too large for cairo gives a surface in an error state, on which drawing does nothing.
CairoSurface SurfaceOver(Bitmap& bitmap);
// A surface over part of a bitmap (part must lie inside it), only ever read from.
CairoSurface ReadOnlySurfaceOver(const Bitmap& bitmap, const Rect& part);

}  // namespace platform
