#pragma once
// Integer geometry in window pixels: right and bottom are exclusive.

#include <algorithm>
#include <cstdint>
#include <cstdint>

namespace platform {

// Layout arithmetic runs in 64 bits; results that leave the 32-bit range stop at its ends.
constexpr int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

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

  // Saturated: a rectangle spanning more than the 32-bit range reports its largest width.
  int32_t Width() const { return Saturate(int64_t{right} - left); }
  int32_t Height() const { return Saturate(int64_t{bottom} - top); }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Offset(int64_t dx, int64_t dy) const { return FromWide(left + dx, top + dy, right + dx, bottom + dy); }
  // Shrunk by the four sides of inset.
  Rect Deflate(const Rect& inset) const {
    return FromWide(int64_t{left} + inset.left, int64_t{top} + inset.top, int64_t{right} - inset.right,
                    int64_t{bottom} - inset.bottom);
  }
  static constexpr Rect FromWide(int64_t l, int64_t t, int64_t r, int64_t b) {
    return {Saturate(l), Saturate(t), Saturate(r), Saturate(b)};
  }
  // An empty result is all zero.
  Rect Intersect(const Rect& o) const {
    const Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.IsEmpty() ? Rect{} : r;
  }
  // An empty rectangle does not count.
  Rect Union(const Rect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
