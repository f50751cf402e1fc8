#pragma once
// The stand-in for a native top-level window in a headless process: a style and a client
// size. A popup created with the system's default position and size has a 0 × 0 client area.

#include <cstdint>

#include "platform/geometry/geometry.h"

namespace platform {

class NativeWindow {
 public:
  static constexpr uint32_t kStyleCaption = 0x00C00000;
  static constexpr uint32_t kStyleClipSiblingsAndChildren = 0x06000000;

  NativeWindow(uint32_t style, uint32_t extended_style) : style_(style), extended_style_(extended_style) {}

  uint32_t Style() const { return style_; }
  void SetStyle(uint32_t style) { style_ = style; }
  uint32_t ExtendedStyle() const { return extended_style_; }

  // Left and top are always 0.
  Rect ClientRect() const { return {0, 0, size_.cx, size_.cy}; }
  // Keeps the position; negative sizes become 0.
  void Resize(int32_t width, int32_t height);
  bool IsMaximized() const { return false; }

 private:
  uint32_t style_;
  uint32_t extended_style_;
  Size size_;
};

}  // namespace platform
