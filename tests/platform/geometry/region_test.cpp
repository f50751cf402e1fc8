/*
 * Checks how Region describes pixel areas: equality by covered area rather than by how the region
 * was built, intersection, union and offset, and clamping to kCoordinateLimit. FromRoundRect is
 * checked pixel by pixel against CentreInsideRoundRect, an independent rule that a pixel belongs
 * when its centre lies inside. Further cases fix the ellipse-size rules (zero, narrow, negative,
 * oversized) and show that extreme INT_MIN/INT_MAX inputs still give bounded results.
 */
#include "platform/geometry/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/geometry/coordinate_limit.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::Region;

TEST(Region, SameAreaBuiltDifferentlyComparesEqual) {
  const Region whole = Region::FromRect({0, 0, 10, 10});
  // Three rectangles tile the same 10 by 10 square: the top half, then the bottom half split at x
  // = 4.
  EXPECT_EQ(Region::FromRects({{0, 0, 10, 5}, {0, 5, 4, 10}, {4, 5, 10, 10}}), whole);
  EXPECT_EQ(Region::FromRect({0, 0, 6, 10}).Union(Region::FromRect({4, 0, 10, 10})), whole);
  EXPECT_EQ(whole.BoundingBox(), (Rect{0, 0, 10, 10}));
  // A rectangle with no width (right equal to left) or a negative one (right less than left) gives
  // an empty region.
  EXPECT_TRUE(Region::FromRect({5, 5, 5, 9}).IsEmpty());
  EXPECT_TRUE(Region::FromRect({5, 5, 2, 9}).IsEmpty());
  EXPECT_EQ(Region().BoundingBox(), Rect{});
}

TEST(Region, IntersectUnionOffset) {
  const Region a = Region::FromRect({0, 0, 10, 10});
  const Region b = Region::FromRect({5, 5, 15, 15});
  EXPECT_EQ(a.Intersect(b), Region::FromRect({5, 5, 10, 10}));
  EXPECT_TRUE(a.Intersect(Region::FromRect({20, 20, 30, 30})).IsEmpty());
  EXPECT_TRUE(a.Intersect(Region()).IsEmpty());

  const Region both = a.Union(b);
  EXPECT_EQ(both.BoundingBox(), (Rect{0, 0, 15, 15}));
  EXPECT_TRUE(both.Contains({12, 12}));
  EXPECT_TRUE(both.Contains({2, 2}));
  // (12, 2) lies in neither square: it fails a's x < 10 and b's y >= 5, so the union is two
  // overlapping squares, not their bounding box.
  EXPECT_FALSE(both.Contains({12, 2})) << "the union keeps the notch between the two squares";
  EXPECT_FALSE(both.Contains({15, 14})) << "right edge is exclusive";

  // Offset moves every part of the union by (-5, 100), so a moves to -5..5 and b to 0..10 across.
  EXPECT_EQ(both.Offset(-5, 100), Region::FromRect({-5, 100, 5, 110}).Union(Region::FromRect({0, 105, 10, 115})));
}

TEST(Region, CoordinatesAreClampedToTheLimit) {
  const int limit = platform::kCoordinateLimit;
  // INT_MIN..INT_MAX is clamped to ±limit rather than kept or wrapped.
  const Region huge = Region::FromRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(huge.BoundingBox(), (Rect{-limit, -limit, limit, limit}));
  // Moving by INT_MAX must neither overflow nor wrap back into range; everything past the limit is
  // dropped.
  EXPECT_TRUE(huge.Offset(INT_MAX, 0).IsEmpty()) << "moved wholly past the limit";
  EXPECT_TRUE(Region::FromRect({0, 0, 10, 10}).Offset(INT_MAX, INT_MAX).IsEmpty());
}

// A pixel belongs to a rounded rectangle when its centre lies inside it: inside the cross of
// the straight edges, or inside the corner ellipse nearest to it.
bool CentreInsideRoundRect(const Rect& box, int ellipse_width, int ellipse_height, int x, int y) {
  // a and b are the corner ellipse's semi-axes, and px, py are the pixel centre relative to the
  // box. Clamping the centre into [a, Width - a] picks the centre of the nearest corner ellipse,
  // or the point itself inside the straight-edged cross, where dx or dy becomes 0. Precondition:
  // each ellipse dimension is at most the box's, or the clamp bounds cross. Example: box 20 by 20,
  // ellipse 20, pixel (0, 0): px = 0.5, cx = 10, dx = dy = -0.95, sum 1.805 > 1, so it is outside.
  // The 1e-9 allows for rounding on the ellipse edge.
  const double a = ellipse_width / 2.0, b = ellipse_height / 2.0;
  const double px = x + 0.5 - box.left, py = y + 0.5 - box.top;
  const double cx = std::clamp(px, a, box.Width() - a), cy = std::clamp(py, b, box.Height() - b);
  const double dx = (px - cx) / a, dy = (py - cy) / b;
  return dx * dx + dy * dy <= 1.0 + 1e-9;
}

