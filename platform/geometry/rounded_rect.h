#pragma once
// A rectangle with quarter-circle corners for anti-aliased drawing. Coordinates name pixel
// centres: a frame at x = 0 with width 9 runs through the middle of pixel columns 0 and 9.

namespace platform {

struct RoundedRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double radius = 0;  // 0: square corners
};

}  // namespace platform
