#include "paint/nine_slice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Bitmap;
using platform::DeviceContext;
using platform::Rect;

// A 20 × 20 source with 4-pixel borders: each corner and edge its own colour, and a centre of
// four 6 × 6 quadrants, so that every probe tells which source part landed there.
enum : uint32_t {
  kTopLeft = 0xFFFF0000,
  kTop = 0xFFFFFF00,
  kTopRight = 0xFF00FF00,
  kLeft = 0xFFFF00FF,
  kRight = 0xFF808080,
  kBottomLeft = 0xFF0000FF,
  kBottom = 0xFF00FFFF,
  kBottomRight = 0xFFFFFFFF,
  kCentreA = 0xFF000080,  // upper left quadrant
  kCentreB = 0xFF800000,  // upper right
  kCentreC = 0xFF008000,  // lower left
  kCentreD = 0xFF804000,  // lower right
  kBackground = 0xFF102030,
};

Bitmap FrameSource() {
  Bitmap source(20, 20);
  DeviceContext dc(source);
  const struct {
    Rect rect;
    uint32_t color;
  } parts[] = {
      {{0, 0, 4, 4}, kTopLeft},       {{4, 0, 16, 4}, kTop},        {{16, 0, 20, 4}, kTopRight},
      {{0, 4, 4, 16}, kLeft},         {{16, 4, 20, 16}, kRight},    {{0, 16, 4, 20}, kBottomLeft},
      {{4, 16, 16, 20}, kBottom},     {{16, 16, 20, 20}, kBottomRight}, {{4, 4, 10, 10}, kCentreA},
      {{10, 4, 16, 10}, kCentreB},    {{4, 10, 10, 16}, kCentreC},  {{10, 10, 16, 16}, kCentreD},
  };
  for (const auto& part : parts) dc.FillRect(part.rect, part.color);
  return source;
}

// One letter per pixel naming the source part found there ('?' for anything else).
std::string Letters(const Bitmap& b, int x0, int y0, int dx, int dy, int count) {
  static const std::map<uint32_t, char> kNames = {
      {kTopLeft, '1'}, {kTop, 'T'},  {kTopRight, '2'}, {kLeft, 'L'},    {kRight, 'R'},    {kBottomLeft, '3'},
      {kBottom, 'B'},  {kBottomRight, '4'}, {kCentreA, 'a'}, {kCentreB, 'b'}, {kCentreC, 'c'}, {kCentreD, 'd'},
      {kBackground, '.'}};
  std::string text;
  for (int i = 0; i < count; ++i) {
    const auto found = kNames.find(b.PixelAt(x0 + i * dx, y0 + i * dy));
    text += found == kNames.end() ? '?' : found->second;
  }
  return text;
}

class NineSlice : public testing::Test {
 protected:
  // A target of the given size filled with the background colour.
  const Bitmap& Target(int width, int height) {
    target_.emplace(width, height);
    DeviceContext(*target_).FillRect({0, 0, width, height}, kBackground);
    return *target_;
  }
  void Blit(const Rect& dest, const Rect& paint, const Rect& corners, const NineSliceStyle& style = {}) {
    BlitFrom(source_, {0, 0, 20, 20}, dest, paint, corners, style);
  }
  void BlitFrom(const Bitmap& image, const Rect& source, const Rect& dest, const Rect& paint, const Rect& corners,
                const NineSliceStyle& style) {
    DeviceContext dc(*target_);
    BlitNineSlice(dc, image, dest, paint, source, corners, style);
  }
  Bitmap source_ = FrameSource();
  std::optional<Bitmap> target_;
};

