#pragma once
// CListUI: a vertical layout with a header row that defines the columns and a body that
// holds the rows, and one set of row painting settings that every row reads. Header items
// and rows given to the list are routed to the header and the body; the list's scrolling is
// the body's. CListBodyUI: the body, a column of rows as wide as the header at least.

#include <optional>
#include <vector>

#include "controls/layouts/linear_layout.h"
#include "controls/lists/list_header.h"
#include "controls/lists/list_item.h"
#include "controls/lists/list_owner.h"

class CListUI;

class CListBodyUI : public CVerticalLayoutUI {
 public:
  explicit CListBodyUI(CListUI& owner) : owner_(owner) {}

  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  // Horizontal scrolling also moves the header items and the list's columns.
  void SetScrollPos(platform::Size position, bool notify = true) override;

  // Whether the rows were last placed with these columns (CListUI::ColumnPlaces); forgotten
  // before the list lays out its children, so that a body left out is placed afterwards.
  bool PlacedWith(const std::vector<platform::Rect>& columns) const { return placed_with_ == columns; }
  void ForgetPlacement() { placed_with_.reset(); }

 protected:
  // Rows lying one under the other are found by their place, so that rows outside the
  // picture cost nothing to paint.
  std::span<CControlUI* const> ChildrenMeeting(const platform::Rect& rect) const override;

 private:
  // The placement itself; SetPosition notes what it starts from.
  void PlaceRows(const platform::Rect& rect, bool invalidate);
  // The rows' extent in grid rows when fixed-width container rows flow into a grid.
  int64_t GridHeight(int64_t inner_width) const;
  // Whether every row's paint extent starts and ends no higher than the one before.
  bool RowsInOrder() const;

  CListUI& owner_;
  bool rows_in_order_ = false;
  // The columns the outermost placement of the rows started with; a placement nested in it
  // (a scroll bar shown or hidden) sees the same ones.
  std::optional<std::vector<platform::Rect>> placed_with_;
  int placing_ = 0;
};

class CListUI : public CVerticalLayoutUI, public IListUI {
 public:
  CListUI();

  UiString GetClassText() const override { return u"ListUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;

  // The child list is the body's rows; header items and headers are routed to the header.
  CControlUI* GetItemAt(int index) const override;
  int GetItemIndex(CControlUI* control) const override;
  bool SetItemIndex(CControlUI* control, int index) override;
  int GetCount() const override;
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  // Spacing and scrolling are the body's.
  int32_t GetChildPadding() const override;
  void SetChildPadding(int32_t padding) override;
  void EnableScrollBars(bool vertical, bool horizontal) override;
  CScrollBarUI* GetVerticalScrollBar() const override;
  CScrollBarUI* GetHorizontalScrollBar() const override;
  platform::Size GetScrollPos() const override;
  platform::Size GetScrollRange() const override;
  void SetScrollPos(platform::Size position, bool notify = true) override;

  // IListOwnerUI
  int GetListKind() const override { return kList; }
  ListItemSettings& GetItemSettings() override { return settings_; }
  // The first row of the selection, −1 when none.
  int GetCurrentSelection() const override { return selection_.empty() ? -1 : selection_.front(); }
  bool SelectItem(int index, bool take_focus = false) override;
  bool SelectItemMulti(int index, bool take_focus = false) override;
  bool UnselectItem(int index, bool others = false) override;
  // IListUI
  void SelectAll() override;
  void UnselectAll() override;
  CListHeaderUI* GetHeader() const override { return header_; }
  CListBodyUI* GetBody() const override { return body_; }
  IListTextProvider* GetTextProvider() const override { return text_provider_; }
  void SetTextProvider(IListTextProvider* provider) override { text_provider_ = provider; }
  bool ExpandItem(int index, bool expand = true) override;
  int GetExpandedItem() const override { return expanded_; }
  void SetMultiSelect(bool multi) override;
  bool IsMultiSelect() const override { return multi_select_; }
  int GetSelectionCount() const override { return static_cast<int>(selection_.size()); }
  int GetNextSelected(int after) const override;

  bool IsFixedScrollBar() const { return fixed_scroll_bar_; }
  bool IsScrollSelect() const { return scroll_select_; }
  bool IsRightButtonSelect() const { return right_button_select_; }
  // Scrolls the body so that the current selection's row shows.
  void EnsureVisible(int index);
  // What rows read of the list when they are placed, besides the body's rectangle: the
  // header items' places and the columns.
  std::vector<platform::Rect> ColumnPlaces() const;

 protected:
  // A row of the body as a list item; none when it is not one.
  IListItemUI* RowAt(int index) const;
  // Rows from index on get their place in the body as their index.
  void RenumberFrom(int index);
  // The number of header items, up to the most columns the settings hold.
  void UpdateColumnCount();

 private:
  // A header given to the list replaces the automatic one while that is empty.
  void AdoptHeader(CControlUI* header);
  // Column rectangles from the header items, laying a hidden header out across the list.
  void TakeColumns(const platform::Rect& rect);
  bool IsSelectedIndex(int index) const;

  CListHeaderUI* header_;
  CListBodyUI* body_;
  ListItemSettings settings_;
  std::vector<int> selection_;
  int current_selection_ = -1;
  int range_anchor_ = -1;
  int expanded_ = -1;
  bool multi_select_ = false;
  bool scroll_select_ = false;
  bool fixed_scroll_bar_ = false;
  bool right_button_select_ = false;
  IListTextProvider* text_provider_ = nullptr;
};
