/*
 * Tests how DeviceContext draws into a Bitmap (fills, gradients, copies, blends and a cairo hook),
 * with logical coordinates mapped to device pixels by the viewport origin and cut by a clip. The
 * clip can be intersected, saved and restored, set, reset or scoped by ClipScope. It is reported
 * as a device-pixel region cut to whichever bitmap is selected, and as a logical box. Expected
 * colours are premultiplied ARGB words read back with PixelAt, either exactly or through
 * PixelNear. The table-driven cases run as value-parameterised suites.
 */
#include "platform/graphics/device_context.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/graphics/clip_scope.h"
#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Bitmap;
using platform::ClipScope;
using platform::DeviceContext;
using platform::GradientDirection;
using platform::Rect;
using platform::Region;

// One source-over fill case: the whole 4 × 4 bitmap is first filled with background, then the
// inner square with color, and the result is compared as premultiplied ARGB.
struct FillCase {
  const char* label;
  uint32_t background;  // straight colour filled first
  uint32_t color;
  uint32_t expected;  // premultiplied
};

// Worked example for half red over white: red is 128 + 255 × 127/255 = 255, green and blue 255 ×
// 127/255 = 127 (0x7F), alpha 128 + 127 = 255. For quarter white over half blue, alpha is 64 + 128
// × 191/255 ≈ 160 (0xA0) and blue is 64 + 96 = 160.
const FillCase kFillCases[] = {
    {"opaque black stays black and opaque", 0, 0xFF000000, 0xFF000000},
    {"half red over transparent", 0, 0x80FF0000, 0x80800000},
    {"half red over white", 0xFFFFFFFF, 0x80FF0000, 0xFFFF7F7F},
    {"quarter white over half blue", 0x800000FF, 0x40FFFFFF, 0xA04040A0},
    {"alpha zero changes nothing", 0xFF123456, 0x00FFFFFF, 0xFF123456},
};

// Gives each parameter the readable label as its printed value in failure messages.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.label; }

class FillColors : public testing::TestWithParam<FillCase> {};

TEST_P(FillColors, CompositesSourceOverWithPremultipliedAlpha) {
  const FillCase& c = GetParam();
  Bitmap bitmap(4, 4);
  DeviceContext dc(bitmap);
  dc.FillRect({0, 0, 4, 4}, c.background);
  dc.FillRect({1, 1, 3, 3}, c.color);
  EXPECT_TRUE(PixelNear(bitmap, 1, 1, c.expected));
  EXPECT_TRUE(PixelNear(bitmap, 2, 2, c.expected));
  // Pixel (3, 3) must still equal the untouched corner pixel (0, 0) with zero tolerance, because a
  // rect's right and bottom edges are exclusive.
  EXPECT_TRUE(PixelNear(bitmap, 3, 3, bitmap.PixelAt(0, 0), 0)) << "right and bottom are exclusive";
}

INSTANTIATE_TEST_SUITE_P(Colors, FillColors, testing::ValuesIn(kFillCases));

// A device pixel is the logical point plus the origin: with origin (-10, -20), logical (10, 20)
// lands on device (0, 0).
TEST(DeviceContext, ViewportOriginMapsLogicalToDevice) {
  Bitmap bitmap(8, 8);
  DeviceContext dc(bitmap);
  // SetViewportOrigin returns the origin it replaces, which starts at (0, 0).
  EXPECT_EQ(dc.SetViewportOrigin({-10, -20}), (platform::Point{0, 0}));
  dc.FillRect({10, 20, 12, 22}, 0xFF00FF00);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFF00FF00u);
  EXPECT_EQ(bitmap.PixelAt(1, 1), 0xFF00FF00u);
  EXPECT_EQ(bitmap.PixelAt(2, 2), 0u);
  // The device box {0, 0, 8, 8} minus the origin gives the logical box {10, 20, 18, 28}.
  EXPECT_EQ(dc.ClipBox(), (Rect{10, 20, 18, 28})) << "the clip box is logical";
}

