#pragma once
// A small bitmap with a cairo context over its pixels, for drawing text in tests, and the
// box around the pixels text touched.

#include <cairo.h>

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"

class TextCanvas {
 public:
  TextCanvas(int width, int height);
  ~TextCanvas();
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  cairo_t* Context() { return cr_; }
  // Flushes drawing and returns the pixels.
  const platform::Bitmap& Pixels();
  // Bounding box of the pixels whose alpha is not 0; empty when nothing was drawn.
  platform::Rect Ink();
  int InkedPixels();

 private:
  platform::Bitmap bitmap_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};
