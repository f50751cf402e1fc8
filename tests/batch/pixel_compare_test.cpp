// The golden comparison's pixel test on small made pictures.

#include "batch/pixel_compare.h"

#include <gtest/gtest.h>

#include "png/png_encoder.h"

namespace {

struct Colour {
  uint8_t r, g, b, a;
};

RgbaImage Filled(int width, int height, Colour colour) {
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

void Set(RgbaImage& image, int x, int y, Colour colour) {
  uint8_t* p = image.pixels.data() + (y * image.width + x) * 4;
  p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

Colour DiffAt(const PixelComparison& result, int x, int y) {
  const uint8_t* p = result.diff.pixels.data() + (y * result.diff.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Black on the left, white on the right, and a column of grey between: an anti-aliased edge.
RgbaImage Edge(uint8_t grey) {
  RgbaImage image = Filled(9, 9, {255, 255, 255, 255});
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 4; ++x) Set(image, x, y, {0, 0, 0, 255});
    Set(image, 4, y, {grey, grey, grey, 255});
  }
  return image;
}

TEST(ComparePixels, CountsWhatAPersonWouldSee) {
  const RgbaImage base = Filled(8, 6, {40, 90, 200, 255});
  EXPECT_EQ(ComparePixels(base, base, 0.1).differing, 0u);

  RgbaImage one_off = base;
  Set(one_off, 3, 2, {230, 40, 40, 255});
  const PixelComparison changed = ComparePixels(base, one_off, 0.1);
  EXPECT_EQ(changed.differing, 1u);
  EXPECT_EQ(changed.anti_aliased, 0u);
  EXPECT_EQ(DiffAt(changed, 3, 2).r, 255);
  EXPECT_EQ(DiffAt(changed, 3, 2).g, 0);
  EXPECT_GT(DiffAt(changed, 0, 0).r, 200) << "the rest is the actual picture, faded";

  RgbaImage slight = base;
  Set(slight, 1, 1, {42, 92, 203, 255});
  EXPECT_EQ(ComparePixels(base, slight, 0.1).differing, 0u) << "below the threshold";
  EXPECT_EQ(ComparePixels(base, slight, 0.0).differing, 1u) << "threshold 0 takes any change";
}

TEST(ComparePixels, AnAntiAliasedEdgeIsToldApart) {
  const PixelComparison edge = ComparePixels(Edge(100), Edge(180), 0.1);
  EXPECT_EQ(edge.differing, 0u);
  EXPECT_EQ(edge.anti_aliased, 9u);
  EXPECT_EQ(DiffAt(edge, 4, 4).r, 255);
  EXPECT_EQ(DiffAt(edge, 4, 4).g, 255) << "yellow, not red";

  // The same change in a flat area is a real difference.
  RgbaImage flat_a = Filled(9, 9, {100, 100, 100, 255}), flat_b = flat_a;
  Set(flat_b, 4, 4, {180, 180, 180, 255});
  EXPECT_EQ(ComparePixels(flat_a, flat_b, 0.1).differing, 1u);
}

TEST(DecodePngPicture, ReadsOurPicturesAndRefusesOthers) {
  RgbaImage image = Filled(5, 3, {10, 20, 30, 255});
  Set(image, 4, 2, {200, 0, 0, 128});
  const std::string png = EncodePng(image.pixels.data(), 5, 3, 20);
  const std::optional<RgbaImage> decoded = DecodePngPicture(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  EXPECT_EQ(decoded->pixels, image.pixels);
  for (const std::string& bad : {std::string("not a picture"), png.substr(0, png.size() / 2), std::string()}) {
    EXPECT_FALSE(DecodePngPicture(bad)) << bad.size();
  }
}

}  // namespace
