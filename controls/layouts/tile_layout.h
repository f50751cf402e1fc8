#pragma once
// A container that places its children in a grid of equal cells, row by row, each row as
// high as its tallest member.

#include "controls/container.h"

class CTileLayoutUI : public CContainerUI {
 public:
  UiString GetClassText() const override { return u"TileLayoutUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;

  platform::Size GetItemSize() const { return ScalePair(item_size_); }
  void SetItemSize(platform::Size size);
  // The count last used: an item width recomputes it at every layout.
  int32_t GetColumns() const { return columns_; }
  // Ignored unless positive.
  void SetColumns(int32_t columns);

 private:
  // The height of the row that starts at child `first`, the k-th placed child.
  int64_t MeasureRow(int first, int64_t placed, int64_t cell_width) const;

  platform::Size item_size_;
  int32_t columns_ = 1;
};
