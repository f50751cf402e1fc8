/*
 * Lays children out in a grid of equal-width cells. The cell width is the client width plus any
 * horizontal scroll range, divided by the column count, and an item width recomputes that count at
 * each layout. Visible non-float children fill the cells left to right. At the first cell of each
 * row, MeasureRow gives the row's height, and each child is then centred in its cell. The running
 * bottom of the children becomes the vertical scroll extent.
 */
#include "controls/layouts/tile_layout.h"

#include <algorithm>

#include "controls/size_clamp.h"
#include "platform/system/number_text.h"

using platform::Saturate;

namespace {

// The height the tile layout offers a child when measuring a row: no limit in practice.
constexpr int32_t kUnboundedHeight = 9999;

// With 3 columns, given the count placed so far, 0, 3 and 6 start rows; given the count after
// placing, 3 and 6 end them.
bool EndsRow(int64_t count, int64_t columns) { return count % columns == 0; }

}  // namespace

void* CTileLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"TileLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CTileLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"itemsize")) {
    const auto v = platform::ReadIntList<2>(value);
    SetItemSize({v[0], v[1]});
  } else if (platform::EqualsIgnoreCase(name, u"columns")) {
    SetColumns(platform::ReadInt(value));
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CTileLayoutUI::SetItemSize(platform::Size size) {
  if (size == item_size_) return;
  item_size_ = size;
  RequestUpdate();
}

void CTileLayoutUI::SetColumns(int32_t columns) {
  // Together with the count of at least 1 set at layout, this keeps columns_ positive, so the
  // divisions by it never see zero.
  if (columns <= 0) return;
  columns_ = columns;
  RequestUpdate();
}

// Every child of the row offers the row's first child's bounds; the row is as high as the
// tallest child plus its vertical padding. The first and last cell of a row lose half a gap
// on their inner side only.
int64_t CTileLayoutUI::MeasureRow(int first, int64_t placed, int64_t cell_width) const {
  const CControlUI* lead = items_[static_cast<size_t>(first)];
  const int64_t gap = StoredChildPadding();
  int64_t row_height = 0;
  int64_t m = placed;
  for (size_t j = static_cast<size_t>(first); j < items_.size(); ++j) {
    CControlUI* child = items_[j];
    if (!child->IsVisible() || child->IsFloat()) continue;
    const platform::Rect p = child->GetPadding();
    // Example: cell 100, no padding, gap 10 and 3 columns: the cells offer 95, 90 and 95.
    const bool outer_cell = m == placed || EndsRow(m + 1, columns_);
    int64_t available = cell_width - p.left - p.right - (outer_cell ? gap / 2 : gap);
    available = ClampSize(available, lead->GetMinWidth(), lead->GetMaxWidth());
    const platform::Size measured = child->MeasureSize({Saturate(available), kUnboundedHeight});
    const int64_t height = ClampSize(measured.cy, lead->GetMinHeight(), lead->GetMaxHeight());
    row_height = std::max(row_height, height + p.top + p.bottom);
    // Hidden and float children do not count toward the row.
    if (EndsRow(++m, columns_)) break;
  }
  return row_height;
}

void CTileLayoutUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  if (items_.empty()) {
    UpdateScrollBars(item_.Deflate(GetInset()), 0, 0);
    return;
  }
  const platform::Rect rc = ClientRect();
  const int64_t width = int64_t{rc.right} - rc.left;
  const int32_t item_width = GetItemSize().cx;
  // Example: width 350 with items 100 wide gives 3 columns; width 50 still gives 1.
  if (item_width >= 1) columns_ = Saturate(std::max<int64_t>(1, width / item_width));
  const int64_t columns = columns_;
  const CScrollBarUI* hbar = IsHorizontalBarShown() ? GetHorizontalScrollBar() : nullptr;
  const CScrollBarUI* vbar = IsVerticalBarShown() ? GetVerticalScrollBar() : nullptr;
  // Example: width 300 plus a scroll range of 60 over 3 columns gives cells 120 wide.
  const int64_t cell_width = (width + (hbar ? hbar->GetScrollRange() : 0)) / columns;
  const int64_t gap = StoredChildPadding();
  const int64_t half_gap = gap / 2;

  const int64_t x0 = int64_t{rc.left} - (hbar ? hbar->GetScrollPos() : 0);
  int64_t x = x0;
  int64_t y = int64_t{rc.top} - (vbar ? vbar->GetScrollPos() : 0);
  int64_t row_height = 0, placed = 0, needed_height = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* child = items_[static_cast<size_t>(i)];
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      continue;
    }
    if (EndsRow(placed, columns)) row_height = MeasureRow(i, placed, cell_width);

    const platform::Rect p = child->GetPadding();
    int64_t left = x + p.left + half_gap;
    int64_t right = x + cell_width - half_gap - p.right;
    // Example: with x0 at 0, cell 100 and gap 10, the cells span 0–95, 105–195 and 205–300, so the
    // outer edges lose no gap.
    if (EndsRow(placed, columns)) left -= half_gap;
    if (EndsRow(++placed, columns)) right += half_gap;
    // The row height already takes in the padding, so nothing is held back at the bottom.
    const int64_t top = y + p.top, bottom = y + row_height;

    const platform::Size measured = child->MeasureSize({Saturate(right - left), Saturate(bottom - top)});
    int64_t w = measured.cx == 0 ? right - left : measured.cx;
    int64_t h = measured.cy == 0 ? bottom - top : measured.cy;
    w = ClampSize(w, child->GetMinWidth(), child->GetMaxWidth());
    h = ClampSize(h, child->GetMinHeight(), child->GetMaxHeight());
    // Centred in the cell: in a cell from 0 to 95, a 55-wide child starts at 20.
    const int64_t child_left = (left + right - w) / 2, child_top = (top + bottom - h) / 2;
    child->SetPosition(platform::Rect::FromWide(child_left, child_top, child_left + w, child_top + h), true);

    if (EndsRow(placed, columns)) {
      x = x0;
      y += gap + row_height;
      row_height = 0;
    } else {
      x += cell_width;
    }
    // Measured from the content's top, with the scroll offset undone, so the extent does not
    // change as the view scrolls.
    needed_height = bottom - rc.top + (vbar ? vbar->GetScrollPos() : 0);
  }
  UpdateScrollBars(rc, 0, Saturate(needed_height));
}
