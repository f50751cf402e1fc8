/*
 * Builds a list out of a header and a body, both added as parts: rows answering to the ListItem
 * interface go to the body, header items go to the header, and anything else goes to the list
 * itself. The body stacks its rows vertically, sizes the scroll bars, and records whether the rows
 * are in paint order so that ChildrenMeeting can use binary search. The list keeps its selected,
 * current, expanded and anchor indices in step with row positions as rows come and go. Its
 * SetPosition lays itself out, copies the header's column rectangles into the item settings, and
 * places the body again only when those columns differ from the ones it last placed with.
 */
#include "controls/lists/list.h"

#include <algorithm>
#include <cstdint>

#include "controls/lists/list_item.h"
#include "controls/size_clamp.h"
#include "platform/system/number_text.h"
#include "platform/system/work_counter.h"

namespace {

using platform::Rect;

// Null for a null control or for one that does not answer to ListItem.
IListItemUI* AsRow(CControlUI* control) {
  return control ? static_cast<IListItemUI*>(control->AsInterface(u"ListItem")) : nullptr;
}

struct BarState {
  bool shown = false;
  int64_t range = 0;
  int64_t position = 0;
};

// An absent or hidden bar counts as not shown, with zero range and position.
BarState StateOf(const CScrollBarUI* bar) {
  if (!bar || !bar->IsVisible()) return {};
  return {true, bar->GetScrollRange(), bar->GetScrollPos()};
}

}  // namespace

// --- CListBodyUI ---

int64_t CListBodyUI::GridHeight(int64_t inner_width) const {
  // −1 means the caller keeps its own height; the grid applies only to the kList kind with a first
  // row whose fixed width fits at least once.
  if (owner_.GetListKind() != IListOwnerUI::kList || items_.empty()) return -1;
  const CControlUI* first = items_.front();
  const int64_t w = first->GetFixedWidth();
  if (w <= 0 || inner_width / w <= 0) return -1;
  const int64_t per_row = inner_width / w;
  // Every row is sized like the first: inner width 350, fixed width 100 and height 40 give 3 per
  // row, so 7 rows take (6 / 3 + 1) × 40 = 120.
  return int64_t{first->GetFixedHeight()} * ((static_cast<int64_t>(items_.size()) - 1) / per_row + 1);
}

// Rows one under the other, each as wide as the body and at least as wide as the header;
// rows measuring no height share what the others leave.
void CListBodyUI::SetPosition(const Rect& rect, bool invalidate) {
  // Only the outermost of nested calls records the column places the rows are laid out against.
  if (placing_ == 0) placed_with_ = owner_.ColumnPlaces();
  ++placing_;
  PlaceRows(rect, invalidate);
  --placing_;
}