TEST(DeviceContext, ClipRectIntersectsAndRestores) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  dc.SetViewportOrigin({-100, 0});
  dc.SaveClip();
  // The two logical rects intersect to {102, 4, 108, 8}, which the origin of -100 moves to device
  // {2, 4, 8, 8}.
  dc.IntersectClipRect({102, 2, 108, 8});
  dc.IntersectClipRect({100, 4, 110, 10});
  EXPECT_EQ(dc.ClipBox(), (Rect{102, 4, 108, 8}));
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({2, 4, 8, 8})) << "the region is in device pixels";
  dc.FillRect({0, 0, 1000, 1000}, 0xFFFF0000);
  EXPECT_EQ(bitmap.PixelAt(2, 4), 0xFFFF0000u);
  EXPECT_EQ(bitmap.PixelAt(7, 7), 0xFFFF0000u);
  EXPECT_EQ(bitmap.PixelAt(2, 3), 0u);
  EXPECT_EQ(bitmap.PixelAt(8, 7), 0u);

  dc.RestoreClip();
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 10, 10}));
  // A second restore has nothing saved, so the clip stays the whole bitmap and the fill at logical
  // (100, 0) reaches device (0, 0).
  dc.RestoreClip();  // nothing saved: no change
  dc.FillRect({100, 0, 101, 1}, 0xFF0000FF);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFF0000FFu);
}

TEST(DeviceContext, RoundedClipLeavesCornersTransparent) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  {
    // ClipScope narrows the clip for its lifetime to a rounded rect with radius 6, so the corners
    // of the 10 × 10 square stay transparent while the edge midpoints are filled.
    ClipScope scope(dc, Region::FromRoundRect({1, 1, 11, 11}, 6, 6));
    dc.FillRect({0, 0, 12, 12}, 0xFFFFFFFF);
  }
  EXPECT_EQ(bitmap.PixelAt(1, 1), 0u);
  EXPECT_EQ(bitmap.PixelAt(10, 10), 0u);
  EXPECT_EQ(bitmap.PixelAt(6, 1), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.PixelAt(1, 6), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.PixelAt(0, 6), 0u);
  dc.FillRect({0, 0, 1, 1}, 0xFFFFFFFF);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFFFFFFFFu) << "the scope restored the whole bitmap";
}

TEST(DeviceContext, NestedScopesAndExplicitClipsStack) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  dc.SetClipRegion(Region::FromRect({0, 0, 5, 10}));
  {
    // Each scope intersects with the clip already set, so the outer one gives {2, 0, 5, 10} and
    // the inner one {2, 3, 5, 4}; leaving each scope brings back the clip it found.
    ClipScope outer(dc, Rect{2, 0, 10, 10});
    {
      ClipScope inner(dc, Rect{0, 3, 10, 4});
      EXPECT_EQ(dc.ClipRegion(), Region::FromRect({2, 3, 5, 4}));
    }
    EXPECT_EQ(dc.ClipRegion(), Region::FromRect({2, 0, 5, 10}));
  }
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 5, 10}));
  // SetClipRegion replaces the clip outright rather than intersecting it, and the region is cut to
  // the bitmap's bounds.
  dc.SetClipRegion(Region::FromRect({-5, -5, 50, 50}));
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 10, 10})) << "cut to the bitmap";
  dc.SetClipRegion(Region());
  EXPECT_EQ(dc.ClipBox(), Rect{});
  dc.FillRect({0, 0, 10, 10}, 0xFFFFFFFF);
  EXPECT_EQ(bitmap.PixelAt(5, 5), 0u) << "an empty clip draws nothing";
  dc.ResetClip();
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 10, 10}));
}

// A context built without a bitmap draws into a 1 × 1 bitmap of its own, so fills before any
// SelectBitmap have somewhere to land.
TEST(DeviceContext, SelectingBitmapsKeepsTheClipAndCutsItToEachBitmap) {
  Bitmap small(4, 4), large(20, 20);
  DeviceContext dc;
  EXPECT_EQ(dc.SelectedBitmap().Width(), 1);
  dc.FillRect({0, 0, 100, 100}, 0xFFFFFFFF);  // into the context's own bitmap, harmlessly
  dc.IntersectClipRect({0, 0, 10, 10});
  // SelectBitmap returns the bitmap it replaces, with nullptr standing for the context's own
  // bitmap.
  EXPECT_EQ(dc.SelectBitmap(&small), nullptr);
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 4, 4}));
  // The logical clip {0, 0, 10, 10} is kept across selections: it is cut to 4 × 4 on the small
  // bitmap and comes back whole on the 20 × 20 one.
  EXPECT_EQ(dc.SelectBitmap(&large), &small);
  EXPECT_EQ(dc.ClipRegion(), Region::FromRect({0, 0, 10, 10}));
  EXPECT_EQ(dc.SelectBitmap(nullptr), &large);
}

