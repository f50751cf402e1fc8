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

// Nothing when the text is not base64 (standard alphabet, "=" padding).
std::optional<std::string> Base64Decode(const std::string& text);

// Nothing when the text is not base64 of a PNG.
std::optional<Picture> DecodePicture(const std::string& base64);

// The picture of layout rendered by the binary; a failed render or an undecodable picture
// fails the calling test and gives an empty picture.
Picture RenderPicture(const std::string& layout, const std::vector<std::string>& arguments = {});

// Whether every pixel of [left, right) × [top, bottom) has the colour (0xRRGGBBAA).
bool OnlyColour(const Picture& picture, int left, int top, int right, int bottom, uint32_t colour);