void CListBodyUI::PlaceRows(const Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  CScrollBarUI* vbar = CContainerUI::GetVerticalScrollBar();
  CScrollBarUI* hbar = CContainerUI::GetHorizontalScrollBar();
  const Rect deflated = item_.Deflate(GetInset());
  int64_t left = deflated.left, top = deflated.top, right = deflated.right, bottom = deflated.bottom;
  // A list with a fixed bar reserves the bar's width even while the bar is hidden.
  if (vbar && (owner_.IsFixedScrollBar() || vbar->IsVisible())) right -= vbar->GetFixedWidth();
  const BarState h = StateOf(hbar), v = StateOf(vbar);
  if (h.shown) bottom -= hbar->GetFixedHeight();
  const int64_t avail_height = bottom - top;
  // Rows may be as wide as the horizontal scroll range allows, not just the visible width.
  const int64_t avail_width = right - left + (h.shown ? h.range : 0);
  const int64_t gap = GetChildPadding();

  int64_t fixed = 0, widest = 0;
  int adjustable = 0, counted = 0;
  const platform::Size offered{platform::Saturate(avail_width), platform::Saturate(avail_height)};
  for (CControlUI* row : items_) {
    if (!row->IsVisible() || row->IsFloat()) continue;
    const platform::Size size = row->MeasureSize(offered);
    int64_t height = size.cy;
    // A zero measured height marks the row as one that shares the leftover height; such a row adds
    // only its padding to fixed.
    if (height == 0) {
      ++adjustable;
    } else {
      height = ClampSize(height, row->GetMinHeight(), row->GetMaxHeight());
    }
    const Rect p = row->GetPadding();
    fixed += int64_t{p.top} + height + p.bottom;
    widest = std::max(widest, ClampSize(std::max<int64_t>(size.cx, 0), row->GetMinWidth(), row->GetMaxWidth()));
    ++counted;
  }
  fixed += int64_t{counted - 1} * gap;

  CListHeaderUI* header = owner_.GetHeader();
  if (header && header->CContainerUI::GetCount() > 0) {
    // When the header has items, its measured width replaces the rows' widest, even when it is
    // narrower.
    widest = std::max<int64_t>(0, header->MeasureSize({platform::Saturate(right - left), offered.cy}).cx);
    if (h.shown) {
      const Rect& at = header->GetItemRect();
      // The header moves left by the scroll position and keeps its right edge.
      header->SetPosition(Rect::FromWide(left - h.position, at.top, at.right, at.bottom), true);
    }
  }
  // Example: 300 available, 180 fixed and 2 sharing rows give each row 60.
  const int64_t share = adjustable > 0 ? std::max<int64_t>(0, (avail_height - fixed) / adjustable) : 0;

  int64_t y = top - (v.shown ? v.position : 0);
  const int64_t x = left - (h.shown ? h.position : 0);
  const int64_t stored_gap = StoredChildPadding();
  int64_t remaining = avail_height, needed = 0;
  int adjusted = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    CControlUI* row = items_[i];
    if (row->IsFloat()) {
      PlaceFloatChild(static_cast<int>(i));
      continue;
    }
    if (!row->IsVisible()) continue;
    const Rect p = row->GetPadding();
    const int64_t room = remaining - p.top;
    int64_t height = row->MeasureSize({offered.cx, platform::Saturate(room)}).cy;
    if (height == 0) {
      ++adjusted;
      // The last sharing row takes what is left of the room after its bottom padding and what
      // fixed still counts, rather than the equal share.
      height = adjusted == adjustable ? std::max<int64_t>(0, room - p.bottom - fixed) : share;
      height = ClampSize(height, row->GetMinHeight(), row->GetMaxHeight());
    } else {
      height = ClampSize(height, row->GetMinHeight(), row->GetMaxHeight());
      // Each measured row leaves fixed once it is placed, so fixed keeps the measured heights
      // still to come, plus paddings and gaps.
      fixed -= height;
    }
    const int64_t width =
        ClampSize(std::max(avail_width - p.left - p.right, widest), row->GetMinWidth(), row->GetMaxWidth());
    // The row's rectangle takes in its bottom padding.
    row->SetPosition(Rect::FromWide(x + p.left, y + p.top, x + p.left + width, y + p.top + height + p.bottom), true);
    y += p.top + height + p.bottom + stored_gap;
    needed += p.top + height + p.bottom;
    remaining = room - (p.bottom + height + gap);
  }
  needed += int64_t{counted - 1} * gap;

  if (hbar) {
    // A bar that appears starts at position 0 and takes its height off the rows' area; one that
    // disappears gives that height back.
    if (right - left < widest) {
      if (!hbar->IsVisible()) {
        hbar->SetVisible(true);
        hbar->SetScrollRange(widest - (right - left));
        hbar->SetScrollPos(0);
        bottom -= hbar->GetFixedHeight();
      } else {
        hbar->SetScrollRange(widest - (right - left));
      }
    } else if (hbar->IsVisible()) {
      hbar->SetVisible(false);
      hbar->SetScrollRange(0);
      hbar->SetScrollPos(0);
      bottom += hbar->GetFixedHeight();
    }
  }
  const int64_t grid = GridHeight(right - left);
  // A grid height replaces the stacked height as the vertical extent.
  if (grid >= 0) needed = grid;
  UpdateScrollBars(Rect::FromWide(left, top, right, bottom), platform::Saturate(widest), platform::Saturate(needed));
  // ChildrenMeeting relies on this, so it is worked out again after every placement.
  rows_in_order_ = RowsInOrder();
}

