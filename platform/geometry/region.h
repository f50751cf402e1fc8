#pragma once
// A pixel-exact area of device pixels: a list of non-overlapping rectangles in bands from top
// to bottom, kept in one canonical form so that equal areas compare equal. Coordinates are
// clamped to kCoordinateLimit.

#include <utility>
#include <vector>

#include "platform/geometry/geometry.h"

namespace platform {

class Region {
 public:
  Region() = default;  // empty

  static Region FromRect(const Rect& rect);
  // The union of the rectangles; empty ones are ignored.
  static Region FromRects(const std::vector<Rect>& rects);
  // The rounded rectangle covering box (right and bottom exclusive) whose corners are quarters
  // of an ellipse of ellipse_width × ellipse_height, decomposed row by row: a pixel belongs to
  // the region when its centre lies inside the shape. Ellipse sizes are taken as absolute
  // values and capped at the box size; below 2 the region is the plain rectangle.
  static Region FromRoundRect(const Rect& box, int ellipse_width, int ellipse_height);

  bool IsEmpty() const { return rects_.empty(); }
  // All zero when empty.
  Rect BoundingBox() const;
  bool Contains(Point p) const;
  const std::vector<Rect>& Rects() const { return rects_; }

  Region Intersect(const Region& other) const;
  Region Union(const Region& other) const;
  Region Offset(int dx, int dy) const;

  friend bool operator==(const Region&, const Region&) = default;

 private:
  explicit Region(std::vector<Rect> canonical) : rects_(std::move(canonical)) {}

  std::vector<Rect> rects_;
};

}  // namespace platform
