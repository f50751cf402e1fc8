/*
 * Checks CPainter's static drawing helpers and the PaintClip scope against one 40 × 40 bitmap.
 * Pixels are read back as premultiplied ARGB through At. The bitmap starts all zero in each test,
 * and later fills land over earlier ones. Every check therefore depends on the order of the
 * drawing calls before it.
 */
#include "paint/painter.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Rect;

class PainterTest : public testing::Test {
 protected:
  platform::Bitmap bitmap_{40, 40};
  platform::DeviceContext dc_{bitmap_};
  uint32_t At(int x, int y) const { return bitmap_.PixelAt(x, y); }
};

// A fill with alpha 0 leaves the pixel untouched. 0x80 red over opaque white keeps green and blue
// at 255 × (1 − 128/255) = 127, which is 0x7F.
TEST_F(PainterTest, FillColorHonoursAlpha) {
  CPainter::FillColor(dc_, {0, 0, 10, 10}, 0x00FFFFFF);
  EXPECT_EQ(At(5, 5), 0u);
  CPainter::FillColor(dc_, {0, 0, 10, 10}, 0xFFFFFFFF);
  CPainter::FillColor(dc_, {0, 0, 10, 10}, 0x80FF0000);
  EXPECT_EQ(At(5, 5), 0xFFFF7F7Fu) << "half red over white";
}

// When the two end alphas differ, every step uses their average, (255 + 0) / 2 = 127. At column 39
// of 40 the colour is 255 × 39/40 ≈ 248, and premultiplied by 127/255 that is about 0x7C.
// Vertically over 30 rows, row 29 gives red 255/30 ≈ 9 and blue about 246.
TEST_F(PainterTest, TranslucentGradientIsMixedAtTheAverageAlpha) {
  CPainter::FillGradient(dc_, {0, 0, 40, 10}, 0xFF000000, 0x00FFFFFF, false, 16);
  EXPECT_EQ(At(0, 5) >> 24, 127u) << "(255 + 0) / 2";
  EXPECT_TRUE(PixelNear(bitmap_, 39, 5, 0x7F7C7C7C)) << "step 39 of 40 (248) at alpha 127, premultiplied";
  CPainter::FillGradient(dc_, {0, 10, 10, 40}, 0xFFFF0000, 0xFF0000FF, true, 16);
  EXPECT_EQ(At(5, 10), 0xFFFF0000u) << "vertical: the first colour at the top";
  EXPECT_EQ(At(5, 39), 0xFF0900F6u) << "step 29 of 30: the second colour lies at the bottom edge";
  CPainter::FillGradient(dc_, {20, 20, 30, 30}, 0x00FF0000, 0x000000FF, true, 16);
  EXPECT_EQ(At(25, 25), 0u) << "both colours without alpha draw nothing";
}

// Even a colour with alpha 0 strokes opaque black. The line covers x 0 to 9 and leaves its end
// point at x 10 undrawn.
TEST_F(PainterTest, LinesExcludeTheirEndAndComeOutOpaque) {
  CPainter::StrokeLine(dc_, {0, 0, 10, 0}, 1, 0x00000000, 0);
  EXPECT_EQ(At(0, 0), 0xFF000000u) << "black stays visible";
  EXPECT_EQ(At(9, 0), 0xFF000000u);
  EXPECT_EQ(At(10, 0), 0u);
}

// A 1-pixel outline of {0,0,10,10} stays on pixels 0 to 9 and leaves the inside empty.
TEST_F(PainterTest, RectOutlineLiesInsideTheBox) {
  CPainter::StrokeRect(dc_, {0, 0, 10, 10}, 1, 0xFF00FF00);
  EXPECT_EQ(At(0, 0), 0xFF00FF00u);
  EXPECT_EQ(At(9, 9), 0xFF00FF00u);
  EXPECT_EQ(At(10, 10), 0u);
  EXPECT_EQ(At(5, 5), 0u);
}

// The radius comes from the corner width by integer halving, so 9 gives 4 and 1 gives 0. With
// radius 0 the corner pixel is drawn, and with radius 4 it is cut, whatever the last size argument
// says.
TEST_F(PainterTest, RoundRectRadiusIsHalfTheCornerWidth) {
  platform::Bitmap square(20, 20), round(20, 20);
  platform::DeviceContext square_dc(square), round_dc(round);
  CPainter::StrokeRoundRect(square_dc, {0, 0, 20, 20}, 1, 1, 30, 0xFF0000FF);
  CPainter::StrokeRoundRect(round_dc, {0, 0, 20, 20}, 1, 9, 1, 0xFF0000FF);
  EXPECT_EQ(square.PixelAt(0, 0), 0xFF0000FFu) << "corner width 1: radius 0, square corner";
  EXPECT_EQ(round.PixelAt(0, 0), 0u) << "corner width 9: radius 4, the corner is cut";
  EXPECT_EQ(round.PixelAt(10, 0), 0xFF0000FFu);
}

// Ending the inner scope brings back the rounded clip's bounding rectangle rather than its rounded
// shape, so the corner (0,0) gets painted. Suspend puts back the clip in force before the scope,
// and Resume reapplies the scope's rectangle.
TEST_F(PainterTest, EndingANestedClipRestoresTheOuterBoundingBox) {
  {
    PaintClip rounded(dc_, {0, 0, 40, 40}, {0, 0, 40, 40}, 20, 20);
    { PaintClip inner(dc_, Rect{10, 10, 20, 20}); }
    CPainter::FillColor(dc_, {0, 0, 40, 40}, 0xFFFF0000);
  }
  EXPECT_EQ(At(0, 0), 0xFFFF0000u) << "the rounded shape is not restored, only its bounding box";
  {
    PaintClip clip(dc_, Rect{0, 0, 5, 5});
    clip.Suspend();
    CPainter::FillColor(dc_, {30, 30, 40, 40}, 0xFF00FF00);
    clip.Resume();
    CPainter::FillColor(dc_, {0, 0, 40, 40}, 0xFF0000FF);
  }
  EXPECT_EQ(At(35, 35), 0xFF00FF00u) << "suspended: the clip in force before";
  EXPECT_EQ(At(2, 2), 0xFF0000FFu);
  EXPECT_EQ(At(20, 20), 0xFFFF0000u) << "resumed: only the scope's rectangle";
}

// Hue 180 with saturation and lightness 100 leave the colour, alpha included, unchanged. Hue 300
// is 120 past neutral and turns red into green. Lightness 0 gives black.
TEST(ShiftColorHsl, NeutralValuesKeepTheColour) {
  EXPECT_EQ(CPainter::ShiftColorHsl(0x80123456, 180, 100, 100), 0x80123456u);
  EXPECT_EQ(CPainter::ShiftColorHsl(0xFFFF0000, 300, 100, 100), 0xFF00FF00u) << "red turned by 120 degrees is green";
  EXPECT_EQ(CPainter::ShiftColorHsl(0xFF808080, 180, 100, 0), 0xFF000000u) << "no lightness is black";
}

}  // namespace
