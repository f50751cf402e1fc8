/*
 * Builds a path as two parallel lists: each verb appended with its points, one per move or line,
 * three per cubic, none per close. A line or cubic on an empty path first inserts a move, so every
 * contour starts with one. Rounded rectangles become four edges joined by quarter-circle cubics;
 * plain rectangles and circles reuse these builders.
 */
#include "platform/graphics/path.h"

#include <algorithm>

namespace platform {
namespace {

// Cubic control distance that approximates a quarter circle.
constexpr float kKappa = 0.5522847498f;

}  // namespace

void Path::MoveTo(PointF p) {
  verbs_.push_back(Verb::kMove);
  points_.push_back(p);
}

void Path::LineTo(PointF p) {
  // On an empty path the contour starts at p itself, so this first line has zero length.
  if (verbs_.empty()) MoveTo(p);
  verbs_.push_back(Verb::kLine);
  points_.push_back(p);
}

void Path::CubicTo(PointF c1, PointF c2, PointF end) {
  // On an empty path the first control point becomes the contour's start.
  if (verbs_.empty()) MoveTo(c1);
  verbs_.push_back(Verb::kCubic);
  points_.insert(points_.end(), {c1, c2, end});
}

void Path::Close() {
  // Adds nothing on an empty path or after another close, so repeated calls leave one close.
  if (!verbs_.empty() && verbs_.back() != Verb::kClose) verbs_.push_back(Verb::kClose);
}

void Path::AddRect(const RectF& r) {
  MoveTo({r.left, r.top});
  LineTo({r.right, r.top});
  LineTo({r.right, r.bottom});
  LineTo({r.left, r.bottom});
  Close();
}

void Path::AddRRect(const RRect& rr) {
  if (rr.IsRect()) {
    AddRect(rr.rect);
    return;
  }
  const RectF& r = rr.rect;
  const PointF tl = rr.radii[RRect::kTopLeft], tr = rr.radii[RRect::kTopRight];
  const PointF br = rr.radii[RRect::kBottomRight], bl = rr.radii[RRect::kBottomLeft];
  MoveTo({r.left + tl.x, r.top});
  LineTo({r.right - tr.x, r.top});
  // Each corner cubic pulls its controls back from the corner by (1 - kKappa) of the radius, e.g.
  // about 4.48 for a radius of 10.
  CubicTo({r.right - tr.x * (1 - kKappa), r.top}, {r.right, r.top + tr.y * (1 - kKappa)}, {r.right, r.top + tr.y});
  LineTo({r.right, r.bottom - br.y});
  CubicTo({r.right, r.bottom - br.y * (1 - kKappa)}, {r.right - br.x * (1 - kKappa), r.bottom},
          {r.right - br.x, r.bottom});
  LineTo({r.left + bl.x, r.bottom});
  CubicTo({r.left + bl.x * (1 - kKappa), r.bottom}, {r.left, r.bottom - bl.y * (1 - kKappa)},
          {r.left, r.bottom - bl.y});
  LineTo({r.left, r.top + tl.y});
  CubicTo({r.left, r.top + tl.y * (1 - kKappa)}, {r.left + tl.x * (1 - kKappa), r.top}, {r.left + tl.x, r.top});
  Close();
}

void Path::AddCircle(PointF c, float radius) {
  // Zero, negative and NaN radii add nothing.
  if (!(radius > 0)) return;
  AddRRect(RRect::MakeRectXY({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, radius, radius));
}

void Path::Offset(float dx, float dy) {
  for (PointF& p : points_) p = {p.x + dx, p.y + dy};
}

RectF Path::Bounds() const { return BoundsOf(points_); }

}  // namespace platform
