#pragma once
// A vector path for the canvas: contours of lines and cubic curves, with a fill rule.

#include <vector>

#include "platform/geometry/canvas_geometry.h"

namespace platform {

enum class FillRule { kWinding, kEvenOdd };

class Path {
 public:
  enum class Verb { kMove, kLine, kCubic, kClose };

  void MoveTo(PointF p);
  void LineTo(PointF p);
  void CubicTo(PointF c1, PointF c2, PointF end);
  void Close();

  // Closed contours, clockwise on screen.
  void AddRect(const RectF& rect);
  void AddRRect(const RRect& rrect);
  void AddCircle(PointF centre, float radius);

  void SetFillRule(FillRule rule) { fill_rule_ = rule; }
  FillRule GetFillRule() const { return fill_rule_; }
  // Every point moved by (dx, dy).
  void Offset(float dx, float dy);
  bool IsEmpty() const { return verbs_.empty(); }
  // Bounding box of all points (control points included); empty for an empty path.
  RectF Bounds() const;

  const std::vector<Verb>& Verbs() const { return verbs_; }
  // One point per move and line, three per cubic, none per close.
  const std::vector<PointF>& Points() const { return points_; }

 private:
  std::vector<Verb> verbs_;
  std::vector<PointF> points_;
  FillRule fill_rule_ = FillRule::kWinding;
};

}  // namespace platform
