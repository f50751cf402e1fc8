/*
 * A list row that holds other controls and lays them out as a row. Placement first moves the row
 * into its grid cell when it has a fixed width in a plain list, then gives each child the
 * horizontal extent of the matching visible header column. Painting draws the row background from
 * the owner's item settings before the container's own content. The row reads its owner's kind and
 * settings, so it needs an owner before it is placed or painted.
 */
#include "controls/lists/list_container_element.h"

#include "controls/control_state.h"
#include "controls/lists/list_header.h"

void* CListContainerElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListItem")) return static_cast<IListItemUI*>(this);
  if (platform::EqualsIgnoreCase(name, u"ListContainerElement")) return this;
  return CHorizontalLayoutUI::AsInterface(name);
}

void CListContainerElementUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"selected")) {
    Select(true);
  } else {
    CHorizontalLayoutUI::SetAttribute(name, value);
  }
}

void CListContainerElementUI::OnUnselected() {
  CControlUI* owner = GetOwnerControl();
  if (auto* list = owner ? static_cast<IListUI*>(owner->AsInterface(u"IList")) : nullptr) list->UnselectAll();
}

RowLook CListContainerElementUI::Look() const {
  return {GetIndex(), (GetRowState() & StateHot) != 0, IsSelected(), IsEnabled()};
}

// Example: a rect 300 wide, a fixed width of 100 and index 4 give three cells per row, so the
// column is 4 % 3 = 1, left is rect.left + 100, and the rect rises by (4 − 1) = 3 row heights. A
// rect narrower than one cell is kept as given.
platform::Rect CListContainerElementUI::GridCell(const platform::Rect& rect) const {
  const int64_t w = GetFixedWidth();
  if (GetOwner()->GetListKind() != IListOwnerUI::kList || w <= 0) return rect;
  const int64_t per_row = rect.Width() / w;
  if (per_row <= 0) return rect;
  const int64_t k = GetIndex();
  const int64_t left = rect.left + w * (k % per_row);
  const int64_t up = (k - k / per_row) * int64_t{rect.Height()};
  return platform::Rect::FromWide(left, int64_t{rect.top} - up, left + w, int64_t{rect.bottom} - up);
}

void CListContainerElementUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  if (!GetOwner()) return;
  CHorizontalLayoutUI::SetPosition(GridCell(rect), invalidate);
  AlignToColumns();
}

void CListContainerElementUI::AlignToColumns() {
  const int kind = GetOwner()->GetListKind();
  CControlUI* owner = GetOwnerControl();
  if (kind != IListOwnerUI::kList && kind != IListOwnerUI::kTree) return;
  auto* list = static_cast<IListUI*>(owner->AsInterface(u"IList"));
  if (!list || (kind == IListOwnerUI::kTree && !owner->AsInterface(u"List"))) return;
  CListHeaderUI* header = list->GetHeader();
  if (!header || !header->IsVisible()) return;
  const int columns = header->CContainerUI::GetCount();
  for (int i = 0; i < columns && i < CContainerUI::GetCount(); ++i) {
    const platform::Rect& column = header->CContainerUI::GetItemAt(i)->GetItemRect();
    // A header column with no horizontal extent has not been placed yet, so the child keeps its
    // own.
    if (column.left == 0 && column.right == 0) continue;
    CControlUI* child = items_[static_cast<size_t>(i)];
    const platform::Rect& place = child->GetItemRect();
    child->SetPosition({column.left, place.top, column.right, place.bottom}, false);
  }
}

void CListContainerElementUI::PaintItemBackground(platform::DeviceContext& dc) {
  if (!GetOwner()) return;
  GdiRowBackground gdi(dc, *this);
  PaintRowBackground(dc, *this, Look(), GetOwner()->GetItemSettings(), gdi);
}

bool CListContainerElementUI::PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  PaintItemBackground(dc);
  return CHorizontalLayoutUI::PaintContent(dc, dirty, stop);
}
