/*
 * Exercises Canvas drawing straight into a Bitmap's pixels. It checks premultiplied source-over
 * compositing, rounded and difference clips, save/restore nesting of clip and transform, linear
 * and sweep gradients, dashes, mask and image blurs, nine patches and copying state between
 * canvases. PixelNear and CoverageRow check colours within a tolerance and row coverage.
 * Degenerate input must draw nothing or stay bounded. A final test compares the stretched-mask
 * rounded-rectangle blur with the general path blur.
 */
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Bitmap;
using platform::BlurImageFilter;
using platform::BlurMaskFilter;
using platform::Canvas;
using platform::ClipOp;
using platform::Paint;
using platform::PaintStyle;
using platform::RectF;
using platform::RRect;

// The canvas writes into the bitmap's own memory, so the bitmap must outlive it.
Canvas CanvasOver(Bitmap& bitmap) { return Canvas(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes()); }

Paint Fill(uint32_t color, bool anti_alias = true) {
  Paint paint;
  paint.color = color;
  paint.anti_alias = anti_alias;
  return paint;
}

// Pixels hold alpha in the top byte, as in the 0xAARRGGBB colours used throughout.
uint8_t AlphaAt(const Bitmap& bitmap, int x, int y) { return static_cast<uint8_t>(bitmap.PixelAt(x, y) >> 24); }

TEST(CanvasFill, CompositesPremultipliedSourceOver) {
  Bitmap bitmap(8, 8);
  Canvas canvas = CanvasOver(bitmap);
  canvas.DrawRect({0, 0, 8, 8}, Fill(0xFFFFFFFF));
  // Half-alpha red over white: red stays 255, and green and blue become 255 × (1 − 128/255) ≈ 127,
  // giving 0xFFFF7F7F.
  canvas.DrawRect({2, 2, 6, 6}, Fill(0x80FF0000));
  EXPECT_TRUE(PixelNear(bitmap, 0, 0, 0xFFFFFFFF));
  EXPECT_TRUE(PixelNear(bitmap, 3, 3, 0xFFFF7F7F));
  EXPECT_TRUE(PixelNear(bitmap, 6, 6, 0xFFFFFFFF)) << "right and bottom edges are exclusive";
}

TEST(CanvasClip, RoundedClipLeavesCornersTransparentAndDifferenceCutsHoles) {
  Bitmap bitmap(40, 40);
  Canvas canvas = CanvasOver(bitmap);
  canvas.Save();
  // Anti-aliased rounded clip of radius 12, then a 10 by 10 hole cut at 15..25 by the difference
  // op.
  canvas.ClipRRect(RRect::MakeRectXY({0, 0, 40, 40}, 12, 12), ClipOp::kIntersect, true);
  canvas.ClipRect({15, 15, 25, 25}, ClipOp::kDifference);
  canvas.DrawRect({0, 0, 40, 40}, Fill(0xFF0000FF));
  canvas.Restore();
  EXPECT_EQ(AlphaAt(bitmap, 0, 0), 0) << "outside the rounded corner";
  EXPECT_EQ(AlphaAt(bitmap, 20, 1), 255);
  EXPECT_EQ(AlphaAt(bitmap, 20, 20), 0) << "inside the hole";
  EXPECT_EQ(AlphaAt(bitmap, 14, 20), 255);
  // After the restore the clip is gone.
  canvas.DrawRect({0, 0, 2, 2}, Fill(0xFF00FF00));
  EXPECT_TRUE(PixelNear(bitmap, 0, 0, 0xFF00FF00));
}

TEST(CanvasState, SaveCountsAndTransformsNest) {
  Bitmap bitmap(20, 20);
  Canvas canvas = CanvasOver(bitmap);
  // Save returns the count before it, and the untouched canvas counts 1. RestoreToCount(1)
  // therefore undoes both saves and their transforms.
  EXPECT_EQ(canvas.Save(), 1);
  canvas.Translate(0, 20);
  // With translate (0, 20) then scale (1, -1), y maps to 20 - y. The rect 0..2 translated by 5
  // lands at x 5..7, rows 18 and 19.
  canvas.Scale(1, -1);  // y up, as over a buffer stored bottom row first
  EXPECT_EQ(canvas.Save(), 2);
  canvas.Translate(5, 0);
  canvas.DrawRect({0, 0, 2, 2}, Fill(0xFFFF0000, false));
  canvas.RestoreToCount(1);
  EXPECT_EQ(canvas.SaveCount(), 1);
  EXPECT_EQ(canvas.TotalMatrix(), platform::Matrix{});
  canvas.Restore();  // nothing left to restore: no effect
  EXPECT_EQ(canvas.SaveCount(), 1);
  EXPECT_EQ(AlphaAt(bitmap, 5, 19), 255) << "(5, 0) lands on the bottom row";
  EXPECT_EQ(AlphaAt(bitmap, 5, 0), 0);
}