struct RoundCase {
  Rect box;
  int ellipse_width;
  int ellipse_height;
};

class RoundRectRegion : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundRectRegion, KeepsExactlyThePixelsWhoseCentreIsInside) {
  const RoundCase& c = GetParam();
  const Region region = Region::FromRoundRect(c.box, c.ellipse_width, c.ellipse_height);
  EXPECT_EQ(region.BoundingBox(), c.box);
  // The scan runs one pixel beyond every side of the box, so a region that leaks outside the box
  // also fails.
  for (int y = c.box.top - 1; y <= c.box.bottom; ++y) {
    for (int x = c.box.left - 1; x <= c.box.right; ++x) {
      const bool inside = c.box.Contains({x, y}) && CentreInsideRoundRect(c.box, c.ellipse_width, c.ellipse_height, x, y);
      EXPECT_EQ(region.Contains({x, y}), inside) << "pixel " << x << ", " << y;
    }
  }
}

// Cases: a full circle, a box at negative coordinates with a flat ellipse, odd ellipse sizes (5 by
// 7), and an ellipse as tall as its box.
INSTANTIATE_TEST_SUITE_P(Shapes, RoundRectRegion,
                         testing::Values(RoundCase{{0, 0, 20, 20}, 20, 20}, RoundCase{{3, -4, 33, 16}, 16, 8},
                                         RoundCase{{0, 0, 12, 9}, 5, 7}, RoundCase{{-7, 2, 1, 40}, 8, 38}));

TEST(Region, RoundRectCornersAreCutAndSymmetric) {
  const Rect box{0, 0, 10, 10};
  // Corners of 6 cut the four corner pixels but keep the middle of each edge. The loops then
  // require mirror symmetry across both axes.
  const Region region = Region::FromRoundRect(box, 6, 6);
  EXPECT_FALSE(region.Contains({0, 0}));
  EXPECT_FALSE(region.Contains({9, 0}));
  EXPECT_FALSE(region.Contains({0, 9}));
  EXPECT_FALSE(region.Contains({9, 9}));
  EXPECT_TRUE(region.Contains({5, 0}));
  EXPECT_TRUE(region.Contains({0, 5}));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(region.Contains({x, y}), region.Contains({9 - x, y})) << x << ", " << y;
      EXPECT_EQ(region.Contains({x, y}), region.Contains({x, 9 - y})) << x << ", " << y;
    }
  }
}

TEST(Region, RoundRectEllipseSizes) {
  const Rect box{0, 0, 10, 8};
  const Region plain = Region::FromRect(box);
  EXPECT_EQ(Region::FromRoundRect(box, 0, 0), plain);
  EXPECT_EQ(Region::FromRoundRect(box, 1, 6), plain) << "an ellipse narrower than 2 gives square corners";
  EXPECT_EQ(Region::FromRoundRect(box, 6, 1), plain);
  // Negative ellipse sizes are taken by their magnitude, and sizes larger than the box are capped
  // to the box (10 by 8).
  EXPECT_EQ(Region::FromRoundRect(box, -6, -4), Region::FromRoundRect(box, 6, 4));
  EXPECT_EQ(Region::FromRoundRect(box, 500, 500), Region::FromRoundRect(box, 10, 8)) << "capped at the box";
  EXPECT_TRUE(Region::FromRoundRect({5, 5, 5, 10}, 4, 4).IsEmpty());
}

TEST(Region, HugeRoundRectsFinishAndKeepTheirShapeInsideTheLimit) {
  const int limit = platform::kCoordinateLimit;
  // Both the box and the ellipse are clamped to the limit, and the corners are then too far out to
  // cut anything within it.
  const Region centred = Region::FromRoundRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX);
  EXPECT_EQ(centred, Region::FromRect({-limit, -limit, limit, limit})) << "its corners lie far outside the limit";
  // The top-left corner of a circle with a radius of 2^30 pixels covers everything near the origin.
  EXPECT_TRUE(Region::FromRoundRect({0, 0, INT_MAX, INT_MAX}, INT_MAX, INT_MAX).IsEmpty());
}

}  // namespace