// Pixel i of n takes from + (to − from) × i / n per channel, truncated: the ramp starts on
// the first colour and stops one step short of the second.
TEST(DeviceContext, GradientStepsFromTheStartEdgeToTheEndEdge) {
  Bitmap bitmap(8, 12);
  DeviceContext dc(bitmap);
  dc.FillGradient({0, 0, 8, 4}, 0xFF000000, 0xFFFFFFFF, GradientDirection::kHorizontal);
  // Each step is 255 × i / 8 truncated, for example i = 1 gives 31.875, so 0x1F, and i = 4 gives
  // 127.5, so 0x7F.
  const uint32_t grey[] = {0x00, 0x1F, 0x3F, 0x5F, 0x7F, 0x9F, 0xBF, 0xDF};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(bitmap.PixelAt(x, 0), 0xFF000000u | grey[x] * 0x010101u) << x;
    EXPECT_EQ(bitmap.PixelAt(x, 3), bitmap.PixelAt(x, 0)) << "a horizontal gradient is constant down a column";
  }
  EXPECT_EQ(bitmap.PixelAt(0, 4), 0u);

  dc.FillGradient({0, 4, 8, 8}, 0xFFFF0000, 0xFF0000FF, GradientDirection::kVertical);
  EXPECT_EQ(bitmap.PixelAt(4, 4), 0xFFFF0000u);
  // Over four rows red falls by 255 × 1/4 = 63.75, truncated to 63, so red is 192 (0xC0), while
  // blue rises to 63 (0x3F); row 3 gives 255 − 191 = 64 and 191.
  EXPECT_EQ(bitmap.PixelAt(4, 5), 0xFFC0003Fu) << "falling channels truncate toward the first colour";
  EXPECT_EQ(bitmap.PixelAt(4, 7), 0xFF4000BFu);
  EXPECT_EQ(bitmap.PixelAt(0, 6), bitmap.PixelAt(7, 6)) << "a vertical gradient is constant along a row";

  dc.FillGradient({0, 8, 2, 12}, 0xFF000000, 0xFFFFFFFF, GradientDirection::kHorizontal);
  EXPECT_EQ(bitmap.PixelAt(0, 9), 0xFF000000u);
  // With n = 2 the second column is 255 × 1/2 = 127.5, truncated to 0x7F.
  EXPECT_EQ(bitmap.PixelAt(1, 9), 0xFF7F7F7Fu) << "two columns: the first colour and the middle";
}

TEST(DeviceContext, GradientEdgeCases) {
  Bitmap bitmap(6, 6);
  DeviceContext dc(bitmap);
  dc.FillGradient({0, 0, 1, 6}, 0xFF00FF00, 0xFFFF0000, GradientDirection::kHorizontal);
  EXPECT_EQ(bitmap.PixelAt(0, 3), 0xFF00FF00u) << "one column takes the first colour";
  // Over six rows the last row is 255 × 5/6 = 212.5, truncated to 212, and premultiplying at alpha
  // 128 gives 212 × 128/255 ≈ 106 (0x6A).
  dc.FillGradient({1, 0, 6, 6}, 0x80000000, 0x80FFFFFF, GradientDirection::kVertical);
  EXPECT_TRUE(PixelNear(bitmap, 3, 0, 0x80000000));
  EXPECT_TRUE(PixelNear(bitmap, 3, 5, 0x806A6A6A)) << "translucent steps stay translucent: 212 at alpha 128";
  // The origin of -2 maps the logical clip {2, 0, 4, 6} to device columns 0 and 1, and the
  // six-column ramp starts at device column 0; column 1 is 255 − 42.5 truncated to 213 (0xD5).
  dc.SetViewportOrigin({-2, 0});
  dc.IntersectClipRect({2, 0, 4, 6});
  dc.FillGradient({2, 0, 8, 6}, 0xFFFFFFFF, 0xFF000000, GradientDirection::kHorizontal);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFFFFFFFFu) << "origin applied to the ramp";
  EXPECT_EQ(bitmap.PixelAt(1, 0), 0xFFD5D5D5u) << "255 − 42.5, truncated toward the first colour";
  // Column 2 keeps the first row of the earlier translucent vertical gradient.
  EXPECT_TRUE(PixelNear(bitmap, 2, 0, 0x80000000)) << "outside the clip";
}

