/*
 * Tests stroking and filling rounded rectangles given as x, y, width, height and radius in
 * coordinates where integer n runs through the centre of pixel n. Edges on pixel centres should
 * come out crisp for odd pen widths and half covered for fills, while arcs are anti-aliased.
 * PartlyCoveredPixels counts pixels whose alpha lies strictly between 0 and 255, to show either
 * anti-aliasing or its absence.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/graphics/device_context.h"
#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Bitmap;
using platform::DeviceContext;
using platform::RoundedRect;

int PartlyCoveredPixels(const Bitmap& bitmap) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const uint32_t alpha = bitmap.PixelAt(x, y) >> 24;
      count += alpha > 0 && alpha < 255 ? 1 : 0;
    }
  }
  return count;
}

TEST(RoundedRectStroke, StraightEdgesThroughPixelCentresAreCrisp) {
  // The outline of the box (0, 0, 20, 20): edges through the centres of pixels 0 and 19.
  Bitmap bitmap(22, 22);
  DeviceContext dc(bitmap);
  // Width 19 puts the right and bottom edges on the centres of pixels 19, so a one-pixel pen
  // covers those pixels fully.
  dc.StrokeRoundedRect({0, 0, 19, 19, 4}, 1, 0xFF000000);
  for (const auto& [x, y] : {std::pair{10, 0}, std::pair{10, 19}, std::pair{0, 10}, std::pair{19, 10}}) {
    EXPECT_EQ(bitmap.PixelAt(x, y), 0xFF000000u) << x << ", " << y;
  }
  EXPECT_EQ(bitmap.PixelAt(10, 1), 0u) << "the inside is not filled";
  EXPECT_EQ(bitmap.PixelAt(10, 20), 0u);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0u) << "the corner arc passes inside the corner pixel";
  EXPECT_EQ(bitmap.PixelAt(19, 19), 0u);
  // Only the four radius-4 arcs can give partial pixels here.
  EXPECT_GT(PartlyCoveredPixels(bitmap), 8) << "arcs are anti-aliased";
}

TEST(RoundedRectStroke, RadiusZeroWidthAndColour) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  // Shifts everything by one pixel, so the left edge runs through the centre of pixel 1.
  dc.SetViewportOrigin({1, 1});
  dc.StrokeRoundedRect({0, 0, 9, 9, 0}, 3, 0x80FF0000);
  EXPECT_TRUE(PixelNear(bitmap, 1, 1, 0x80800000)) << "square corner, blended once";
  // A width-3 pen centred on pixel 1 covers pixels 0 to 2; the right edge at 1 + 9 = 10 covers 9
  // to 11.
  EXPECT_TRUE(PixelNear(bitmap, 0, 0, 0x80800000)) << "a pen of 3 reaches one pixel outside";
  EXPECT_TRUE(PixelNear(bitmap, 2, 5, 0x80800000)) << "and one pixel inside";
  EXPECT_EQ(bitmap.PixelAt(3, 5), 0u);
  EXPECT_TRUE(PixelNear(bitmap, 11, 11, 0x80800000));
  // Corners covered by two sides would be darker if blended twice, and pixel-aligned edges leave
  // no partial alpha.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      if (bitmap.PixelAt(x, y) == 0) continue;
      EXPECT_TRUE(PixelNear(bitmap, x, y, 0x80800000)) << "no soft edges";
    }
  }
}

TEST(RoundedRectStroke, ShapeReachingFarOutsideKeepsItsVisibleEdges) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  // The right edge is at −300000 + 300006 = 6 and the bottom is at 2 + 6 = 8, even though the
  // shape extends far past the bitmap.
  dc.StrokeRoundedRect({-300000, 2, 300006, 6, 2}, 1, 0xFF000000);
  EXPECT_EQ(bitmap.PixelAt(2, 2), 0xFF000000u);
  EXPECT_EQ(bitmap.PixelAt(6, 5), 0xFF000000u) << "the right edge stays at x = 6";
  EXPECT_EQ(bitmap.PixelAt(2, 8), 0xFF000000u);
  EXPECT_EQ(bitmap.PixelAt(7, 5), 0u);
}

TEST(RoundedRectStroke, NothingForNegativeSizesOrPens) {
  Bitmap bitmap(8, 8);
  DeviceContext dc(bitmap);
  dc.StrokeRoundedRect({1, 1, -3, 4, 1}, 1, 0xFF000000);
  // A pen of width 0 draws nothing either.
  dc.StrokeRoundedRect({1, 1, 4, 4, 1}, 0, 0xFF000000);
  dc.FillRoundedRect({1, 1, 4, -1, 1}, 0xFF000000);
  EXPECT_EQ(PartlyCoveredPixels(bitmap), 0);
  EXPECT_EQ(CoverageRow(bitmap, 1, 0, 8), "........");
}

TEST(RoundedRectFill, CoversTheShapeWithHalfPixelEdges) {
  Bitmap bitmap(22, 22);
  DeviceContext dc(bitmap);
  dc.FillRoundedRect({0, 0, 19, 19, 4}, 0xFF0000FF);
  EXPECT_EQ(bitmap.PixelAt(10, 10), 0xFF0000FFu);
  EXPECT_EQ(bitmap.PixelAt(1, 10), 0xFF0000FFu);
  // The edge runs through the pixel centre: about half covered, within the rasteriser's
  // sampling grid.
  EXPECT_TRUE(PixelNear(bitmap, 10, 0, 0x80000080, 12));
  EXPECT_TRUE(PixelNear(bitmap, 19, 10, 0x80000080, 12));
  // The corner arc leaves the corner pixel uncovered, and x = 20 lies past the right edge at 19.
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0u);
  EXPECT_EQ(bitmap.PixelAt(20, 10), 0u);
}

}  // namespace
