#include "platform/geometry/path_measure.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using platform::MeasurePath;
using platform::PathSize;
using platform::StrokeWork;

// Measures a path of closed squares 10 wide at the given (left, top) corners, paired within
// `reach`.
PathSize MeasureSquares(const std::vector<std::pair<double, double>>& corners, double reach) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), &cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  for (const auto& [left, top] : corners) cairo_rectangle(cr.get(), left, top, 10, 10);
  return MeasurePath(cr.get(), reach);
}

// A square turns once around: four quarter turns at its four corners, the one where it closes
// counted too. Turns pair with those within reach above or below, however far across: lines
// far apart add pairs linearly, text on the same rows adds them with the square.
TEST(PathMeasure, CountsLengthTurnsAndTheTurnsSharingRows) {
  const PathSize one = MeasureSquares({{0, 0}}, 20);
  EXPECT_DOUBLE_EQ(one.length, 40);
  EXPECT_EQ(one.corners, 4);
  EXPECT_NEAR(one.turns, 1.0, 1e-9);
  EXPECT_NEAR(one.turn_pairs, 1.0, 1e-9);

  const PathSize stacked = MeasureSquares({{0, 0}, {0, 1000}, {0, 2000}}, 20);
  EXPECT_NEAR(stacked.turns, 3.0, 1e-9);
  EXPECT_NEAR(stacked.turn_pairs, 3.0, 1e-9) << "each square pairs with itself only";
  EXPECT_NEAR(MeasureSquares({{0, 0}, {0, 1000}, {0, 2000}}, 5000).turn_pairs, 9.0, 1e-9)
      << "within reach every square pairs with every one";
  EXPECT_NEAR(MeasureSquares({{0, 0}, {1000, 0}, {2000, 0}}, 20).turn_pairs, 9.0, 1e-9)
      << "squares side by side share their rows";

  EXPECT_LT(StrokeWork(one, 4), StrokeWork(stacked, 4));
  EXPECT_LT(StrokeWork(stacked, 4), StrokeWork(MeasureSquares({{0, 0}, {1000, 0}, {2000, 0}}, 20), 4));
  EXPECT_LT(StrokeWork(stacked, 4), StrokeWork(stacked, 400)) << "a wider pen sweeps more rows";
}

TEST(PathMeasure, AnEmptyPathIsNoWork) {
  const PathSize none = MeasureSquares({}, 20);
  EXPECT_EQ(none.corners, 0);
  EXPECT_EQ(none.turn_pairs, 0);
  EXPECT_EQ(StrokeWork(none, 1000), 0);
}

}  // namespace
