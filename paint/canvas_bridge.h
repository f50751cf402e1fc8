#pragma once
// How painting into a bitmap reaches the vector canvas of the extension layer without
// depending on it: the layer installs a bridge, and while a bitmap is painted its canvas is
// the one every extended control draws on.

#include <cstdint>

#include "platform/graphics/canvas.h"

class CanvasBridge {
 public:
  virtual ~CanvasBridge() = default;
  // A canvas over the pixels (top-down rows, width × 4 bytes apart), in force until the
  // matching PopCanvas.
  virtual platform::Canvas& PushCanvas(uint8_t* pixels, int32_t width, int32_t height) = 0;
  virtual void PopCanvas() = 0;
};