TEST(CanvasShader, LinearGradientReachesBothEndsAndMirrorsBeyond) {
  Bitmap bitmap(200, 1);
  Canvas canvas = CanvasOver(bitmap);
  Paint paint = Fill(0xFF000000, false);
  paint.shader = platform::MakeLinearGradient({0, 0}, {100, 0}, {0xFF000000, 0xFFFFFFFF}, {});
  canvas.DrawRect({0, 0, 200, 1}, paint);
  // The gradient runs from x 0 to 100. Past its end it mirrors rather than clamps or repeats, so
  // 150 is grey again and 199 is black again.
  EXPECT_TRUE(PixelNear(bitmap, 0, 0, 0xFF000000, 2));
  EXPECT_TRUE(PixelNear(bitmap, 50, 0, 0xFF808080, 3));
  EXPECT_TRUE(PixelNear(bitmap, 99, 0, 0xFFFFFFFF, 3));
  EXPECT_TRUE(PixelNear(bitmap, 150, 0, 0xFF808080, 3)) << "mirrored back towards the start colour";
  EXPECT_TRUE(PixelNear(bitmap, 199, 0, 0xFF000000, 3));
}

TEST(CanvasShader, LinearGradientStopsAndPaintAlpha) {
  Bitmap bitmap(100, 1);
  Canvas canvas = CanvasOver(bitmap);
  Paint paint = Fill(0x80000000, false);
  paint.shader = platform::MakeLinearGradient({0, 0}, {100, 0}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0, 0.2f, 1});
  canvas.DrawRect({0, 0, 100, 1}, paint);
  // The stops put green at x = 20. Paint alpha 0x80 scales the premultiplied result, so green
  // reads 0x80 as well.
  EXPECT_TRUE(PixelNear(bitmap, 20, 0, 0x80008000, 3)) << "the middle colour sits at its position, at half alpha";
}

TEST(CanvasShader, SweepGradientTurnsClockwiseFromTheRight) {
  Bitmap bitmap(101, 101);
  Canvas canvas = CanvasOver(bitmap);
  Paint paint = Fill(0xFF000000, false);
  // The centre (50.5, 50.5) is the middle of pixel (50, 50). Red to blue to red puts blue opposite
  // the start and purple a quarter round.
  paint.shader = platform::MakeSweepGradient({50.5f, 50.5f}, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000}, {}, 0);
  canvas.DrawRect({0, 0, 101, 101}, paint);
  EXPECT_TRUE(PixelNear(bitmap, 95, 50, 0xFFFF0000, 12)) << "start: to the right";
  EXPECT_TRUE(PixelNear(bitmap, 5, 50, 0xFF0000FF, 12)) << "half way: to the left";
  EXPECT_TRUE(PixelNear(bitmap, 50, 95, 0xFF800080, 12)) << "a quarter clockwise: below";

  Bitmap turned(101, 101);
  Canvas turned_canvas = CanvasOver(turned);
  paint.shader = platform::MakeSweepGradient({50.5f, 50.5f}, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000}, {}, 90);
  turned_canvas.DrawRect({0, 0, 101, 101}, paint);
  EXPECT_TRUE(PixelNear(turned, 50, 95, 0xFFFF0000, 12)) << "rotated 90 degrees: starts below";
}

TEST(CanvasStroke, DashesLeaveGapsAndAnUnusablePatternDrawsSolid) {
  Bitmap bitmap(40, 3);
  Canvas canvas = CanvasOver(bitmap);
  Paint paint = Fill(0xFF000000, false);
  paint.style = PaintStyle::kStroke;
  paint.stroke_width = 1;
  // 5 on, 5 off along a one-pixel line through the row centres gives exact coverage runs.
  paint.dash = platform::DashEffect{{5, 5}, 0};
  platform::Path line;
  line.MoveTo({0, 1.5f});
  line.LineTo({40, 1.5f});
  canvas.DrawPath(line, paint);
  EXPECT_EQ(CoverageRow(bitmap, 1, 0, 20), "xxxxx.....xxxxx.....");

  Bitmap solid(10, 3);
  Canvas solid_canvas = CanvasOver(solid);
  // An all-zero pattern cannot advance, so the stroke is drawn solid.
  paint.dash = platform::DashEffect{{0, 0}, 0};
  solid_canvas.DrawPath(line, paint);
  EXPECT_EQ(CoverageRow(solid, 1, 0, 10), "xxxxxxxxxx");
}

