/*
 * Sizes the pixel store from dimensions clamped at zero, copies it byte for byte, and reads single
 * pixels with a bounds check.
 */
#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Widened to size_t before multiplying, so 50000 × 50000 × 4 does not overflow int.
size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(ByteCount(width_, height_)) {}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.width_, other.height_) {
  std::memcpy(pixels_.Data(), other.pixels_.Data(), ByteCount(width_, height_));
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  // Copy-constructs a temporary and move-assigns it, so the old pixels are released only after the
  // new ones were allocated.
  if (this != &other) *this = Bitmap(other);
  return *this;
}

uint32_t Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t value;
  std::memcpy(&value, pixels_.Data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4, 4);
  return value;  // little-endian B, G, R, A bytes read as 0xAARRGGBB
}

}  // namespace platform
