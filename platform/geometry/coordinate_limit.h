#pragma once
// Bounds for device coordinates. Image surfaces stop far below this distance from the origin,
// so clamping to it never changes a visible pixel, keeps integer arithmetic on coordinates
// from overflowing and bounds the work of per-row and per-pixel loops.

#include <algorithm>
#include <cstdint>

#include "platform/geometry/geometry.h"

namespace platform {

inline constexpr int32_t kCoordinateLimit = 1 << 18;

// For the warnings; out of line, so that the clamps stay small.
void ReportCoordinateLimit();

inline int32_t ClampCoordinate(int64_t value) {
  if (value < -kCoordinateLimit || value > kCoordinateLimit) [[unlikely]] ReportCoordinateLimit();
  return static_cast<int32_t>(std::clamp<int64_t>(value, -kCoordinateLimit, kCoordinateLimit));
}

inline double ClampCoordinate(double value) {
  // NaN compares false everywhere; map it to 0 so it cannot reach the rasteriser.
  if (!(value == value)) return 0.0;
  if (value < -kCoordinateLimit || value > kCoordinateLimit) [[unlikely]] ReportCoordinateLimit();
  return std::clamp(value, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit));
}

// The rectangle moved by (dx, dy) with every edge clamped.
inline Rect ClampedOffset(const Rect& rect, int64_t dx, int64_t dy) {
  return {ClampCoordinate(rect.left + dx), ClampCoordinate(rect.top + dy),
          ClampCoordinate(rect.right + dx), ClampCoordinate(rect.bottom + dy)};
}

}  // namespace platform
