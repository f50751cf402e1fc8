/*
 * Builds rounded rectangles whose radii are first made non-negative and then scaled by FitRadii so
 * that corners on one side never overlap. It also composes affine matrices, maps points and
 * rectangles through them, and tests whether a matrix can be inverted. MapRect maps all four
 * corners and takes their bounds through BoundsOf, so a rotated rectangle gives its axis-aligned
 * hull.
 */
#include "platform/geometry/canvas_geometry.h"

#include <algorithm>

namespace platform {
namespace {

// Negative values and NaN both become 0, since NaN > 0 is false.
float NonNegative(float v) { return v > 0 ? v : 0; }

// Scales all radii down alike when two corners on one side would overlap.
void FitRadii(RRect& rr) {
  const float w = rr.rect.Width(), h = rr.rect.Height();
  // Negated comparisons clear the radii for NaN sizes as well.
  if (!(w > 0) || !(h > 0)) {
    rr.radii = {};
    return;
  }
  const auto& r = rr.radii;
  double scale = 1;
  auto limit = [&scale](double sum, double side) {
    if (sum > side) scale = std::min(scale, side / sum);
  };
  // The four sums are the top, bottom, left and right sides. Example: width 10 with top radii 8
  // and 4 gives a sum of 12 and a scale of 10/12, so the radii become about 6.67 and 3.33. One
  // shared scale keeps each corner's shape.
  limit(double{r[0].x} + r[1].x, w);
  limit(double{r[3].x} + r[2].x, w);
  limit(double{r[0].y} + r[3].y, h);
  limit(double{r[1].y} + r[2].y, h);
  for (auto& corner : rr.radii) {
    corner.x = static_cast<float>(corner.x * scale);
    corner.y = static_cast<float>(corner.y * scale);
    // A corner that is flat on either axis is zeroed entirely, so it draws as a sharp corner.
    if (corner.x <= 0 || corner.y <= 0) corner = {};
  }
}

}  // namespace

RRect RRect::MakeRectXY(const RectF& rect, float rx, float ry) {
  RRect rr{rect, {}};
  for (auto& corner : rr.radii) corner = {NonNegative(rx), NonNegative(ry)};
  FitRadii(rr);
  return rr;
}

RRect RRect::MakeCorners(const RectF& rect, float top_left, float top_right, float bottom_right,
                         float bottom_left) {
  RRect rr{rect, {}};
  const float values[4] = {top_left, top_right, bottom_right, bottom_left};
  for (int i = 0; i < 4; ++i) rr.radii[i] = {NonNegative(values[i]), NonNegative(values[i])};
  FitRadii(rr);
  return rr;
}

bool RRect::IsRect() const {
  // A corner whose radius is zero on either axis is square, so when all four are, the shape is a
  // plain rectangle.
  return std::all_of(radii.begin(), radii.end(), [](PointF c) { return c.x <= 0 || c.y <= 0; });
}

RRect RRect::Inset(float dx, float dy) const {
  RRect rr{rect.Inset(dx, dy), radii};
  // Example: a radius of 8 inset by 3 becomes 5, and inset by 10 becomes 0, so an inner outline
  // follows the outer one.
  for (auto& corner : rr.radii) corner = {NonNegative(corner.x - dx), NonNegative(corner.y - dy)};
  FitRadii(rr);
  return rr;
}

Matrix Matrix::Concat(const Matrix& o) const {
  // The linear part is the product of the two 2x2 parts, and the translation is other's
  // translation mapped through this matrix plus its own.
  return {sx * o.sx + kx * o.ky, ky * o.sx + sy * o.ky, sx * o.kx + kx * o.sy,
          ky * o.kx + sy * o.sy, sx * o.tx + kx * o.ty + tx, ky * o.tx + sy * o.ty + ty};
}

PointF Matrix::Map(PointF p) const {
  return {static_cast<float>(sx * p.x + kx * p.y + tx), static_cast<float>(ky * p.x + sy * p.y + ty)};
}

RectF Matrix::MapRect(const RectF& r) const {
  const PointF corners[4] = {Map({r.left, r.top}), Map({r.right, r.top}), Map({r.right, r.bottom}),
                             Map({r.left, r.bottom})};
  return BoundsOf(corners);
}

RectF BoundsOf(std::span<const PointF> points) {
  if (points.empty()) return {};
  // Starting from the first point instead of from zero keeps points far from the origin from being
  // joined to it.
  RectF b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const PointF& p : points) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

bool Matrix::IsInvertible() const {
  // A zero determinant flattens the plane onto a line; infinity or NaN in it or in the translation
  // also counts as not invertible.
  const double det = sx * sy - kx * ky;
  return std::isfinite(det) && det != 0 && std::isfinite(tx) && std::isfinite(ty);
}

}  // namespace platform