bool CListBodyUI::RowsInOrder() const {
  // Starting at the lowest value lets the first row pass.
  Rect previous{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
  for (const CControlUI* row : items_) {
    platform::WorkCounter::Add(platform::WorkKind::kListRowOrderCheck);
    // Any float row turns off the ordered lookup.
    if (row->IsFloat()) return false;
    const Rect extent = row->GetPaintExtent();
    if (extent.top < previous.top || extent.bottom < previous.bottom) return false;
    previous = extent;
  }
  return true;
}

std::span<CControlUI* const> CListBodyUI::ChildrenMeeting(const Rect& rect) const {
  if (!rows_in_order_) return CVerticalLayoutUI::ChildrenMeeting(rect);
  // Valid only while the rows are ordered by both edges. Example: rows at 0–20, 20–40 and 40–60
  // against a rect from 25 to 45 give the second and third rows.
  const auto first = std::partition_point(items_.begin(), items_.end(),
                                          [&rect](const CControlUI* row) { return row->GetPaintExtent().bottom <= rect.top; });
  const auto last = std::partition_point(first, items_.end(),
                                         [&rect](const CControlUI* row) { return row->GetPaintExtent().top < rect.bottom; });
  return {first, last};
}

void CListBodyUI::SetScrollPos(platform::Size position, bool notify) {
  const platform::Size before = CContainerUI::GetScrollPos();
  CContainerUI::SetScrollPos(position, notify);
  const platform::Size after = CContainerUI::GetScrollPos();
  // Nothing moved, so the order is as known: selecting many rows scrolls to each in turn.
  if (after == before) return;
  // Hidden rows stay where they were while the others move.
  rows_in_order_ = RowsInOrder();
  // Only a horizontal move shifts the header: each visible non-float header item moves by −dx
  // without repainting itself, its rectangle becomes its column in the settings, and the header
  // then repaints once.
  const int64_t dx = int64_t{after.cx} - before.cx;
  CListHeaderUI* header = owner_.GetHeader();
  if (dx == 0 || !header) return;
  ListItemSettings& settings = owner_.GetItemSettings();
  settings.column_count = std::min(header->CContainerUI::GetCount(), ListItemSettings::kMaxColumns);
  for (int i = 0; i < settings.column_count; ++i) {
    CControlUI* item = header->CContainerUI::GetItemAt(i);
    if (!item->IsVisible() || item->IsFloat()) continue;
    item->SetPosition(item->GetItemRect().Offset(-dx, 0), false);
    settings.columns[static_cast<size_t>(i)] = item->GetItemRect();
  }
  header->Invalidate();
}

// --- CListUI: building ---

CListUI::CListUI() : header_(new CListHeaderUI), body_(new CListBodyUI(*this)) {
  // The header and body are the list's first two children.
  header_->MarkAsPart();
  body_->MarkAsPart();
  CContainerUI::Add(header_);
  CContainerUI::Add(body_);
}

void* CListUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"List")) return this;
  if (platform::EqualsIgnoreCase(name, u"IList")) return static_cast<IListUI*>(this);
  if (platform::EqualsIgnoreCase(name, u"IListOwner")) return static_cast<IListOwnerUI*>(this);
  return CVerticalLayoutUI::AsInterface(name);
}

void CListUI::UpdateColumnCount() {
  settings_.column_count = std::min(header_->CContainerUI::GetCount(), ListItemSettings::kMaxColumns);
}

void CListUI::AdoptHeader(CControlUI* header) {
  // The list's header is swapped only while it has no items; otherwise the new header is still
  // inserted, but header_ stays as it was.
  if (header_->CContainerUI::GetCount() == 0 && header != header_) {
    CContainerUI::Remove(header_);
    header_ = static_cast<CListHeaderUI*>(header->AsInterface(u"ListHeader"));
  }
  UpdateColumnCount();
}

bool CListUI::Add(CControlUI* control) {
  if (!control) return false;
  if (control->AsInterface(u"ListHeader")) {
    AdoptHeader(control);
    return CContainerUI::AddAt(control, 0);
  }
  // Matched by substring, so any class text that contains it counts.
  if (control->GetClassText().find(u"ListHeaderItemUI") != UiString::npos) {
    const bool added = header_->Add(control);
    UpdateColumnCount();
    return added;
  }
  if (IListItemUI* row = AsRow(control)) {
    row->SetOwner(this);
    // GetCount counts body rows only, so the new row gets the index it will have at the end.
    row->SetIndex(GetCount());
    return body_->Add(control);
  }
  return CContainerUI::Add(control);
}

