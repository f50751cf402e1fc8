/*
 * A cairo image surface is created directly over the Bitmap's own pixel memory, using its stride.
 * Drawing through Context() therefore lands in bitmap_, and Pixels() flushes cairo before the
 * bytes are read.
 */
#include "tests/platform/text/text_canvas.h"

// Members are initialized in declaration order: bitmap_ must exist before the surface wraps its
// pixels, and the surface must exist before the context.
TextCanvas::TextCanvas(int width, int height)
    : bitmap_(width, height),
      surface_(cairo_image_surface_create_for_data(bitmap_.Pixels(), CAIRO_FORMAT_ARGB32, bitmap_.Width(),
                                                   bitmap_.Height(), bitmap_.RowBytes())),
      cr_(cairo_create(surface_)) {}

TextCanvas::~TextCanvas() {
  // The context is destroyed before the surface it draws on. The bitmap, a member, outlives both.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

const platform::Bitmap& TextCanvas::Pixels() {
  cairo_surface_flush(surface_);
  return bitmap_;
}

platform::Rect TextCanvas::Ink() {
  const platform::Bitmap& pixels = Pixels();
  platform::Rect ink;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      // Any pixel with nonzero alpha (the top byte) grows the box, starting from an empty Rect.
      if ((pixels.PixelAt(x, y) >> 24) != 0) ink = ink.Union({x, y, x + 1, y + 1});
    }
  }
  return ink;
}

int TextCanvas::InkedPixels() {
  const platform::Bitmap& pixels = Pixels();
  int count = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) count += (pixels.PixelAt(x, y) >> 24) != 0;
  }
  return count;
}
