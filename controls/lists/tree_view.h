#pragma once
// Trees: CTreeNodeUI is a list row holding a dotted line, a folder button, a check box and an
// item button, with child nodes of its own; CTreeViewUI is a list whose rows are the nodes of
// every depth, each placed right after its parent and indented by its depth. A node whose
// folder button is selected is collapsed: its descendants are hidden.

#include <cstdint>
#include <vector>

#include "controls/buttons/option.h"
#include "controls/layouts/linear_layout.h"
#include "controls/lists/list.h"
#include "controls/lists/list_container_element.h"
#include "controls/text/label.h"

class CTreeViewUI;

class CTreeNodeUI : public CListContainerElementUI {
 public:
  static constexpr int32_t kDefaultHeight = 18;
  static constexpr int32_t kDefaultWidth = 250;
  static constexpr int32_t kDottedLineWidth = 2;
  // How much wider a child's dotted line is than its parent's.
  static constexpr int32_t kIndent = 16;

  CTreeNodeUI();
  // Child nodes that are not rows of a tree view go with their parent.
  ~CTreeNodeUI() override;

  UiString GetClassText() const override { return u"TreeNodeUI"; }
  void* AsInterface(UiStringView name) override;
  // A tree node becomes a child node; anything else joins the node's own child list.
  bool Add(CControlUI* control) override;
  // Also gives the item button the selected or the normal item text colour.
  bool Select(bool select = true) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // Refused for a control that is not a tree node. In a tree view, the child and its subtree
  // also become rows after this node's last descendant.
  bool AddChildNode(CControlUI* control);
  CTreeNodeUI* GetParentNode() const { return parent_node_; }
  CTreeViewUI* GetTreeView() const { return tree_view_; }
  void SetTreeView(CTreeViewUI* view) { tree_view_ = view; }
  const std::vector<CTreeNodeUI*>& GetChildNodes() const { return child_nodes_; }
  // The number of ancestor nodes.
  int GetDepth() const;
  // This node and its descendants, parents before children.
  std::vector<CTreeNodeUI*> Subtree();
  bool IsCollapsed() const { return folder_button_->IsSelected(); }

  CHorizontalLayoutUI* GetRowLayout() const { return row_layout_; }
  CCheckBoxUI* GetFolderButton() const { return folder_button_; }
  CLabelUI* GetDottedLine() const { return dotted_line_; }
  CCheckBoxUI* GetCheckBox() const { return check_box_; }
  COptionUI* GetItemButton() const { return item_button_; }

  uint32_t GetItemTextColor() const { return item_text_color_; }
  uint32_t GetItemHotTextColor() const { return item_hot_text_color_; }
  uint32_t GetSelItemTextColor() const { return selected_item_text_color_; }
  uint32_t GetSelItemHotTextColor() const { return selected_item_hot_text_color_; }

 private:
  friend class CTreeFolderButtonUI;
  // The folder button was selected or deselected.
  void OnFolderChanged();

  CHorizontalLayoutUI* row_layout_;
  CCheckBoxUI* folder_button_;
  CLabelUI* dotted_line_;
  CCheckBoxUI* check_box_;
  COptionUI* item_button_;
  CTreeNodeUI* parent_node_ = nullptr;
  CTreeViewUI* tree_view_ = nullptr;
  std::vector<CTreeNodeUI*> child_nodes_;
  uint32_t item_text_color_ = 0;
  uint32_t item_hot_text_color_ = 0;
  uint32_t selected_item_text_color_ = 0;
  uint32_t selected_item_hot_text_color_ = 0;
};

class CTreeViewUI : public CListUI {
 public:
  CTreeViewUI();

  UiString GetClassText() const override { return u"TreeViewUI"; }
  void* AsInterface(UiStringView name) override;
  int GetListKind() const override { return kTree; }
  // Removes the node at the row with its subtree.
  bool RemoveAt(int index) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // The node and its subtree become rows at the end, in preorder; false for a control that
  // is not a tree node.
  bool AddNode(CControlUI* control);
  // The same at the row's index.
  bool AddNodeAtRow(CControlUI* control, CControlUI* row);
  // The same at an index; the index after the last row inserted, −1 for a control that is
  // not a tree node.
  int AddNodeAt(CControlUI* control, int index);
  // The node's descendants first, then the node.
  bool RemoveNode(CControlUI* control);

  // For the node, or every node when none.
  void SetItemCheckBox(bool checked, CTreeNodeUI* node = nullptr);
  // Shows or hides the node's descendants, leaving those of collapsed nodes hidden; without a
  // node, every node's.
  void SetItemExpand(bool expand, CTreeNodeUI* node = nullptr);

  void SetVisibleFolderButtons(bool visible);
  bool GetVisibleFolderButtons() const { return visible_folder_buttons_; }
  void SetVisibleCheckBoxes(bool visible);
  bool GetVisibleCheckBoxes() const { return visible_check_boxes_; }
  void SetItemMinWidth(int32_t width);
  int32_t GetItemMinWidth() const { return item_min_width_; }

 private:
  // The view's flags and minimum width on one node becoming a row.
  void PrepareNode(CTreeNodeUI& node) const;
  // Inserts the subtree's rows from index on (−1: at the end); the index after the last.
  int InsertSubtree(CTreeNodeUI& node, int index);
  // Every node row, in row order.
  std::vector<CTreeNodeUI*> Nodes() const;

  bool visible_folder_buttons_ = true;
  bool visible_check_boxes_ = false;
  int32_t item_min_width_ = 0;
};
