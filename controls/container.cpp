#include "controls/container.h"

#include <algorithm>

#include "paint/paint_manager.h"
#include "platform/number_text.h"

CContainerUI::~CContainerUI() {
  for (CControlUI* child : items_) DeleteIfOwned(child);
}

void* CContainerUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"IContainer")) return static_cast<IContainerUI*>(this);
  if (platform::EqualsIgnoreCase(name, u"Container")) return this;
  return CControlUI::AsInterface(name);
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  for (CControlUI* child : items_) child->SetManager(manager, this, init);
  CControlUI::SetManager(manager, parent, init);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
  const auto found = std::find(items_.begin(), items_.end(), control);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
  const int current = GetItemIndex(control);
  if (current < 0 || index < 0 || index >= GetCount()) return false;
  items_.erase(items_.begin() + current);
  items_.insert(items_.begin() + index, control);
  RequestUpdate();
  return true;
}

// A new child gets the container's manager (and is initialised) and its visibility.
void CContainerUI::Adopt(CControlUI* control) {
  if (manager_) control->SetManager(manager_, this, true);
  if (IsVisible()) {
    RequestUpdate();
  } else {
    control->SetParentVisible(false);
  }
}

bool CContainerUI::Add(CControlUI* control) {
  if (!control) return false;
  Adopt(control);
  items_.push_back(control);
  return true;
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
  if (!control || index < 0 || index > GetCount()) return false;
  Adopt(control);
  items_.insert(items_.begin() + index, control);
  return true;
}

void CContainerUI::DeleteIfOwned(CControlUI* control) {
  if (auto_destroy_) delete control;
}

bool CContainerUI::Remove(CControlUI* control) {
  const int index = GetItemIndex(control);
  if (index < 0) return false;
  RequestUpdate();
  items_.erase(items_.begin() + index);
  DeleteIfOwned(control);
  return true;
}

bool CContainerUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CContainerUI::RemoveAll() {
  for (CControlUI* child : items_) DeleteIfOwned(child);
  items_.clear();
  RequestUpdate();
}

platform::Rect CContainerUI::GetInset() const { return ScaleRect(inset_); }

void CContainerUI::SetInset(const platform::Rect& inset) {
  inset_ = inset;
  RequestUpdate();
}

int32_t CContainerUI::GetChildPadding() const { return Scale(child_padding_); }

void CContainerUI::SetChildPadding(int32_t padding) {
  child_padding_ = padding;
  RequestUpdate();
}

void CContainerUI::SetChildAlign(uint32_t align) {
  child_align_ = align;
  RequestUpdate();
}

void CContainerUI::SetChildVAlign(uint32_t align) {
  child_valign_ = align;
  RequestUpdate();
}

int32_t CContainerUI::GetScrollStepSize() const { return Scale(scroll_step_size_); }

void CContainerUI::SetScrollStepSize(int32_t size) {
  if (size > 0) scroll_step_size_ = size;
}

void CContainerUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  for (CControlUI* child : items_) child->SetParentVisible(IsVisible());
}

void CContainerUI::SetParentVisible(bool visible) {
  CControlUI::SetParentVisible(visible);
  for (CControlUI* child : items_) child->SetParentVisible(IsVisible());
}

void CContainerUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  for (CControlUI* child : items_) child->SetEnabled(enabled);
}

void CContainerUI::SetAttribute(UiStringView name, UiStringView value) {
  // childalign and childvalign match with case, name and value alike.
  if (name == u"childalign") {
    if (value == u"left") child_align_ = 0;
    if (value == u"center") child_align_ = 1;
    if (value == u"right") child_align_ = 2;
    return;
  }
  if (name == u"childvalign") {
    if (value == u"top") child_valign_ = 0;
    if (value == u"vcenter") child_valign_ = 4;
    if (value == u"bottom") child_valign_ = 8;
    return;
  }
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"inset") {
    const auto v = platform::ReadIntList<4>(value);
    SetInset({v[0], v[1], v[2], v[3]});
  } else if (lower == u"mousechild") {
    SetMouseChildEnabled(platform::ReadBool(value));
  } else if (lower == u"childpadding") {
    SetChildPadding(platform::ReadInt(value));
  } else if (lower == u"scrollstepsize") {
    SetScrollStepSize(platform::ReadInt(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}
