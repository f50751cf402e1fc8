#pragma once
// A 32-bit off-screen bitmap: top-down rows, 4 bytes per pixel in memory order blue, green,
// red, alpha, colour premultiplied by alpha (cairo's ARGB32 on little-endian machines).

#include <cstdint>

#include "platform/system/zeroed_block.h"

namespace platform {

class Bitmap {
 public:
  // All pixels start fully transparent. Sizes below 0 count as 0. Throws std::bad_alloc when
  // the pixels cannot be had.
  Bitmap(int width, int height);
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowBytes() const { return width_ * 4; }
  uint8_t* Pixels() { return pixels_.Data(); }
  const uint8_t* Pixels() const { return pixels_.Data(); }

  // The premultiplied pixel as 0xAARRGGBB; 0 outside the bitmap.
  uint32_t PixelAt(int x, int y) const;

 private:
  int width_;
  int height_;
  // Fresh zero pages, unwritten until painted.
  ZeroedBlock pixels_;
};

}  // namespace platform
