/*
 * Encodes RGBA rows to PNG bytes with stb_image_write, appending its output to a string through a
 * callback; PngFrom first builds those rows from a per-pixel function.
 */
#include "tests/support/png_file.h"

#include <stb_image_write.h>

std::string PngOf(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

std::string PngFrom(int width, int height, const std::function<uint32_t(int x, int y)>& argb) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = argb(x, y);
      // Shifts 16, 8, 0, 24 take R, G, B, then A, so 0x80FF0000 gives bytes FF 00 00 80.
      for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(c >> shift));
    }
  }
  return PngOf(width, height, rgba);
}