TEST(CanvasBlur, NormalMaskShowsAroundTheShapeAndOuterLeavesItsInsideEmpty) {
  for (auto style : {BlurMaskFilter::Style::kNormal, BlurMaskFilter::Style::kOuter}) {
    Bitmap bitmap(60, 60);
    Canvas canvas = CanvasOver(bitmap);
    Paint paint = Fill(0xFF000000);
    paint.mask_filter = BlurMaskFilter{style, 4};
    canvas.DrawRect({20, 20, 40, 40}, paint);
    // Sigma is 4 and the rect spans 20..40. Pixel 17 is 3 pixels out, while pixel 2 is 18 out,
    // beyond 3 × 4 = 12.
    EXPECT_GT(AlphaAt(bitmap, 17, 30), 20) << "blur reaches outside the shape";
    EXPECT_EQ(AlphaAt(bitmap, 2, 30), 0) << "but not beyond 3 sigma";
    if (style == BlurMaskFilter::Style::kNormal) {
      EXPECT_NEAR(AlphaAt(bitmap, 30, 30), 249, 2) << "erf(10 / (4 sqrt 2)) squared of full coverage";
    } else {
      EXPECT_EQ(AlphaAt(bitmap, 30, 30), 0) << "outer style: nothing inside";
    }
  }
}

TEST(CanvasBlur, ImageFilterSoftensAnImageEdgeWithinTheClip) {
  Bitmap source(10, 10);
  Canvas(source.Pixels(), 10, 10, source.RowBytes()).DrawRect({0, 0, 10, 10}, Fill(0xFFFFFFFF, false));
  Bitmap bitmap(60, 60);
  Canvas canvas = CanvasOver(bitmap);
  canvas.ClipRect({0, 0, 60, 45});
  Paint paint;
  paint.image_filter = BlurImageFilter{3, 3};
  // The white 10 by 10 source is stretched onto 20..40 and blurred by 3 in both directions; the
  // clip ends at y = 45.
  canvas.DrawImageRect({source.Pixels(), 10, 10, source.RowBytes()}, {0, 0, 10, 10}, {20, 20, 40, 40}, paint);
  EXPECT_GT(AlphaAt(bitmap, 30, 30), 250);
  EXPECT_GT(AlphaAt(bitmap, 30, 20), 90);
  EXPECT_LT(AlphaAt(bitmap, 30, 20), 165) << "the edge is half covered";
  EXPECT_GT(AlphaAt(bitmap, 30, 17), 0);
  EXPECT_EQ(AlphaAt(bitmap, 30, 46), 0) << "the clip still cuts";
}

TEST(CanvasImage, NinePatchKeepsCornersAndStretchesTheCentre) {
  Bitmap source(6, 6);
  Canvas source_canvas(source.Pixels(), 6, 6, source.RowBytes());
  source_canvas.DrawRect({0, 0, 6, 6}, Fill(0xFFFF0000, false));
  source_canvas.DrawRect({2, 2, 4, 4}, Fill(0xFF00FF00, false));
  Bitmap bitmap(30, 20);
  Canvas canvas = CanvasOver(bitmap);
  // The centre slice {2, 2, 4, 4} stretches over 2..28 by 2..18, while the 2-pixel red frame keeps
  // its size at each corner.
  canvas.DrawImageNine({source.Pixels(), 6, 6, source.RowBytes()}, {2, 2, 4, 4}, {0, 0, 30, 20}, Paint{});
  EXPECT_TRUE(PixelNear(bitmap, 1, 1, 0xFFFF0000));
  EXPECT_TRUE(PixelNear(bitmap, 15, 10, 0xFF00FF00));
  EXPECT_TRUE(PixelNear(bitmap, 28, 18, 0xFFFF0000));
  EXPECT_TRUE(PixelNear(bitmap, 2, 10, 0xFF00FF00)) << "the corner is two pixels wide";
}

