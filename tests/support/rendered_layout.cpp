/*
 * Scans a rendered bitmap for pixels that pass a test, growing a box around them, and compares two
 * bitmaps byte for byte.
 */
#include "tests/support/rendered_layout.h"

#include <algorithm>
#include <cstring>

RenderedLayout::Ink RenderedLayout::InkWhere(const std::function<bool(uint32_t)>& inked,
                                            const platform::Rect& within) const {
  Ink ink;
  // Clipping to the bitmap keeps At in bounds whatever `within` is.
  const platform::Rect area = within.Intersect({0, 0, bitmap_->Width(), bitmap_->Height()});
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!inked(At(x, y))) continue;
      ink.box = ink.box.Union({x, y, x + 1, y + 1});
      ++ink.count;
    }
  }
  return ink;
}

// Compares RowBytes × Height bytes of each, so any bytes past a row's pixels count too.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Pixels(), b.Pixels(), static_cast<size_t>(a.RowBytes()) * static_cast<size_t>(a.Height())) == 0;
}