Bitmap CheckerSource() {
  // 4 × 4 with distinct opaque pixels and one transparent pixel at (3, 3).
  Bitmap source(4, 4);
  DeviceContext dc(source);
  for (int y = 0; y < 4; ++y) {
    // Each opaque pixel gets a distinct low byte x × 0x40 + y × 0x10, so a copied pixel can be
    // traced back to its source position.
    for (int x = 0; x < 4; ++x) dc.FillRect({x, y, x + 1, y + 1}, 0xFF000000u | static_cast<uint32_t>(x * 0x40 + y * 0x10));
  }
  // Copying a fresh 1 × 1 bitmap over (3, 3) leaves that pixel as 0, which the copy tests use to
  // show that alpha is replaced too.
  dc.CopyBitmap(Bitmap(1, 1), {0, 0, 1, 1}, {3, 3, 4, 4});
  return source;
}

TEST(DeviceContext, CopyReplacesPixelsOfTheSourcePart) {
  const Bitmap source = CheckerSource();
  ASSERT_EQ(source.PixelAt(3, 3), 0u);
  Bitmap target(8, 8);
  DeviceContext dc(target);
  dc.FillRect({0, 0, 8, 8}, 0xFFFFFFFF);
  // With origin (1, 1) the logical destination {3, 3, 5, 5} lands on device {4, 4, 6, 6}, so
  // source (3, 3), the transparent one, lands on target (5, 5).
  dc.SetViewportOrigin({1, 1});
  dc.CopyBitmap(source, {2, 2, 4, 4}, {3, 3, 5, 5});
  EXPECT_EQ(target.PixelAt(4, 4), source.PixelAt(2, 2));
  EXPECT_EQ(target.PixelAt(5, 4), source.PixelAt(3, 2));
  EXPECT_EQ(target.PixelAt(5, 5), 0u) << "a copy replaces colour and alpha";
  EXPECT_EQ(target.PixelAt(6, 6), 0xFFFFFFFFu);
  EXPECT_EQ(target.PixelAt(3, 3), 0xFFFFFFFFu);
}

TEST(DeviceContext, CopyOfAPartReachingOutsideTheSource) {
  const Bitmap source = CheckerSource();
  Bitmap target(8, 8);
  DeviceContext dc(target);
  // The part is copied 1:1, so source columns -2 and -1 fall on target columns 0 and 1, which stay
  // 0; source columns 0 and 1 reach target columns 2 and 3.
  dc.CopyBitmap(source, {-2, 0, 2, 1}, {0, 0, 4, 1});
  EXPECT_EQ(target.PixelAt(0, 0), 0u) << "nothing outside the source";
  EXPECT_EQ(target.PixelAt(1, 0), 0u);
  EXPECT_EQ(target.PixelAt(2, 0), source.PixelAt(0, 0));
  EXPECT_EQ(target.PixelAt(3, 0), source.PixelAt(1, 0));
}

TEST(DeviceContext, StretchCopyKeepsOuterPixelsAndOpacity) {
  Bitmap source(2, 1);
  DeviceContext(source).FillRect({0, 0, 1, 1}, 0xFFFF0000);
  DeviceContext(source).FillRect({1, 0, 2, 1}, 0xFF0000FF);
  Bitmap target(8, 3);
  DeviceContext dc(target);
  // A 2 × 1 source stretched to 8 × 2: the corner pixels keep the exact source colours, alpha
  // stays 255 across the row, row 2 is untouched and red never rises from left to right.
  dc.CopyBitmap(source, {0, 0, 2, 1}, {0, 0, 8, 2});
  EXPECT_EQ(target.PixelAt(0, 0), 0xFFFF0000u);
  EXPECT_EQ(target.PixelAt(7, 1), 0xFF0000FFu);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(target.PixelAt(x, 1) >> 24, 0xFFu) << "no fading at the edges, x " << x;
  EXPECT_EQ(target.PixelAt(0, 2), 0u);
  uint32_t previous_red = 0xFF;
  for (int x = 1; x < 8; ++x) {
    const uint32_t red = (target.PixelAt(x, 0) >> 16) & 0xFF;
    EXPECT_LE(red, previous_red) << "red falls off towards the blue pixel, x " << x;
    previous_red = red;
  }
}

