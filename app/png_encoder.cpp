#include "app/png_encoder.h"

#include <stb_image_write.h>

#include <cstddef>
#include <utility>

void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes) {
  for (int y = 0; y < height; ++y) {
    uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * row_bytes;
    for (int x = 0; x < width; ++x) std::swap(row[4 * x], row[4 * x + 2]);
  }
}

std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes) {
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  stbi_write_png_to_func(append, &png, width, height, 4, rgba, row_bytes);
  return png;
}
