/*
 * Tests Base64Encode's padding and output length, then the PNG path. SwapRedAndBlue reorders a
 * premultiplied BGRA buffer in place, EncodePng writes it honouring the row stride, and stb_image
 * decodes the PNG so the pixels can be compared.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

#include "app/base64.h"
#include "app/png_encoder.h"

namespace {

TEST(Base64, PaddingAndLength) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(Base64Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
  const std::string hundred(100, '\x7F');
  const std::string encoded = Base64Encode(hundred);
  // The length is 4 * ceil(n / 3): 100 bytes make 34 groups, which is 136 characters. Since 100 %
  // 3 == 1, the last group carries two '=' of padding.
  EXPECT_EQ(encoded.size(), 136u);
  EXPECT_TRUE(encoded.ends_with("=="));
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

TEST(PngOutput, PremultipliedBgraBecomesRgbaPng) {
  // 2 × 2 with a padded row: opaque blue, half-transparent red (premultiplied 127),
  // transparent, opaque white.
  const int width = 2, height = 2, row_bytes = 12;
  std::vector<uint8_t> bgra = {
      255, 0, 0, 255, 0, 0, 127, 127, 9, 9, 9, 9,
      0,   0, 0, 0,   255, 255, 255, 255, 9, 9, 9, 9,
  };
  SwapRedAndBlue(bgra.data(), width, height, row_bytes);
  const std::string png = EncodePng(bgra.data(), width, height, row_bytes);
  ASSERT_FALSE(png.empty());
  int w = 0, h = 0, n = 0;
  stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                        static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(rgba, nullptr);
  // Four channels were requested, so the 2 × 2 image decodes to 16 bytes; the padding bytes of
  // each row (the 9s) are not in it.
  const std::vector<uint8_t> pixels(rgba, rgba + 16);
  stbi_image_free(rgba);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  // The half-transparent red comes back as 127 in both red and alpha, so the stored premultiplied
  // values are written without being divided by alpha.
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 255, 255, 127, 0, 0, 127, 0, 0, 0, 0, 255, 255, 255, 255}));
}

}  // namespace