TEST_F(NineSlice, CornersKeepTheirSizeEdgesAndCentreStretch) {
  const Bitmap& out = Target(100, 40);
  Blit({0, 0, 100, 40}, {0, 0, 100, 40}, {4, 4, 4, 4});
  // Top row, left border column, a centre row: corners 4 wide, edges and centre fill the rest.
  EXPECT_EQ(Letters(out, 0, 0, 1, 0, 100), "1111" + std::string(92, 'T') + "2222");
  EXPECT_EQ(Letters(out, 0, 0, 0, 1, 40), "1111" + std::string(32, 'L') + "3333");
  EXPECT_EQ(Letters(out, 0, 39, 1, 0, 100), "3333" + std::string(92, 'B') + "4444");
  EXPECT_EQ(Letters(out, 99, 0, 0, 1, 40), "2222" + std::string(32, 'R') + "4444");
  // The 12 × 12 centre covers 92 × 32; away from the blurred seams each quadrant fills half.
  EXPECT_EQ(Letters(out, 4, 8, 1, 0, 40), std::string(40, 'a'));
  EXPECT_EQ(Letters(out, 56, 8, 1, 0, 40), std::string(40, 'b'));
  EXPECT_EQ(Letters(out, 10, 4, 0, 1, 10), std::string(10, 'a'));
  EXPECT_EQ(Letters(out, 10, 26, 0, 1, 10), std::string(10, 'c'));
  EXPECT_EQ(Letters(out, 90, 30, 1, 0, 7), "ddddddR");
}

// Copies of 12 source pixels along a centre of `length`, the last one cut: 6 of `first`, 6 of
// `second`, and again.
std::string Copies(int length, char first, char second) {
  std::string text;
  for (int i = 0; i < length; ++i) text += i % 12 < 6 ? first : second;
  return text;
}

TEST_F(NineSlice, TiledCentreRepeatsUnscaledAndCutsTheLastCopy) {
  // Three copies are drawn one by one, more as one repeating pattern.
  for (const int length : {30, 66}) {
    SCOPED_TRACE(length);
    const int side = length + 8;
    {
      const Bitmap& out = Target(side, 60);
      Blit({0, 0, side, 60}, {0, 0, side, 60}, {4, 4, 4, 4}, {.tile_x = true});
      EXPECT_EQ(Letters(out, 4, 10, 1, 0, length), Copies(length, 'a', 'b')) << "height stretched: upper half a/b";
      EXPECT_EQ(Letters(out, 4, 50, 1, 0, length), Copies(length, 'c', 'd'));
      EXPECT_EQ(Letters(out, 0, 0, 1, 0, side), "1111" + std::string(length, 'T') + "2222") << "edges never tile";
    }
    {
      const Bitmap& out = Target(60, side);
      Blit({0, 0, 60, side}, {0, 0, 60, side}, {4, 4, 4, 4}, {.tile_y = true});
      EXPECT_EQ(Letters(out, 10, 4, 0, 1, length), Copies(length, 'a', 'c'));
      EXPECT_EQ(Letters(out, 50, 4, 0, 1, length), Copies(length, 'b', 'd'));
    }
    {
      const Bitmap& out = Target(side, side);
      Blit({0, 0, side, side}, {0, 0, side, side}, {4, 4, 4, 4}, {.tile_x = true, .tile_y = true});
      EXPECT_EQ(Letters(out, 4, 4, 1, 0, length), Copies(length, 'a', 'b'));
      EXPECT_EQ(Letters(out, 4, 4, 0, 1, length), Copies(length, 'a', 'c'));
      EXPECT_EQ(Letters(out, 4, side - 5, 1, 0, length), Copies(length, (length - 1) % 12 < 6 ? 'a' : 'c',
                                                                  (length - 1) % 12 < 6 ? 'b' : 'd'))
          << "the last row of copies is cut, not squeezed";
      EXPECT_EQ(Letters(out, 0, side - 4, 1, 0, 5), "3333B");
    }
  }
}

TEST_F(NineSlice, HoleLeavesTheCentre) {
  const Bitmap& out = Target(40, 40);
  Blit({0, 0, 40, 40}, {0, 0, 40, 40}, {4, 4, 4, 4}, {.hole = true});
  EXPECT_EQ(Letters(out, 0, 20, 1, 0, 40), "LLLL" + std::string(32, '.') + "RRRR");
}

