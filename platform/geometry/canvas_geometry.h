#pragma once
// Float geometry of the vector canvas: points, rectangles, rounded rectangles with a radius
// pair per corner, and the affine matrix that maps local coordinates to device pixels.

#include <array>
#include <cmath>
#include <span>

#include "platform/geometry/geometry.h"

namespace platform {

struct PointF {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static RectF From(const Rect& r) {
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
            static_cast<float>(r.bottom)};
  }
  static RectF FromXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  // Also true for NaN edges, so that such a rectangle draws nothing.
  bool IsEmpty() const { return !(right > left && bottom > top); }
  RectF Inset(float dx, float dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
  RectF Offset(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// The smallest rectangle holding every point; empty for no points.
RectF BoundsOf(std::span<const PointF> points);

// A rectangle whose corners are quarter ellipses; radii are clipped to what fits.
struct RRect {
  enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

  RectF rect;
  std::array<PointF, 4> radii{};  // x and y radius per corner, in Corner order

  static RRect MakeRect(const RectF& rect) { return {rect, {}}; }
  static RRect MakeRectXY(const RectF& rect, float rx, float ry);
  // One circular radius per corner: top-left, top-right, bottom-right, bottom-left.
  static RRect MakeCorners(const RectF& rect, float top_left, float top_right, float bottom_right,
                           float bottom_left);
  bool IsRect() const;
  // Each side moved inwards by dx (dy); radii shrink by the same amount (never below 0).
  RRect Inset(float dx, float dy) const;
  RRect Offset(float dx, float dy) const { return {rect.Offset(dx, dy), radii}; }
};

// Maps (x, y) to (sx·x + kx·y + tx, ky·x + sy·y + ty).
struct Matrix {
  double sx = 1, ky = 0, kx = 0, sy = 1, tx = 0, ty = 0;

  static Matrix Translate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  static Matrix Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  // this ∘ other: other is applied first.
  Matrix Concat(const Matrix& other) const;
  PointF Map(PointF p) const;
  // Bounding box of the mapped corners of r.
  RectF MapRect(const RectF& r) const;
  bool IsInvertible() const;
  // Only scale and translate (the axes stay axis-aligned, possibly mirrored).
  bool IsScaleTranslate() const { return kx == 0 && ky == 0; }
  // The factor by which lengths grow on average (the root of the area factor).
  double AverageScale() const { return std::sqrt(std::abs(sx * sy - kx * ky)); }
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace platform
