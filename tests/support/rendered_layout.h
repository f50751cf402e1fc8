#pragma once
// A layout built, laid out at (0, 0, width, height) and painted into a bitmap, answering
// pixel probes as 0xAARRGGBB (premultiplied) and handing out its controls.

#include <memory>

#include "platform/bitmap.h"
#include "tests/support/layout_fixture.h"

class RenderedLayout {
 public:
  RenderedLayout(const char16_t* markup, int width, int height) : layout_(markup, {0, 0, width, height}) {
    Repaint();
  }

  bool Ok() const { return bitmap_ != nullptr; }
  uint32_t At(int x, int y) const { return bitmap_->PixelAt(x, y); }
  // Whether any pixel of the rectangle differs from colour.
  bool AnyOtherThan(const platform::Rect& r, uint32_t colour) const {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (At(x, y) != colour) return true;
      }
    }
    return false;
  }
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
