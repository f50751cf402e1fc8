#pragma once
// Turns a layout document into a tree of controls: registers the document's resources with
// a paint manager, applies the Window element's settings, and creates one control per
// element, each filled with its children before it is attached and given its attributes.

#include <memory>
#include <vector>

#include "platform/system/ui_string.h"
#include "skin/layout_xml.h"

class CControlUI;
class CPaintManagerUI;
class IContainerUI;

// Asked for element names that no registered class matches.
class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  virtual CControlUI* CreateControl(UiStringView element_name) = 0;
};

class CUiTreeBuilder {
 public:
  CUiTreeBuilder();
  ~CUiTreeBuilder();

  // source: a layout id of the resource index, markup text (first character "<"), or a
  // file of the skin location. Returns the first control created below the document's root.
  CControlUI* Create(UiStringView source, IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                     CControlUI* parent);
  // The same with the document loaded already.
  CControlUI* Create(IDialogBuilderCallback* callback, CPaintManagerUI* manager, CControlUI* parent);

  CLayoutXml& GetMarkup() { return document_; }

 private:
  struct Budget;

  // role names the document in warnings: "include", "child layout".
  CUiTreeBuilder(std::shared_ptr<Budget> budget, int include_depth, int tree_depth, const char* role);

  void RegisterResources(const CLayoutXmlNode& root, CPaintManagerUI* manager) const;
  void ApplyWindowAttributes(const CLayoutXmlNode& root, CPaintManagerUI* manager) const;
  // How a new control went into its parent.
  struct Attachment {
    enum Outcome { kAttached, kRefused, kNotContainer, kLeftOut } outcome;
    CControlUI* tree_view;  // the tree view it joined, if any
  };

  CControlUI* BuildChildren(const CLayoutXmlNode& element, CControlUI* parent, CPaintManagerUI* manager,
                            int depth);
  CControlUI* NewControl(const CLayoutXmlNode& node) const;
  Attachment Attach(CControlUI& control, CControlUI& parent, IContainerUI*& child_list);
  void ApplyAttributes(CControlUI& control, const CLayoutXmlNode& node, CPaintManagerUI* manager) const;
  void EquipChildLayout(CControlUI& control) const;
  void Include(const CLayoutXmlNode& node, CControlUI* parent, CPaintManagerUI* manager, int depth);

  CLayoutXml document_;
  IDialogBuilderCallback* callback_ = nullptr;
  std::shared_ptr<Budget> budget_;
  int include_depth_ = 0;
  int tree_depth_ = 0;  // of the parent an included document is built into
  const char* role_ = "layout";
  // Top-level controls after the first: built, never attached, released with the builder.
  std::vector<std::unique_ptr<CControlUI>> unattached_;
};
