#pragma once
// A container whose one child is built from another layout file when it is initialised.

#include <functional>

#include "controls/container.h"

class CChildLayoutUI : public CContainerUI {
 public:
  // Builds the tree of a layout file for a host; the root, which the caller then owns, or none.
  using TreeLoader = std::function<CControlUI*(UiStringView file, CPaintManagerUI* manager, const CControlUI& host)>;

  UiString GetClassText() const override { return u"ChildLayoutUI"; }
  // Answers only "ChildLayout" and "Control": walks that look for containers do not enter it.
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // Builds the child from the file (without the base's init steps). Nothing comes of a file
  // that cannot be built, nor of a child layout that has no loader.
  void Init() override;

  const UiString& GetChildLayoutXml() const { return xml_file_; }
  // Takes effect at the next Init.
  void SetChildLayoutXml(UiStringView file) { xml_file_ = file; }
  // The tree builder gives every child layout it makes a loader bound to its own limits.
  void SetTreeLoader(TreeLoader loader) { loader_ = std::move(loader); }

 private:
  UiString xml_file_;
  TreeLoader loader_;
};
