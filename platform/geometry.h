/*
 * Integer points, sizes and half-open rectangles. A rectangle {0, 0, 10, 5} is 10 by 5 and holds
 * the point (9, 4) but not (10, 4). Intersect and Union treat any rectangle with a width or height
 * of zero or less as empty.
 */
#pragma once
// Integer geometry in window pixels: right and bottom are exclusive.

#include <algorithm>
#include <cstdint>

namespace platform {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // An inverted rectangle, with right less than left, is empty as well.
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // An empty result is all zero.
  Rect Intersect(const Rect& o) const {
    const Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    // Example: {0,0,5,5} and {10,0,15,5} give {10,0,5,5}, which is empty and so becomes all zero.
    return r.IsEmpty() ? Rect{} : r;
  }
  // An empty rectangle does not count.
  Rect Union(const Rect& o) const {
    // When both are empty, o is returned as it is, so its coordinates may be non-zero.
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
