#pragma once
// The picture the binary wrote: base64 text → decoded RGBA pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // 0xRRGGBBAA of the pixel, as stored (premultiplied).
  uint32_t At(int x, int y) const;
};

// Nothing when the text is not base64 of a PNG.
std::optional<Picture> DecodePicture(const std::string& base64);
