#include "controls/layouts/child_layout.h"

#include "platform/system/number_text.h"

void* CChildLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ChildLayout")) return this;
  return CControlUI::AsInterface(name);
}

void CChildLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"xmlfile")) {
    SetChildLayoutXml(value);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CChildLayoutUI::Init() {
  if (xml_file_.empty()) return;
  const platform::WarningSink::Place place(Source());  // the file is loaded now, asked for there
  CControlUI* root = loader_ ? loader_(xml_file_, manager_, *this) : nullptr;
  RemoveAll();
  if (!root) return;
  // Linked before it is initialised, so that child layouts inside it count their tree depth
  // through this control.
  root->SetManager(nullptr, this, false);
  Add(root);
}
