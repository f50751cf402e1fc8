#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

namespace platform {

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

uint32_t Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t value;
  std::memcpy(&value, pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4, 4);
  return value;  // little-endian B, G, R, A bytes read as 0xAARRGGBB
}

}  // namespace platform