bool CListUI::AddAt(CControlUI* control, int index) {
  if (!control) return false;
  if (control->AsInterface(u"ListHeader")) {
    AdoptHeader(control);
    return CContainerUI::AddAt(control, 0);
  }
  if (control->GetClassText().find(u"ListHeaderItemUI") != UiString::npos) {
    const bool added = header_->AddAt(control, index);
    UpdateColumnCount();
    return added;
  }
  IListItemUI* row = AsRow(control);
  if (!row) return CContainerUI::AddAt(control, index);
  if (!body_->AddAt(control, index)) return false;
  row->SetOwner(this);
  // Rows from the insertion point are renumbered, and stored indices shift with them: a selection
  // of {2, 5} with an insert at 3 becomes {2, 6}.
  RenumberFrom(index);
  for (int& selected : selection_) {
    if (selected >= index) ++selected;
  }
  if (current_selection_ >= index) ++current_selection_;
  return true;
}

void CListUI::RenumberFrom(int index) {
  // A negative start is taken as 0.
  for (int i = std::max(index, 0); i < GetCount(); ++i) {
    if (IListItemUI* row = RowAt(i)) row->SetIndex(i);
  }
}

// The list's item calls see only the body's rows, never the header or the list's own children.
CControlUI* CListUI::GetItemAt(int index) const { return body_->GetItemAt(index); }
int CListUI::GetItemIndex(CControlUI* control) const { return body_->GetItemIndex(control); }
int CListUI::GetCount() const { return body_->GetCount(); }

bool CListUI::SetItemIndex(CControlUI* control, int index) {
  const int old = GetItemIndex(control);
  if (old < 0 || !body_->SetItemIndex(control, index)) return false;
  // Both the old and the new place lie at or after the lower of the two, which covers every row
  // that moved.
  RenumberFrom(std::min(old, index));
  return true;
}

bool CListUI::Remove(CControlUI* control) {
  const int index = GetItemIndex(control);
  if (index < 0) return false;
  // Indices after the removed row drop by one: with expanded_ at 4, removing row 2 leaves it at 3.
  std::erase(selection_, index);
  for (int& selected : selection_) {
    if (selected > index) --selected;
  }
  if (current_selection_ == index) current_selection_ = -1;
  if (current_selection_ > index) --current_selection_;
  if (expanded_ == index) expanded_ = -1;
  if (expanded_ > index) --expanded_;
  if (!body_->Remove(control)) return false;
  RenumberFrom(index);
  return true;
}

bool CListUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CListUI::RemoveAll() {
  selection_.clear();
  current_selection_ = expanded_ = range_anchor_ = -1;
  body_->RemoveAll();
}

IListItemUI* CListUI::RowAt(int index) const { return AsRow(GetItemAt(index)); }

// --- Attributes ---

void CListUI::SetAttribute(UiStringView name, UiStringView value) {
  // The first group of names matches in any case.
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"header") {
    header_->SetVisible(!platform::EqualsIgnoreCase(value, u"hidden"));
  } else if (lower == u"headerbkimage") {
    header_->SetBkImage(value);
  } else if (lower == u"scrollselect") {
    scroll_select_ = platform::ReadBool(value);
  } else if (lower == u"fixedscrollbar") {
    fixed_scroll_bar_ = platform::ReadBool(value);
    RequestUpdate();
  } else if (ApplyListItemAttribute(settings_, name, value)) {
    Invalidate();
  } else if (name == u"multiselect") {  // these two match with case, value alike
    SetMultiSelect(value == u"true");
  } else if (name == u"itemrselected") {
    right_button_select_ = value == u"true";
  } else {
    CVerticalLayoutUI::SetAttribute(name, value);
  }
}

// --- Body forwarding ---

