// The golden comparison's pixel test on small made pictures.

#include "batch/pixel_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "png/png_encoder.h"

namespace {

struct Colour {
  uint8_t r, g, b, a;
};

// Builds the image row by row, four bytes per pixel in r, g, b, a order, all of one colour.
RgbaImage Filled(int width, int height, Colour colour) {
  RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

void Set(RgbaImage& image, int x, int y, Colour colour) {
  // Pixels are packed with no row padding, at byte offset (y * width + x) * 4.
  uint8_t* p = image.pixels.data() + (y * image.width + x) * 4;
  p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
}

// Reads one pixel of the diff picture that the comparison paints, laid out like the inputs.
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
  // changed is a box of left, top, right and bottom, with right and bottom exclusive: the one
  // pixel at (3, 2) gives {3, 2, 4, 3}.
  EXPECT_EQ(changed.changed, (std::array<int, 4>{3, 2, 4, 3}));
  Set(one_off, 6, 4, {230, 40, 40, 255});
  Set(one_off, 1, 5, {230, 40, 40, 255});
  // Adding (6, 4) and (1, 5) widens the box to x 1..6 and y 2..5, which is {1, 2, 7, 6}.
  EXPECT_EQ(ComparePixels(base, one_off, 0.1).changed, (std::array<int, 4>{1, 2, 7, 6}));
  // A differing pixel is painted pure red in the diff.
  EXPECT_EQ(DiffAt(changed, 3, 2).r, 255);
  EXPECT_EQ(DiffAt(changed, 3, 2).g, 0);
  EXPECT_GT(DiffAt(changed, 0, 0).r, 200) << "the rest is the actual picture, faded";

  RgbaImage slight = base;
  Set(slight, 1, 1, {42, 92, 203, 255});
  // A change of 2, 2 and 3 in r, g and b stays under threshold 0.1.
  EXPECT_EQ(ComparePixels(base, slight, 0.1).differing, 0u) << "below the threshold";
  EXPECT_EQ(ComparePixels(base, slight, 0.0).differing, 1u) << "threshold 0 takes any change";
}

TEST(ComparePixels, AnAntiAliasedEdgeIsToldApart) {
  // The grey column lies between black and white, so its change is read as anti-aliasing. All 9
  // rows of column 4 count as anti_aliased and none as differing.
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

// The pairs of tests/batch/pixelmatch_pairs.js, made the same way: shapes covered by 4 x 4
// samples, positions in eighths of a pixel.
constexpr int kPairWidth = 40, kPairHeight = 24;
using Inside = std::function<bool(int, int)>;
using Segment = std::array<int, 4>;

// Blends the colour into each pixel by coverage. When n of 16 samples fall inside the shape, each
// channel becomes (old * (16 - n) + new * n + 8) / 16, rounded. For n = 8, black over white gives
// (2040 + 8) / 16 = 128.
RgbaImage Painted(RgbaImage image, const Inside& inside, Colour colour) {
  const uint8_t channels[4] = {colour.r, colour.g, colour.b, colour.a};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int n = 0;
      for (int j = 0; j < 4; ++j) {
        // Sample (i, j) of pixel (x, y) is at 8x + 2i + 1, so the samples sit at 1, 3, 5 and 7
        // eighths along each axis.
        for (int i = 0; i < 4; ++i) n += inside(8 * x + 2 * i + 1, 8 * y + 2 * j + 1);
      }
      uint8_t* p = image.pixels.data() + (y * image.width + x) * 4;
      // A pixel with no covered sample keeps all its bytes, alpha included.
      for (int c = 0; c < 4 && n != 0; ++c) p[c] = static_cast<uint8_t>((p[c] * (16 - n) + channels[c] * n + 8) / 16);
    }
  }
  return image;
}

// Shapes take sample coordinates in eighths of a pixel, so radius 60 is 7.5 pixels.
Inside Disc(int cx, int cy, int r) {
  return [=](int sx, int sy) { return (sx - cx) * (sx - cx) + (sy - cy) * (sy - cy) <= r * r; };
}
// The box is half-open: its left and top edges are inside, its right and bottom edges outside.
Inside Box(int l, int t, int r, int b) { return [=](int sx, int sy) { return sx >= l && sx < r && sy >= t && sy < b; }; }
Inside Strokes(const std::vector<Segment>& segments, int dx, int dy, int r) {
  std::vector<std::pair<int, int>> dots;
  for (const auto& [x0, y0, x1, y1] : segments) {
    // steps is the longer extent halved, so each segment must span at least 2 eighths. {24, 40,
    // 24, 136} gives 96 / 2 = 48 steps, which is 49 dots.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 2;
    for (int k = 0; k <= steps; ++k) dots.emplace_back(x0 + (x1 - x0) * k / steps + dx, y0 + (y1 - y0) * k / steps + dy);
  }
  // The lambda captures the dots by copy, so the returned shape outlives the local vector.
  return [=](int sx, int sy) {
    return std::any_of(dots.begin(), dots.end(), [&](const auto& d) {
      return (sx - d.first) * (sx - d.first) + (sy - d.second) * (sy - d.second) <= r * r;
    });
  };
}

