#pragma once
// Extended list rows: a label or container row whose row background (colours and images by
// state from the list's item settings) is painted on the canvas, inside the row's clip scope,
// before the row's own content. The grid lines stay device-context lines.

#include "controls/lists/list_row_background.h"
#include "uiextension/views/skia_control.h"

// Fills with the row's opacity and draws images through the extended image step.
class CanvasRowBackground : public RowBackgroundDrawer {
 public:
  CanvasRowBackground(ExtendedPainter& painter, platform::DeviceContext& dc) : painter_(painter), dc_(dc) {}
  void Fill(uint32_t color) override { painter_.FillColors({color}, {}); }
  bool Draw(UiStringView image) override { return painter_.PaintImageStep(dc_, image); }

 private:
  ExtendedPainter& painter_;
  platform::DeviceContext& dc_;
};

template <typename T, bool Flag>
class ListElementExtension : public SkiaControl<T, Flag> {
 public:
  void PaintItemBackground(platform::DeviceContext& dc) override {
    IListOwnerUI* owner = this->GetOwner();
    if (!owner) return;
    ExtendedPainter painter = this->Painter();
    if (!painter.Canvas()) {
      T::PaintItemBackground(dc);
      return;
    }
    // With clipchild the control's scope is open already.
    const bool own_scope = !this->Extension().clip_children;
    if (own_scope) painter.BeginShapeClip();
    CanvasRowBackground canvas(painter, dc);
    PaintRowBackground(dc, *this, this->Look(), owner->GetItemSettings(), canvas);
    if (own_scope) painter.EndShapeClip();
  }
};
