/*
 * Turns base64 text into bytes and then into RGBA pixels through stb_image. RenderPicture runs the
 * layout binary and decodes what it prints, and OnlyColour scans a rectangle of the result.
 */
#include "tests/support/picture.h"

#include <gtest/gtest.h>

#include "tests/support/run_binary.h"

#include <stb_image.h>

namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  // Each group of 4 characters carries 24 bits. For example, "TQ==" gives v = 19<<18 | 16<<12,
  // whose top byte is 77 ('M'), and two pads keep only that byte.
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=') {
        ++pad;
        v <<= 6;
        continue;
      }
      const int d = Base64Value(c);
      // A data character after "=" in the same group rejects the text.
      if (d < 0 || pad) return std::nullopt;
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    out.push_back(static_cast<char>(v >> 16));
    if (pad < 2) out.push_back(static_cast<char>(v >> 8));
    if (pad < 1) out.push_back(static_cast<char>(v));
  }
  return out;
}

uint32_t Picture::At(int x, int y) const {
  // Index (y × width + x) × 4 has no bounds check, so x and y must lie inside the picture.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return (uint32_t{rgba[i]} << 24) | (uint32_t{rgba[i + 1]} << 16) | (uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

std::optional<Picture> DecodePicture(const std::string& base64) {
  const auto png = Base64Decode(base64);
  if (!png) return std::nullopt;
  Picture picture;
  int channels = 0;
  // The last argument asks for 4 channels whatever the source holds; channels receives the
  // source's own count.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png->data()), static_cast<int>(png->size()),
                                          &picture.width, &picture.height, &channels, 4);
  if (!pixels) return std::nullopt;
  picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
  stbi_image_free(pixels);
  return picture;
}

Picture RenderPicture(const std::string& layout, const std::vector<std::string>& arguments) {
  const BinaryResult result = RunLayoutRender(layout, arguments);
  // EXPECT does not stop the test, so the caller still gets a picture, an empty one on failure.
  EXPECT_EQ(result.exit_code, 0) << result.output;
  auto picture = DecodePicture(result.output);
  EXPECT_TRUE(picture.has_value());
  return picture.value_or(Picture{});
}

bool OnlyColour(const Picture& picture, int left, int top, int right, int bottom, uint32_t colour) {
  // An empty rectangle (right ≤ left or bottom ≤ top) gives true, and the rectangle must lie
  // inside the picture.
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (picture.At(x, y) != colour) return false;
    }
  }
  return true;
}
