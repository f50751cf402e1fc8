/*
 * Extended list classes. CListExUI sends any control that answers the ListContainerHeaderItem
 * interface to its header and recounts the columns; every other control goes to CListUI. The
 * container header item places itself as a plain control and then lines up its children.
 */
#include "controls/lists/list_ex.h"

namespace {

bool IsContainerHeaderItem(CControlUI* control) {
  return control && control->AsInterface(u"ListContainerHeaderItem") != nullptr;
}

}  // namespace

// --- CListExUI ---

void* CListExUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListEx")) return this;
  return CListUI::AsInterface(name);
}

bool CListExUI::Add(CControlUI* control) {
  if (!IsContainerHeaderItem(control)) return CListUI::Add(control);
  const bool added = GetHeader()->Add(control);
  // The settings' column count follows the header, so the rows paint the new column too.
  UpdateColumnCount();
  return added;
}

bool CListExUI::AddAt(CControlUI* control, int index) {
  if (!IsContainerHeaderItem(control)) return CListUI::AddAt(control, index);
  const bool added = GetHeader()->AddAt(control, index);
  UpdateColumnCount();
  return added;
}

// --- CListContainerHeaderItemUI ---

void* CListContainerHeaderItemUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListContainerHeaderItem")) return this;
  return CListHeaderItemUI::AsInterface(name);
}

void CListContainerHeaderItemUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  // This skips the header item's and the container's own placement of children.
  CControlUI::SetPosition(rect, invalidate);
  LayOutInLine(false);
}

// --- CListTextExtElementUI ---

void* CListTextExtElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListTextExElement")) return this;
  return CListTextElementUI::AsInterface(name);
}
