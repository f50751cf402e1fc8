/*
 * Holds a width×height image of four bytes per pixel in one zeroed heap block. Copying duplicates
 * the whole block, and reading a pixel outside the image gives 0.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

uint8_t* ZeroedPixels(size_t bytes) {
  // Asking for at least one byte gives even a 0×0 bitmap a real block, and calloc leaves every
  // pixel zero.
  auto* pixels = static_cast<uint8_t*>(std::calloc(std::max<size_t>(bytes, 1), 1));
  if (!pixels) throw std::bad_alloc();
  return pixels;
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(ZeroedPixels(ByteCount(width_, height_))) {}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.width_, other.height_) {
  std::memcpy(pixels_.get(), other.pixels_.get(), ByteCount(width_, height_));
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) *this = Bitmap(other);
  return *this;
}

uint32_t Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t value;
  // The byte offset is (y × width + x) × 4, computed in size_t so that large images cannot
  // overflow int; memcpy reads it with no alignment needs.
  std::memcpy(&value, pixels_.get() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4, 4);
  return value;  // little-endian B, G, R, A bytes read as 0xAARRGGBB
}

}  // namespace platform