int32_t CListUI::GetChildPadding() const { return body_->GetChildPadding(); }
// Padding, scroll bars and scrolling act on the body, where the rows are.
void CListUI::SetChildPadding(int32_t padding) { body_->SetChildPadding(padding); }
void CListUI::EnableScrollBars(bool vertical, bool horizontal) { body_->EnableScrollBars(vertical, horizontal); }
CScrollBarUI* CListUI::GetVerticalScrollBar() const { return body_->GetVerticalScrollBar(); }
CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return body_->GetHorizontalScrollBar(); }
platform::Size CListUI::GetScrollPos() const { return body_->GetScrollPos(); }
platform::Size CListUI::GetScrollRange() const { return body_->GetScrollRange(); }
void CListUI::SetScrollPos(platform::Size position, bool notify) { body_->SetScrollPos(position, notify); }

// --- Layout ---

void CListUI::TakeColumns(const Rect& rect) {
  const bool hidden = !header_->IsVisible();
  const auto show_items = [this](bool shown) {
    for (int i = 0; i < header_->CContainerUI::GetCount(); ++i) header_->CContainerUI::GetItemAt(i)->SetParentVisible(shown);
  };
  // A hidden header still gives the columns, laid out across the list with no height.
  if (hidden) {
    // The items are made visible first so the header lays them out; they are hidden again once
    // their rectangles have been read.
    show_items(true);
    header_->SetPosition({rect.left, 0, rect.right, 0}, true);
  }
  for (int i = 0; i < settings_.column_count; ++i) {
    const CControlUI* item = header_->CContainerUI::GetItemAt(i);
    // Hidden and float header items keep whatever column rectangle was stored before.
    if (item->IsVisible() && !item->IsFloat()) settings_.columns[static_cast<size_t>(i)] = item->GetItemRect();
  }
  if (hidden) show_items(false);
}

void CListUI::SetPosition(const Rect& rect, bool invalidate) {
  const CScrollBarUI* bar = GetVerticalScrollBar();
  // Taken before layout, to see whether the body's layout changes the bar's width.
  const int32_t bar_width = bar ? bar->GetItemRect().Width() : 0;
  body_->ForgetPlacement();
  CVerticalLayoutUI::SetPosition(rect, invalidate);
  // A scaling header takes the bar's width off; when the body has just placed its bar, the
  // header is laid out again, as a live window's next pass would.
  if (header_->IsScaleHeader() && header_->IsVisible() && bar && bar->GetItemRect().Width() != bar_width) {
    header_->SetPosition(header_->GetItemRect(), invalidate);
  }
  UpdateColumnCount();
  TakeColumns(rect);
  // The rows see the new columns; placing them again with the columns they have seen would
  // change nothing, and each list nested in a row would double the work of the next.
  if (!body_->PlacedWith(ColumnPlaces())) body_->SetPosition(body_->GetItemRect(), true);
}

// Holds the header item rectangles, then the stored columns, then one rectangle carrying the
// column count, so a change in any of them makes two results differ.
std::vector<Rect> CListUI::ColumnPlaces() const {
  std::vector<Rect> places;
  const int items = header_->CContainerUI::GetCount();
  places.reserve(static_cast<size_t>(items + settings_.column_count) + 1);
  for (int i = 0; i < items; ++i) places.push_back(header_->CContainerUI::GetItemAt(i)->GetItemRect());
  places.insert(places.end(), settings_.columns.begin(), settings_.columns.begin() + settings_.column_count);
  places.push_back({settings_.column_count, 0, 0, 0});
  return places;
}

// --- Selection ---

bool CListUI::IsSelectedIndex(int index) const {
  return std::find(selection_.begin(), selection_.end(), index) != selection_.end();
}

bool CListUI::SelectItem(int index, bool) {
  // Single selection drops the range anchor and asks every other selected row to unselect, then
  // selects this one; the second argument is unused.
  range_anchor_ = -1;
  UnselectItem(index, true);
  if (index < 0) return false;
  // An already selected row returns true without scrolling to it.
  if (IsSelectedIndex(index)) return true;
  IListItemUI* row = RowAt(index);
  if (!row || !row->Select(true)) return false;
  current_selection_ = index;
  // A row selecting itself has come back here already and is listed.
  if (!IsSelectedIndex(index)) selection_.push_back(index);
  EnsureVisible(index);
  return true;
}

