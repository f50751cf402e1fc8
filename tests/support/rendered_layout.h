#pragma once
// A layout built, laid out at (0, 0, width, height) and painted in process, with pixel probes
// (premultiplied 0xAARRGGBB), ink boxes, and its controls handed out.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"
#include "tests/support/layout_fixture.h"

class RenderedLayout {
 public:
  RenderedLayout(const char16_t* markup, int width, int height) : layout_(markup, {0, 0, width, height}) {
    Repaint();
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
  // Whether any pixel of the rectangle differs from colour.
  bool AnyOtherThan(const platform::Rect& r, uint32_t colour) const { return InkOver(colour, r).count > 0; }

  // Paints the tree again, after a change made through the controls.
  void Repaint() {
    if (layout_.Root()) bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  void Relayout(const platform::Rect& rect) {
    if (layout_.Root()) layout_.Root()->SetPosition(rect, true);
    Repaint();
  }
  CControlUI* Root() const { return layout_.Root(); }
  CPaintManagerUI& Manager() { return layout_.Manager(); }
  // The root as class T (checked).
  template <typename T>
  T* RootAs() const {
    return dynamic_cast<T*>(layout_.Root());
  }

 private:
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

// Same size and the same pixels.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b);
