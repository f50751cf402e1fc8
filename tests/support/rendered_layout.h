#pragma once
// A layout built, laid out at (0, 0, width, height) and painted in process, with pixel probes
// (premultiplied 0xAARRGGBB) and ink boxes.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "tests/support/layout_fixture.h"

class RenderedLayout {
 public:
  RenderedLayout(const char16_t* markup, int width, int height) : layout_(markup, {0, 0, width, height}) {
    if (layout_.Root()) bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }

  bool Ok() const { return bitmap_ != nullptr; }
  uint32_t At(int x, int y) const { return bitmap_->PixelAt(x, y); }
  const platform::Bitmap& Pixels() const { return *bitmap_; }
  LaidOutLayout& Layout() { return layout_; }

  // Bounding box of the pixels inside `within` for which inked holds (empty when none), and
  // how many there are.
  struct Ink {
    platform::Rect box;
    int count = 0;
  };
  Ink InkWhere(const std::function<bool(uint32_t)>& inked, const platform::Rect& within) const;
  // Pixels that differ from `background`.
  Ink InkOver(uint32_t background, const platform::Rect& within) const {
    return InkWhere([background](uint32_t px) { return px != background; }, within);
  }

 private:
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

// Same size and the same pixels.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b);