struct BlendCase {
  const char* label;
  uint32_t under;   // straight colour below
  uint32_t source;  // straight colour of the source pixel
  uint8_t opacity;
  uint32_t expected;  // premultiplied
};

// Worked example at half opacity: opaque blue becomes 255 × 128/255 = 128, and white below keeps
// 255 × 127/255 = 127, giving 0xFF7F7FFF. A half red pixel at half opacity over transparent has
// alpha and red 128 × 128/255 ≈ 64 (0x40).
const BlendCase kBlendCases[] = {
    {"opaque source at full opacity", 0xFFFFFFFF, 0xFF0000FF, 255, 0xFF0000FF},
    {"opaque source at half opacity", 0xFFFFFFFF, 0xFF0000FF, 128, 0xFF7F7FFF},
    {"half red pixel over blue", 0xFF0000FF, 0x80FF0000, 255, 0xFF80007F},
    {"half red pixel at half opacity over transparent", 0, 0x80FF0000, 128, 0x40400000},
    {"transparent source leaves the target", 0xFF00FF00, 0x00000000, 255, 0xFF00FF00},
    {"opacity zero leaves the target", 0xFF00FF00, 0xFFFF0000, 0, 0xFF00FF00},
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.label; }

class BlendBitmaps : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendBitmaps, SourceOverWithPixelAndConstantAlpha) {
  const BlendCase& c = GetParam();
  Bitmap source(3, 3);
  DeviceContext(source).FillRect({0, 0, 3, 3}, c.source);
  Bitmap target(3, 3);
  DeviceContext dc(target);
  dc.FillRect({0, 0, 3, 3}, c.under);
  dc.BlendBitmap(source, {0, 0, 3, 3}, {0, 0, 3, 3}, c.opacity);
  EXPECT_TRUE(PixelNear(target, 1, 1, c.expected));