bool CListUI::SelectItemMulti(int index, bool take_focus) {
  // Without multi-select this is a single selection; a negative index clears all and returns
  // false.
  if (!multi_select_) return SelectItem(index, take_focus);
  if (index < 0) {
    UnselectAll();
    return false;
  }
  IListItemUI* row = RowAt(index);
  if (!row || !row->SelectMulti(true)) return false;
  // The row becomes both the current row and the anchor for range selection.
  current_selection_ = range_anchor_ = index;
  if (!IsSelectedIndex(index)) selection_.push_back(index);
  EnsureVisible(index);
  return true;
}

bool CListUI::UnselectItem(int index, bool others) {
  if (others) {
    // Walking backward keeps erase from skipping the next entry; disabled rows and rows that
    // refuse stay selected.
    for (size_t i = selection_.size(); i-- > 0;) {
      const int selected = selection_[i];
      if (selected == index) continue;
      IListItemUI* row = RowAt(selected);
      if (!row || !GetItemAt(selected)->IsEnabled() || !row->SelectMulti(false)) continue;
      selection_.erase(selection_.begin() + static_cast<std::ptrdiff_t>(i));
      if (current_selection_ == selected) current_selection_ = -1;
    }
    return true;
  }
  if (index < 0 || !IsSelectedIndex(index)) return false;
  IListItemUI* row = RowAt(index);
  if (!row || !GetItemAt(index)->IsEnabled() || !row->SelectMulti(false)) return false;
  std::erase(selection_, index);
  if (current_selection_ == index) current_selection_ = -1;
  return true;
}

void CListUI::SelectAll() {
  UnselectAll();
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* control = GetItemAt(i);
    IListItemUI* row = AsRow(control);
    if (!row || !control->IsVisible() || !control->IsEnabled() || !row->SelectMulti(true)) continue;
    selection_.push_back(i);
  }
  // The selection fills in ascending order, so the current row becomes the lowest selected one.
  current_selection_ = selection_.empty() ? -1 : selection_.front();
}

void CListUI::UnselectAll() {
  for (int index : selection_) {
    // Unlike UnselectItem, this asks disabled rows too and clears the list whatever they answer.
    if (IListItemUI* row = RowAt(index)) row->SelectMulti(false);
  }
  selection_.clear();
  current_selection_ = -1;
}

void CListUI::SetMultiSelect(bool multi) {
  multi_select_ = multi;
  if (!multi) UnselectAll();
}

// Follows the order in which indices were selected, not row order: with a selection of {5, 2},
// after 5 comes 2, and after 2 comes −1.
int CListUI::GetNextSelected(int after) const {
  if (selection_.empty()) return -1;
  if (after < 0) return selection_.front();
  const auto found = std::find(selection_.begin(), selection_.end(), after);
  if (found == selection_.end() || found + 1 == selection_.end()) return -1;
  return *(found + 1);
}

bool CListUI::ExpandItem(int index, bool expand) {
  // Unless several rows may expand, the expanded row collapses first, even when this call only
  // collapses.
  if (expanded_ >= 0 && !settings_.multi_expanding) {
    if (IListItemUI* row = RowAt(expanded_)) row->Expand(false);
    expanded_ = -1;
  }
  if (!expand) return true;
  IListItemUI* row = RowAt(index);
  if (!row || !row->Expand(true)) return false;
  expanded_ = index;
  return true;
}

void CListUI::EnsureVisible(int index) {
  const CControlUI* row = GetItemAt(index);
  // Nothing scrolls while no row is current.
  if (current_selection_ < 0 || !row) return;
  Rect inner = body_->GetItemRect().Deflate(body_->GetInset());
  const CScrollBarUI* hbar = body_->GetHorizontalScrollBar();
  if (hbar && hbar->IsVisible()) inner.bottom = platform::Saturate(int64_t{inner.bottom} - hbar->GetFixedHeight());
  const Rect& r = row->GetItemRect();
  // Example: with a view from 0 to 200, a row at 180–230 scrolls the view down by 30; a row that
  // runs past both edges is aligned by its bottom.
  if (r.top >= inner.top && r.bottom < inner.bottom) return;
  int64_t dy = 0;
  if (r.top < inner.top) dy = int64_t{r.top} - inner.top;
  if (r.bottom > inner.bottom) dy = int64_t{r.bottom} - inner.bottom;
  const platform::Size position = body_->GetScrollPos();
  body_->SetScrollPos({position.cx, platform::Saturate(position.cy + dy)});
}