// Counts pixelmatch 5.3.0 gives for the same pairs at threshold 0.1, from
//   npm install pixelmatch@5.3.0 && node tests/batch/pixelmatch_pairs.js
// Equally dark neighbours make the scan order count in the text and hairline pairs.
TEST(ComparePixels, CountsAsPixelmatchDoes) {
  // Glyph strokes in eighths, inside the 320 × 192 sample space of the 40 × 24 image.
  const std::vector<Segment> glyphs = {{24, 40, 24, 136},  {24, 40, 72, 40},   {24, 88, 64, 88},   {96, 136, 120, 40},
                                       {120, 40, 144, 136}, {104, 104, 136, 104}, {176, 40, 176, 136}, {176, 136, 232, 136},
                                       {256, 56, 296, 136}, {256, 136, 296, 56}};
  const std::vector<Segment> hairline = {{8, 8, 312, 180}};
  const RgbaImage white = Filled(kPairWidth, kPairHeight, {255, 255, 255, 255});
  const Colour black = {0, 0, 0, 255}, blue = {30, 60, 200, 255}, red = {200, 40, 40, 255}, green = {40, 160, 40, 255};
  // Passing true as the fourth argument gives the larger counts, which also take in the pixels
  // otherwise set aside as anti-aliasing. The box spans 160 × 80 eighths, which is 20 × 10 whole
  // pixels: a full change counts 200, and moving it one pixel changes two columns of 10.
  const struct {
    const char* name;
    RgbaImage expected, actual;
    size_t differing, with_anti_aliased;
  } pairs[] = {
      {"text shifted 3/8 pixel", Painted(white, Strokes(glyphs, 0, 0, 6), black), Painted(white, Strokes(glyphs, 3, 0, 6), black), 39, 156},
      {"text shifted 1/2 pixel down", Painted(white, Strokes(glyphs, 0, 0, 6), blue), Painted(white, Strokes(glyphs, 0, 4, 6), blue), 25, 103},
      {"disc shifted 1/4 pixel", Painted(white, Disc(160, 96, 60), black), Painted(white, Disc(162, 96, 60), black), 0, 32},
      {"disc moved a pixel", Painted(white, Disc(160, 96, 60), black), Painted(white, Disc(168, 96, 60), black), 0, 56},
      {"box moved a pixel", Painted(white, Box(40, 40, 200, 120), black), Painted(white, Box(48, 40, 208, 120), black), 20, 20},
      {"colour change", Painted(white, Box(40, 40, 200, 120), red), Painted(white, Box(40, 40, 200, 120), green), 200, 200},
      {"alpha only", Painted(white, Box(40, 40, 200, 120), {20, 80, 160, 255}), Painted(white, Box(40, 40, 200, 120), {20, 80, 160, 128}), 200, 200},
      {"hairline shifted 1/2 pixel", Painted(white, Strokes(hairline, 0, 0, 4), black), Painted(white, Strokes(hairline, 0, 4, 4), black), 29, 93},
  };
  for (const auto& pair : pairs) {
    EXPECT_EQ(ComparePixels(pair.expected, pair.actual, 0.1).differing, pair.differing) << pair.name;
    EXPECT_EQ(ComparePixels(pair.expected, pair.actual, 0.1, true).differing, pair.with_anti_aliased) << pair.name;
  }
}

TEST(DecodePngPicture, ReadsOurPicturesAndRefusesOthers) {
  RgbaImage image = Filled(5, 3, {10, 20, 30, 255});
  Set(image, 4, 2, {200, 0, 0, 128});
  // A stride of 20 bytes is 5 pixels × 4 bytes, with no padding.
  const std::string png = EncodePng(image.pixels.data(), 5, 3, 20);
  const std::optional<RgbaImage> decoded = DecodePngPicture(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 5);
  // The round trip is exact, including the alpha of the 128 pixel.
  EXPECT_EQ(decoded->pixels, image.pixels);
  // A truncated file and an empty string are refused as well as text that is not a PNG.
  for (const std::string& bad : {std::string("not a picture"), png.substr(0, png.size() / 2), std::string()}) {
    EXPECT_FALSE(DecodePngPicture(bad)) << bad.size();
  }
}

}  // namespace