  // The same blend stretched 3 × 3 to 6 × 6 must give the same colour at both corners, as the
  // source is uniform.
  Bitmap stretched(6, 6);
  DeviceContext stretched_dc(stretched);
  stretched_dc.FillRect({0, 0, 6, 6}, c.under);
  stretched_dc.BlendBitmap(source, {0, 0, 3, 3}, {0, 0, 6, 6}, c.opacity);
  EXPECT_TRUE(PixelNear(stretched, 0, 0, c.expected));
  EXPECT_TRUE(PixelNear(stretched, 5, 5, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendBitmaps, testing::ValuesIn(kBlendCases));

// The clip keeps device columns 0 and 1, so neither the plain copy nor the stretched blend may
// reach columns 2 and 3.
TEST(DeviceContext, BlitsRespectTheClip) {
  Bitmap source(4, 4);
  DeviceContext(source).FillRect({0, 0, 4, 4}, 0xFFFF0000);
  Bitmap target(4, 4);
  DeviceContext dc(target);
  dc.IntersectClipRect({0, 0, 2, 4});
  dc.CopyBitmap(source, {0, 0, 4, 4}, {0, 0, 4, 4});
  dc.BlendBitmap(source, {0, 0, 2, 2}, {0, 0, 4, 4}, 255);
  EXPECT_EQ(target.PixelAt(1, 3), 0xFFFF0000u);
  EXPECT_EQ(target.PixelAt(2, 0), 0u);
  EXPECT_EQ(target.PixelAt(3, 3), 0u);
}

// The source and destination overlap by two pixels, so the copy must read all source pixels before
// writing; writing in place left to right would repeat the first pixel along the row.
TEST(DeviceContext, CopyWithinTheSelectedBitmapReadsTheOriginalPixels) {
  Bitmap bitmap(6, 1);
  DeviceContext dc(bitmap);
  for (int x = 0; x < 3; ++x) dc.FillRect({x, 0, x + 1, 1}, 0xFF000000u | static_cast<uint32_t>(x + 1));
  dc.CopyBitmap(bitmap, {0, 0, 3, 1}, {1, 0, 4, 1});
  EXPECT_EQ(bitmap.PixelAt(1, 0), 0xFF000001u);
  EXPECT_EQ(bitmap.PixelAt(2, 0), 0xFF000002u);
  EXPECT_EQ(bitmap.PixelAt(3, 0), 0xFF000003u);
}

TEST(DeviceContext, CairoHookIsTranslatedAndClipped) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  dc.SetViewportOrigin({5, 5});
  // IntersectClip takes a region in device pixels, not logical ones, which is why (8, 8) stays
  // clear even once the origin is back at (0, 0).
  dc.IntersectClip(Region::FromRect({0, 0, 8, 8}));
  bool called = false;
  // The hook's cairo_t is translated by the origin, so the 2 × 2 rectangle at logical (-1, -1)
  // covers device (4, 4) to (5, 5).
  dc.DrawWithCairo({{-1, -1, 1, 1}}, [&](cairo_t* cr) {
    called = true;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, -1, -1, 2, 2);
    cairo_fill(cr);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(bitmap.PixelAt(4, 4), 0xFF000000u) << "logical (-1, -1) lands at device (4, 4), black and opaque";
  EXPECT_EQ(bitmap.PixelAt(5, 5), 0xFF000000u);
  EXPECT_EQ(bitmap.PixelAt(6, 6), 0u);
  EXPECT_EQ(bitmap.PixelAt(3, 3), 0u);

  dc.SetViewportOrigin({0, 0});
  dc.DrawWithCairo({{0, 0, 10, 10}}, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
  EXPECT_EQ(bitmap.PixelAt(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.PixelAt(8, 8), 0u) << "outside the clip region";
}

TEST(DeviceContext, FarCoordinatesSaturateInsteadOfWrapping) {
  Bitmap bitmap(4, 4);
  DeviceContext dc(bitmap);
  // INT32_MIN + INT32_MAX is -1, so the logical columns map to device -1 and 0 and only column 0
  // is filled; the bottom edge of INT32_MAX − 5 still reaches past every row.
  dc.SetViewportOrigin({INT32_MAX, -5});
  dc.FillRect({INT32_MIN, 0, INT32_MIN + 2, INT32_MAX}, 0xFFFFFFFF);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.PixelAt(0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.PixelAt(1, 0), 0u);
  // Device {0, 0, 4, 4} minus the origin gives x from 0 − INT32_MAX = INT32_MIN + 1 and y from 0 +
  // 5 = 5.
  EXPECT_EQ(dc.ClipBox(), (Rect{INT32_MIN + 1, 5, INT32_MIN + 5, 9}));
  dc.SetViewportOrigin({INT32_MIN, 0});
  // 4 − INT32_MIN would overflow, so the right edge saturates at INT32_MAX.
  EXPECT_EQ(dc.ClipBox().right, INT32_MAX);

  dc.SetViewportOrigin({0, 0});
  // The ramp spans about 2^32 columns centred on device 0, so pixel 2 sits near its midpoint,
  // mid-grey.
  dc.FillGradient({INT32_MIN, 1, INT32_MAX, 2}, 0xFF000000, 0xFFFFFFFF, GradientDirection::kHorizontal);
  EXPECT_TRUE(PixelNear(bitmap, 2, 1, 0xFF808080)) << "the middle of a ramp four billion pixels wide";
  dc.CopyBitmap(bitmap, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 4, 4});
  EXPECT_EQ(bitmap.PixelAt(3, 3), 0u) << "the bitmap shrinks to nothing in that copy";
  // Stretching pixel (0, 3) over the whole int range leaves (3, 3) at 200 in every channel, which
  // is opaque white at opacity 200 over a transparent pixel.
  dc.BlendBitmap(bitmap, {0, 3, 1, 4}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 200);
  EXPECT_TRUE(PixelNear(bitmap, 3, 3, 0xC8C8C8C8));
}

// 32767 columns are drawn, but at 32768 the fill leaves the bitmap as it was.
TEST(DeviceContext, BitmapsWiderThanTheRasteriserTakesAreLeftUntouched) {
  Bitmap wide(32768, 1), widest_allowed(32767, 1);
  DeviceContext(wide).FillRect({0, 0, 32768, 1}, 0xFFFFFFFF);
  DeviceContext(widest_allowed).FillRect({0, 0, 32767, 1}, 0xFFFFFFFF);
  EXPECT_EQ(wide.PixelAt(0, 0), 0u);
  EXPECT_EQ(widest_allowed.PixelAt(32766, 0), 0xFFFFFFFFu);
}

}  // namespace
