/*
 * Tests line and rectangle-outline drawing through DeviceContext on a Bitmap that starts all zero,
 * so any non-zero pixel was drawn. Most checks turn pixels into 'x'/'.' coverage strings and
 * compare them with strings made by Runs. Two tables drive parameterised tests: one for line
 * geometry and one for pen styles. Perimeter reads a box border in stroke order, so dash
 * continuity around corners can be compared with a single run pattern.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/device_context.h"
#include "tests/platform/graphics/pixel_checks.h"

namespace {

using platform::Bitmap;
using platform::DeviceContext;
using platform::Pen;
using platform::PenStyle;
using platform::Point;

// Drawn and skipped runs as a coverage string: {2, 1, 3} gives "xx.xxx".
std::string Runs(const std::vector<int>& runs, size_t length) {
  // Cycles through runs, with even indices drawn and odd ones skipped, until at least length
  // characters exist, then cuts to length; {9, 6, 3, 6} repeats every 24 pixels, so 48 pixels hold
  // two whole cycles.
  std::string text;
  for (size_t i = 0; text.size() < length; i = (i + 1) % runs.size()) text.append(static_cast<size_t>(runs[i]), i % 2 == 0 ? 'x' : '.');
  return text.substr(0, length);
}

// Each case draws one line with an opaque black pen of the given width; every drawn point must be
// exactly 0xFF000000 and every not_drawn point must stay 0.
struct LineCase {
  const char* label;
  Point from;
  Point to;
  int width;
  std::vector<Point> drawn;
  std::vector<Point> not_drawn;
};

// The start point is drawn and the end point is not, in either direction; on the shallow slope y =
// x / 4 gives 0.75 at x = 3 (row 1) and 1.75 at x = 7 (row 2).
const LineCase kLineCases[] = {
    {"horizontal leaves out its end", {0, 0}, {10, 0}, 1, {{0, 0}, {9, 0}}, {{10, 0}, {0, 1}}},
    {"leftwards starts at its first point", {10, 2}, {0, 2}, 1, {{10, 2}, {1, 2}}, {{0, 2}, {11, 2}}},
    {"vertical", {3, 1}, {3, 6}, 1, {{3, 1}, {3, 5}}, {{3, 6}, {3, 0}, {2, 3}, {4, 3}}},
    {"diagonal", {0, 0}, {5, 5}, 1, {{0, 0}, {2, 2}, {4, 4}}, {{5, 5}, {1, 0}, {0, 1}}},
    {"shallow slope rounds to the nearest row", {0, 0}, {8, 2}, 1, {{0, 0}, {1, 0}, {3, 1}, {4, 1}, {7, 2}},
     {{8, 2}, {1, 1}, {4, 0}}},
    {"three wide is centred on the line", {0, 5}, {10, 5}, 3, {{0, 4}, {0, 6}, {9, 5}}, {{0, 3}, {0, 7}, {10, 5}}},
    {"two wide covers the row above", {4, 0}, {4, 10}, 2, {{3, 0}, {4, 9}}, {{2, 0}, {5, 0}, {4, 10}}},
    {"zero-length line draws nothing", {5, 5}, {5, 5}, 1, {}, {{5, 5}}},
};

// gtest calls this to print a failing parameter, so failures show the case label.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class Lines : public testing::TestWithParam<LineCase> {};

TEST_P(Lines, CoverTheirPixels) {
  const LineCase& c = GetParam();
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  dc.DrawLine(c.from, c.to, Pen{0xFF000000, c.width, PenStyle::kSolid});
  // The streamed coordinates name the failing point, because one case checks several.
  for (const Point p : c.drawn) EXPECT_EQ(bitmap.PixelAt(p.x, p.y), 0xFF000000u) << p.x << ", " << p.y;
  for (const Point p : c.not_drawn) EXPECT_EQ(bitmap.PixelAt(p.x, p.y), 0u) << p.x << ", " << p.y;
}

// One test instance per table entry.
INSTANTIATE_TEST_SUITE_P(Geometry, Lines, testing::ValuesIn(kLineCases));

struct StyleCase {
  PenStyle style;
  int width;
  std::string expected;  // coverage of the first 48 pixels of a line from x = 0
};

// Dash is 18 on and 6 off, dot 3 on and 3 off; a width above 1 ignores the style, and width 0 acts
// as width 1.
const StyleCase kStyleCases[] = {
    {PenStyle::kSolid, 1, std::string(48, 'x')},
    {PenStyle::kDash, 1, Runs({18, 6}, 48)},
    {PenStyle::kDot, 1, Runs({3, 3}, 48)},
    {PenStyle::kDashDot, 1, Runs({9, 6, 3, 6}, 48)},
    {PenStyle::kDashDotDot, 1, Runs({9, 3, 3, 3, 3, 3}, 48)},
    {PenStyle::kNone, 1, std::string(48, '.')},
    {PenStyle::kInsideFrame, 1, std::string(48, 'x')},
    {PenStyle::kDash, 2, std::string(48, 'x')},  // wider pens draw solid
    {PenStyle::kDot, 0, Runs({3, 3}, 48)},       // width 0 is one pixel
};

class PenStyles : public testing::TestWithParam<StyleCase> {};

TEST_P(PenStyles, DashPatternAlongHorizontalAndVerticalLines) {
  const StyleCase& c = GetParam();
  Bitmap bitmap(50, 50);
  DeviceContext dc(bitmap);
  const Pen pen{0xFF0000FF, c.width, c.style};
  // The end x = 50 is excluded, so pixels 0 to 49 are drawn and the first 48 are compared.
  dc.DrawLine({0, 1}, {50, 1}, pen);
  dc.DrawLine({48, 49}, {48, 0}, pen);
  EXPECT_EQ(CoverageRow(bitmap, 1, 0, 48), c.expected);
  // Reads y = 2 to 49 so the horizontal line's pixels in rows 0 and 1 are left out; reversing puts
  // the pixel at the start point, y = 49, first, so the pattern must begin at the line's start,
  // not at the top.
  std::string upwards = CoverageColumn(bitmap, 48, 2, 50);
  EXPECT_EQ(std::string(upwards.rbegin(), upwards.rend()), c.expected) << "counted from the start point";
}

// Names come from the style's integer value and the width, and each pair appears only once in the
// table.
INSTANTIATE_TEST_SUITE_P(Styles, PenStyles, testing::ValuesIn(kStyleCases), [](const auto& info) {
  return "Style" + std::to_string(static_cast<int>(info.param.style)) + "Width" + std::to_string(info.param.width);
});

TEST(PenLines, DashPhaseSurvivesStartsFarOutsideTheBitmap) {
  Bitmap bitmap(40, 4);
  DeviceContext dc(bitmap);
  const Pen dots{0xFF000000, 1, PenStyle::kDot};
  // Most of both lines lies outside the 40-pixel row, yet the dot phase must count from the real
  // start point: at x = 0 the distance is 1000001, and 1000001 % 6 = 5 gives '.'.
  dc.DrawLine({-1000001, 0}, {40, 0}, dots);
  dc.DrawLine({1000040, 2}, {-1, 2}, dots);
  std::string rightwards, leftwards;
  for (int x = 0; x < 40; ++x) {
    rightwards += (x + 1000001) % 6 < 3 ? 'x' : '.';
    // Leftwards the distance is 1000040 - x; at x = 0 this is 1000040 % 6 = 2, giving 'x'.
    leftwards += (1000040 - x) % 6 < 3 ? 'x' : '.';
  }
  EXPECT_EQ(CoverageRow(bitmap, 0, 0, 40), rightwards);
  EXPECT_EQ(CoverageRow(bitmap, 2, 0, 40), leftwards);
}

TEST(PenLines, OriginAndClipApply) {
  Bitmap bitmap(10, 10);
  DeviceContext dc(bitmap);
  // The expected row shows that logical (100, 103) lands on device (0, 3), and that the clip
  // rectangle is given in logical coordinates with an exclusive right edge: x 100 to 104 becomes
  // "xxxxx".
  dc.SetViewportOrigin({-100, -100});
  dc.IntersectClipRect({100, 100, 105, 110});
  dc.DrawLine({100, 103}, {200, 103}, Pen{0xFF00FF00, 1, PenStyle::kSolid});
  EXPECT_EQ(CoverageRow(bitmap, 3, 0, 10), "xxxxx.....");
  EXPECT_EQ(bitmap.PixelAt(0, 3), 0xFF00FF00u);
}

TEST(PenLines, TranslucentWidePenBlendsEachPixelOnce) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  // With alpha 0x80, red 0xFF lands as about 0x80 (0xFF × 0x80 / 255). A pixel covered twice by
  // overlapping spans of the wide pen would have a higher alpha and fail PixelNear.
  dc.DrawLine({1, 1}, {10, 8}, Pen{0x80FF0000, 4, PenStyle::kSolid});
  bool any = false;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const uint32_t pixel = bitmap.PixelAt(x, y);
      if (pixel == 0) continue;
      any = true;
      EXPECT_TRUE(PixelNear(bitmap, x, y, 0x80800000));
    }
  }
  EXPECT_TRUE(any);
  // At x = 5 the line is at y = 1 + 4 × 7 / 9 ≈ 4.1, so this pixel lies on its centre.
  EXPECT_NE(bitmap.PixelAt(5, 4), 0u) << "the middle of the slanted line";
}

// Pixels of the one-pixel border of an 8 × 6 box at (1, 1), clockwise from the top-left.
std::string Perimeter(const Bitmap& bitmap) {
  // The bottom and left reads are reversed so the string follows the stroke clockwise from the
  // top-left.
  std::string walk = CoverageRow(bitmap, 1, 1, 8);                        // top, left to right
  walk += CoverageColumn(bitmap, 8, 1, 6);                                // right, downwards
  const std::string bottom = CoverageRow(bitmap, 6, 2, 9);                // bottom, right to left
  walk.append(bottom.rbegin(), bottom.rend());
  const std::string left = CoverageColumn(bitmap, 1, 2, 7);               // left, upwards
  walk.append(left.rbegin(), left.rend());
  return walk;
}

TEST(PenOutlines, OnePixelOutlineLiesInsideTheBox) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  // The rectangle's right and bottom edges (9 and 7) are exclusive, so a one-pixel outline covers
  // x 1 to 8 and y 1 to 6.
  dc.StrokeRect({1, 1, 9, 7}, Pen{0x80FF0000, 1, PenStyle::kSolid});
  EXPECT_EQ(Perimeter(bitmap), std::string(24, 'x'));
  for (const Point corner : {Point{1, 1}, Point{8, 1}, Point{8, 6}, Point{1, 6}}) {
    EXPECT_TRUE(PixelNear(bitmap, corner.x, corner.y, 0x80800000)) << "corners are blended once";
  }
  EXPECT_EQ(bitmap.PixelAt(2, 2), 0u);
  EXPECT_EQ(bitmap.PixelAt(9, 1), 0u);
  EXPECT_EQ(bitmap.PixelAt(1, 7), 0u);
  EXPECT_EQ(bitmap.PixelAt(0, 0), 0u);
}

TEST(PenOutlines, DashesRunOnAroundTheCorners) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  dc.StrokeRect({1, 1, 9, 7}, Pen{0xFF000000, 1, PenStyle::kDot});
  // The dot pattern must not restart at each corner.
  EXPECT_EQ(Perimeter(bitmap), Runs({3, 3}, 24));
}

TEST(PenOutlines, WideOutlineGrowsInwards) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  // A width-2 dash pen draws solid, and both pixels of its width lie inside the box: rows and
  // columns 0–1 and 8–9, with nothing at 10.
  dc.StrokeRect({0, 0, 10, 10}, Pen{0xFF000000, 2, PenStyle::kDash});
  EXPECT_EQ(CoverageRow(bitmap, 1, 0, 11), "xxxxxxxxxx.");
  EXPECT_EQ(CoverageRow(bitmap, 2, 0, 11), "xx......xx.");
  EXPECT_EQ(CoverageRow(bitmap, 9, 0, 11), "xxxxxxxxxx.");
  EXPECT_EQ(CoverageRow(bitmap, 10, 0, 11), "...........");
}

TEST(PenOutlines, ThinBoxes) {
  Bitmap bitmap(12, 12);
  DeviceContext dc(bitmap);
  // A two-pixel frame on a 4 × 4 box covers every pixel, and pixels where two sides meet, such as
  // (1, 1), must still be blended only once.
  dc.StrokeRect({0, 0, 4, 4}, Pen{0x80FF0000, 2, PenStyle::kSolid});
  EXPECT_TRUE(PixelNear(bitmap, 1, 1, 0x80800000)) << "a pen as wide as half the box fills it once";
  // Top and bottom share row 6, and the expected "xxx...xxx..." is the pattern of a single dotted
  // line.
  dc.StrokeRect({0, 6, 12, 7}, Pen{0xFF000000, 1, PenStyle::kDot});
  EXPECT_EQ(CoverageRow(bitmap, 6, 0, 12), Runs({3, 3}, 12)) << "a one-row box is one dotted line";
  // Zero width (left and right both at 5) draws nothing.
  dc.StrokeRect({5, 0, 5, 4}, Pen{0xFF000000, 1, PenStyle::kSolid});
  EXPECT_EQ(CoverageColumn(bitmap, 5, 0, 4), "....") << "empty box";
}

}  // namespace