TEST(CanvasState, CopyStateFromCarriesTheClipAndTransform) {
  Bitmap bitmap(20, 20);
  Canvas first = CanvasOver(bitmap);
  first.ClipRect({0, 0, 10, 20});
  first.Translate(2, 0);
  Canvas second = CanvasOver(bitmap);
  // The second canvas takes the clip 0..10 and the shift of 2. The full-width row thus covers x
  // 2..9 only.
  second.CopyStateFrom(first);
  second.DrawRect({0, 0, 20, 1}, Fill(0xFF000000, false));
  EXPECT_EQ(CoverageRow(bitmap, 0, 0, 12), "..xxxxxxxx..");
}

TEST(CanvasHostileInput, DegenerateValuesDrawNothingOrStayBounded) {
  Bitmap bitmap(16, 16);
  Canvas canvas = CanvasOver(bitmap);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A NaN edge, an infinite rect, a huge circle and huge or NaN blurs must each return without
  // hanging or writing out of bounds.
  canvas.DrawRect({nan, 0, 4, 4}, Fill(0xFF000000));
  canvas.DrawRect({-inf, -inf, inf, inf}, Fill(0x01000000));
  canvas.DrawCircle({8, 8}, 1e30f, Fill(0x01000000));
  Paint huge_blur = Fill(0xFF000000);
  huge_blur.mask_filter = BlurMaskFilter{BlurMaskFilter::Style::kNormal, 1e9f};
  canvas.DrawRect({4, 4, 12, 12}, huge_blur);
  huge_blur.image_filter = BlurImageFilter{nan, 1e30f};
  canvas.DrawRect({4, 4, 12, 12}, huge_blur);
  canvas.Save();
  canvas.Scale(0, 0);  // nothing can be drawn through a degenerate transform
  canvas.ClipRect({0, 0, 4, 4});
  canvas.DrawRect({0, 0, 16, 16}, Fill(0xFFFF0000));
  canvas.Restore();
  // The canvas still draws afterwards.
  canvas.DrawRect({0, 0, 1, 1}, Fill(0xFF00FF00, false));
  EXPECT_TRUE(PixelNear(bitmap, 0, 0, 0xFF00FF00));
  // A canvas over no memory accepts draws and reports an empty device clip.
  Canvas empty(nullptr, 0, 0, 0);
  empty.DrawRect({0, 0, 4, 4}, Fill(0xFF000000));
  EXPECT_EQ(empty.DeviceClipBounds(), platform::Rect{});
}

}  // namespace

namespace {

// The blurred rounded rectangle is drawn from a small mask stretched along its sides; it must
// match the general blur of the same shape drawn as a path.
TEST(CanvasBlur, StretchedRoundedRectangleMaskMatchesTheGeneralBlur) {
  for (auto style : {BlurMaskFilter::Style::kNormal, BlurMaskFilter::Style::kOuter}) {
    // Fractional edges and four different corner radii, one of them 0, stress the stretched mask
    // against the general path blur.
    const RRect shape = RRect::MakeCorners({30.5f, 20, 170, 110.25f}, 12, 4, 0, 20);
    Paint paint = Fill(0xFF000000);
    paint.mask_filter = BlurMaskFilter{style, 5};
    Bitmap fast(200, 140), general(200, 140);
    Canvas fast_canvas = CanvasOver(fast);
    // The same clip on both canvases cuts the shadow at the right and bottom. The comparison also
    // covers how each path handles a clipped blur.
    fast_canvas.ClipRect({0, 0, 190, 125});
    fast_canvas.DrawRRect(shape, paint);
    platform::Path path;
    path.AddRRect(shape);
    Canvas general_canvas = CanvasOver(general);
    general_canvas.ClipRect({0, 0, 190, 125});
    general_canvas.DrawPath(path, paint);
    int worst = 0;
    for (int y = 0; y < 140; ++y) {
      for (int x = 0; x < 200; ++x) worst = std::max(worst, std::abs(AlphaAt(fast, x, y) - AlphaAt(general, x, y)));
    }
    // Up to 2 alpha levels of difference per pixel are allowed between the two blur methods.
    EXPECT_LE(worst, 2);
    // Row 112 lies below the bottom edge at 110.25, inside the shadow.
    EXPECT_GT(AlphaAt(fast, 100, 112), 60) << "the shadow below the shape";
  }
}

}  // namespace