TEST_F(NineSlice, PartsMeetingThePaintRectangleAreDrawnWhole) {
  // paint covers the left half: the parts meeting it reach past it; the right corners and the
  // right edge, which do not meet it, are left out.
  const Bitmap& out = Target(40, 40);
  Blit({0, 0, 40, 40}, {0, 0, 20, 40}, {4, 4, 4, 4});
  EXPECT_EQ(Letters(out, 0, 0, 1, 0, 40), "1111" + std::string(32, 'T') + "....");
  EXPECT_EQ(Letters(out, 0, 39, 1, 0, 40), "3333" + std::string(32, 'B') + "....");
  EXPECT_EQ(Letters(out, 39, 0, 0, 1, 40), std::string(40, '.'));
  EXPECT_EQ(Letters(out, 30, 8, 0, 24, 2), "bd") << "the centre drawn whole";

  // The context's clip is the cut.
  const Bitmap& clipped = Target(40, 40);
  DeviceContext dc(*target_);
  dc.IntersectClipRect({0, 0, 30, 40});
  BlitNineSlice(dc, source_, {0, 0, 40, 40}, {0, 0, 20, 40}, {0, 0, 20, 20}, {4, 4, 4, 4}, {});
  EXPECT_EQ(Letters(clipped, 0, 0, 1, 0, 40), "1111" + std::string(26, 'T') + std::string(10, '.'));
}

TEST_F(NineSlice, OpaqueImageAtItsOwnSizeCopiesOnlyThePartUnderPaint) {
  const Bitmap& own = Target(30, 30);
  Blit({5, 5, 25, 25}, {0, 0, 10, 30}, {});
  EXPECT_EQ(Letters(own, 0, 5, 1, 0, 12), ".....1111T..");
  EXPECT_EQ(Letters(own, 5, 0, 0, 1, 30), ".....1111" + std::string(12, 'L') + "3333.....");
  // Stretched by a pixel it is a part like any other, drawn whole.
  const Bitmap& stretched = Target(30, 30);
  Blit({5, 5, 26, 25}, {0, 0, 10, 30}, {});
  EXPECT_EQ(Letters(stretched, 24, 5, 1, 0, 3), "22.");
}

TEST_F(NineSlice, FadeAndBlendComposite) {
  Bitmap translucent(1, 1);
  DeviceContext(translucent).FillRect({0, 0, 1, 1}, 0x80FF0000);  // premultiplied 0x80800000
  struct Case {
    const char* label;
    const Bitmap* image;
    NineSliceStyle style;
    uint32_t expected;
  } cases[] = {
      {"opaque, copy", &source_, {}, kTopLeft},
      {"opaque at fade 128 blends", &source_, {.fade = 128}, 0xFF881018},
      {"fade 0 draws nothing", &source_, {.fade = 0}, kBackground},
      {"translucent blended over", &translucent, {.blend = true}, 0xFF881018},
      {"translucent copied replaces", &translucent, {}, 0x80800000},
  };
  for (const Case& c : cases) {
    const Bitmap& out = Target(4, 4);
    BlitFrom(*c.image, {0, 0, 1, 1}, {0, 0, 4, 4}, {0, 0, 4, 4}, {}, c.style);
    EXPECT_TRUE(PixelNear(out, 2, 2, c.expected, 2)) << c.label;
  }
}

TEST_F(NineSlice, HugeTiledDestinationsDrawOnlyTheVisiblePart) {
  // A 3 × 3 source: a one-pixel border around a one-pixel centre, tiled copy by copy.
  Bitmap small(3, 3);
  DeviceContext(small).FillRect({0, 0, 3, 3}, kTop);
  DeviceContext(small).FillRect({1, 1, 2, 2}, kCentreB);
  const Rect everywhere{-2000000000, -2000000000, 2000000000, 2000000000};
  const Rect from_origin{0, 0, 2000000000, 2000000000};
  // A loop over every copy of the destination would not end in any reasonable time, so the
  // suite's time-out catches a blit that draws copies outside the clip.
  for (const NineSliceStyle style : {NineSliceStyle{.tile_x = true}, NineSliceStyle{.tile_y = true},
                                     NineSliceStyle{.tile_x = true, .tile_y = true}}) {
    const Bitmap& all = Target(64, 64);
    BlitFrom(small, {0, 0, 3, 3}, everywhere, everywhere, {1, 1, 1, 1}, style);
    EXPECT_EQ(Letters(all, 0, 0, 1, 1, 64), std::string(64, 'b'));
    const Bitmap& corner = Target(64, 64);
    BlitFrom(small, {0, 0, 3, 3}, from_origin, everywhere, {1, 1, 1, 1}, style);
    EXPECT_EQ(Letters(corner, 0, 0, 1, 0, 64), std::string(64, 'T'));
    EXPECT_EQ(Letters(corner, 1, 1, 1, 1, 63), std::string(63, 'b'));
  }
}

}  // namespace
