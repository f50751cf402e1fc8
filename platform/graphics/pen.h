#pragma once
// An aliased pen for lines and rectangle outlines. Style values are the numeric pen style codes
// that layouts store in their border style.

#include <cstdint>

namespace platform {

enum class PenStyle : int32_t {
  kSolid = 0,
  kDash = 1,
  kDot = 2,
  kDashDot = 3,
  kDashDotDot = 4,
  kNone = 5,
  kInsideFrame = 6,
};

// Codes outside 0…6 draw solid.
inline PenStyle PenStyleFromCode(int32_t code) {
  return code >= 0 && code <= 6 ? static_cast<PenStyle>(code) : PenStyle::kSolid;
}

struct Pen {
  uint32_t color = 0xFF000000;  // straight 0xAARRGGBB
  int32_t width = 1;            // pixels; below 1 draws as 1
  PenStyle style = PenStyle::kSolid;
};

}  // namespace platform
