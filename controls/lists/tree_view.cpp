/*
 * Builds tree nodes and the tree view that lays them out as flat list rows. Each node keeps its
 * parent and child nodes itself, while the view holds every node of an added subtree as a row, in
 * pre-order, so that a node's descendants follow it. Nodes are indented by depth through their
 * folder button's left padding and their dotted line's width. A change of a folder button travels
 * through OnFolderChanged to SetItemExpand, which shows or hides descendants.
 */
#include "controls/lists/tree_view.h"

#include <algorithm>

#include "paint/color_value.h"
#include "platform/system/number_text.h"

namespace {

// Null for a null control, or for one that does not answer "TreeNode".
CTreeNodeUI* AsNode(CControlUI* control) {
  return control ? static_cast<CTreeNodeUI*>(control->AsInterface(u"TreeNode")) : nullptr;
}

}  // namespace

// The folder button tells its node when it is selected (collapsed) or deselected.
class CTreeFolderButtonUI : public CCheckBoxUI {
 public:
  explicit CTreeFolderButtonUI(CTreeNodeUI& node) : node_(node) {}

  void SetSelected(bool selected, bool notify) override {
    const bool was = IsSelected();
    CCheckBoxUI::SetSelected(selected, notify);
    // The node hears of a change only when notify is set and the selected state really changed.
    if (notify && was != IsSelected()) node_.OnFolderChanged();
  }

 private:
  CTreeNodeUI& node_;
};

// --- CTreeNodeUI ---

CTreeNodeUI::CTreeNodeUI()
    : row_layout_(new CHorizontalLayoutUI),
      folder_button_(new CTreeFolderButtonUI(*this)),
      dotted_line_(new CLabelUI),
      check_box_(new CCheckBoxUI),
      item_button_(new COptionUI) {
  SetFixedHeight(kDefaultHeight);
  SetFixedWidth(kDefaultWidth);
  // The folder button and the check box are as wide as the default row height is tall.
  folder_button_->SetFixedWidth(kDefaultHeight);
  dotted_line_->SetFixedWidth(kDottedLineWidth);
  dotted_line_->SetVisible(false);
  check_box_->SetFixedWidth(kDefaultHeight);
  check_box_->SetVisible(false);
  item_button_->SetAttribute(u"align", u"left");
  item_button_->SetMouseEnabled(false);
  row_layout_->SetChildVAlign(4);
  // The dotted line goes first, so its width indents every part after it in the row.
  for (CControlUI* part : {static_cast<CControlUI*>(dotted_line_), static_cast<CControlUI*>(folder_button_),
                           static_cast<CControlUI*>(check_box_), static_cast<CControlUI*>(item_button_)}) {
    part->MarkAsPart();
    row_layout_->Add(part);
  }
  row_layout_->MarkAsPart();
  // This calls CContainerUI::Add directly, so the row layout skips both the list element's Add and
  // the node's own Add.
  CContainerUI::Add(row_layout_);
}

CTreeNodeUI::~CTreeNodeUI() {
  // This leaves the parent's child list with no pointer to this node.
  if (parent_node_) std::erase(parent_node_->child_nodes_, this);
  // Descendants that are rows belong to the tree view's body; the others go with this node.
  // They are unlinked first, so that deleting them recurses no further.
  std::vector<CTreeNodeUI*> pending(child_nodes_.begin(), child_nodes_.end());
  std::vector<CTreeNodeUI*> owned;
  child_nodes_.clear();
  while (!pending.empty()) {
    CTreeNodeUI* node = pending.back();
    pending.pop_back();
    node->parent_node_ = nullptr;
    // A node that is in a tree view is left to the view, and its children are not walked from
    // here.
    if (node->tree_view_) continue;
    owned.push_back(node);
    pending.insert(pending.end(), node->child_nodes_.begin(), node->child_nodes_.end());
    node->child_nodes_.clear();
  }
  // By now each of these nodes has no parent and no children, so its destructor deletes nothing
  // more.
  for (CTreeNodeUI* node : owned) delete node;
}

void* CTreeNodeUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"TreeNode")) return this;
  return CListContainerElementUI::AsInterface(name);
}

bool CTreeNodeUI::Add(CControlUI* control) {
  if (AsNode(control)) return AddChildNode(control);
  return CListContainerElementUI::Add(control);
}

bool CTreeNodeUI::AddChildNode(CControlUI* control) {
  CTreeNodeUI* child = AsNode(control);
  if (!child) return false;
  child->dotted_line_->SetVisible(true);
  child->dotted_line_->SetFixedWidth(
      platform::Saturate(int64_t{dotted_line_->GetStoredFixedSize().cx} + kIndent));
  // The child's option button shares the parent's group.
  child->item_button_->SetGroup(item_button_->GetGroup());
  // This is read before the child joins and gives the row after this node's whole subtree: this
  // node at row 2 with descendants at rows 3 and 4 gives 5.
  const int after_subtree = Subtree().back()->GetIndex() + 1;
  child->parent_node_ = this;
  child_nodes_.push_back(child);
  // In a tree view the child's rows follow this node's subtree; they are indented by depth.
  if (tree_view_ && tree_view_->AddNodeAt(child, after_subtree) < 0) {
    // If the view refuses the subtree, the link is undone and the child stays free.
    child_nodes_.pop_back();
    child->parent_node_ = nullptr;
    return false;
  }
  return true;
}

int CTreeNodeUI::GetDepth() const {
  int depth = 0;
  // Counts ancestors: a root is 0 and its child is 1.
  for (const CTreeNodeUI* node = parent_node_; node; node = node->parent_node_) ++depth;
  return depth;
}

std::vector<CTreeNodeUI*> CTreeNodeUI::Subtree() {
  std::vector<CTreeNodeUI*> nodes;
  std::vector<CTreeNodeUI*> pending{this};
  while (!pending.empty()) {
    CTreeNodeUI* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    // Children are pushed in reverse so that they come off the stack in order: A with children B
    // and C, and D under B, gives A, B, D, C.
    pending.insert(pending.end(), node->child_nodes_.rbegin(), node->child_nodes_.rend());
  }
  return nodes;
}

bool CTreeNodeUI::Select(bool select) {
  const bool result = CListContainerElementUI::Select(select);
  // The label colour follows the selection flag after the base has set it, whatever Select
  // returned.
  item_button_->SetTextColor(IsSelected() ? selected_item_text_color_ : item_text_color_);
  return result;
}

void CTreeNodeUI::SetAttribute(UiStringView name, UiStringView value) {
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"text") {
    // The text goes to the item button, not to the node itself.
    item_button_->SetText(value);
  } else if (lower == u"horizattr") {
    row_layout_->ApplyAttributes(value);
  } else if (lower == u"dotlineattr") {
    dotted_line_->ApplyAttributes(value);
  } else if (lower == u"folderattr") {
    folder_button_->ApplyAttributes(value);
  } else if (lower == u"checkboxattr") {
    check_box_->ApplyAttributes(value);
  } else if (lower == u"itemattr") {
    item_button_->ApplyAttributes(value);
  } else if (lower == u"itemtextcolor") {
    item_text_color_ = ParseColorValue(value);
    // Only the normal colour is applied at once. The hot and selected colours are only stored
    // here, and Select reads the selected one.
    item_button_->SetTextColor(item_text_color_);
  } else if (lower == u"itemhottextcolor") {
    item_hot_text_color_ = ParseColorValue(value);
  } else if (lower == u"selitemtextcolor") {
    selected_item_text_color_ = ParseColorValue(value);
  } else if (lower == u"selitemhottextcolor") {
    selected_item_hot_text_color_ = ParseColorValue(value);
  } else {
    CListContainerElementUI::SetAttribute(name, value);
  }
}

void CTreeNodeUI::OnFolderChanged() {
  // Outside a tree view this does nothing; a collapsed node hides its descendants.
  if (tree_view_) tree_view_->SetItemExpand(!IsCollapsed(), this);
}

// --- CTreeViewUI ---

CTreeViewUI::CTreeViewUI() { GetHeader()->SetVisible(false); }

void* CTreeViewUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"TreeView")) return this;
  return CListUI::AsInterface(name);
}

std::vector<CTreeNodeUI*> CTreeViewUI::Nodes() const {
  std::vector<CTreeNodeUI*> nodes;
  // Only rows that are tree nodes are kept; other rows are skipped.
  for (int i = 0; i < GetCount(); ++i) {
    if (CTreeNodeUI* node = AsNode(GetItemAt(i))) nodes.push_back(node);
  }
  return nodes;
}

void CTreeViewUI::PrepareNode(CTreeNodeUI& node) const {
  node.GetFolderButton()->SetVisible(visible_folder_buttons_);
  node.GetCheckBox()->SetVisible(visible_check_boxes_);
  // A width of 0 means no minimum is set, and the node keeps its own.
  if (item_min_width_ != 0) node.SetMinWidth(item_min_width_);
}

int CTreeViewUI::InsertSubtree(CTreeNodeUI& root, int index) {
  const std::vector<CTreeNodeUI*> subtree = root.Subtree();
  for (CTreeNodeUI* node : subtree) {
    PrepareNode(*node);
    // index advances, so the subtree's rows stay consecutive and in pre-order; -1 appends each
    // one.
    const bool added = index < 0 ? CListUI::Add(node) : CListUI::AddAt(node, index++);
    // The first row the list refuses ends the insertion with -1.
    if (!added) return -1;
    CCheckBoxUI* folder = node->GetFolderButton();
    int32_t width = folder->GetStoredFixedSize().cx;
    // Without a fixed folder width, each level indents by kIndent.
    if (width < 1) width = CTreeNodeUI::kIndent;
    platform::Rect padding = folder->GetPadding();
    // The indent is depth times width: depth 2 and width 16 give 32. A hidden folder button gets
    // no padding.
    padding.left = folder->IsVisible() ? platform::Saturate(int64_t{node->GetDepth()} * width) : 0;
    folder->SetPadding(padding);
  }
  // The nodes learn their view only once all the rows are in.
  for (CTreeNodeUI* node : subtree) node->SetTreeView(this);
  // Nodes collapsed before they joined keep their descendants hidden.
  for (CTreeNodeUI* node : subtree) {
    if (node->IsCollapsed()) SetItemExpand(false, node);
  }
  // Returns the index after the last inserted row, or the row count when appending.
  return index < 0 ? GetCount() : index;
}

bool CTreeViewUI::AddNode(CControlUI* control) {
  CTreeNodeUI* node = AsNode(control);
  return node && InsertSubtree(*node, -1) >= 0;
}

int CTreeViewUI::AddNodeAt(CControlUI* control, int index) {
  CTreeNodeUI* node = AsNode(control);
  if (!node) return -1;
  // The index is clamped: -5 inserts at 0, and an index past the end appends.
  return InsertSubtree(*node, std::clamp(index, 0, GetCount()));
}

bool CTreeViewUI::AddNodeAtRow(CControlUI* control, CControlUI* row) {
  const int index = GetItemIndex(row);
  // False when row is not in the list.
  return index >= 0 && AddNodeAt(control, index) >= 0;
}

bool CTreeViewUI::RemoveNode(CControlUI* control) {
  CTreeNodeUI* node = AsNode(control);
  if (!node) return false;
  std::vector<CTreeNodeUI*> subtree = node->Subtree();
  // Children before their parents, so that each leaves a living parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) CListUI::Remove(*it);
  return true;
}

// False when the row there is not a tree node.
bool CTreeViewUI::RemoveAt(int index) { return RemoveNode(GetItemAt(index)); }

void CTreeViewUI::SetItemCheckBox(bool checked, CTreeNodeUI* node) {
  if (node) {
    // The check box is set with notify on, for one node or for every node.
    node->GetCheckBox()->SetSelected(checked, true);
    return;
  }
  for (CTreeNodeUI* each : Nodes()) each->GetCheckBox()->SetSelected(checked, true);
}

void CTreeViewUI::SetItemExpand(bool expand, CTreeNodeUI* node) {
  std::vector<CTreeNodeUI*> pending;
  if (node) {
    pending.push_back(node);
  } else {
    // Without a node, every root of the view is expanded or collapsed.
    for (CTreeNodeUI* each : Nodes()) {
      if (!each->GetParentNode()) pending.push_back(each);
    }
  }
  while (!pending.empty()) {
    CTreeNodeUI* parent = pending.back();
    pending.pop_back();
    for (CTreeNodeUI* child : parent->GetChildNodes()) {
      // Only descendants change visibility; the starting node stays as it is.
      child->SetVisible(expand);
      // A collapsed child's descendants stay hidden when its parent opens.
      if (!child->IsCollapsed() || !expand) pending.push_back(child);
    }
  }
}

void CTreeViewUI::SetVisibleFolderButtons(bool visible) {
  visible_folder_buttons_ = visible;
  for (CTreeNodeUI* node : Nodes()) node->GetFolderButton()->SetVisible(visible);
}

void CTreeViewUI::SetVisibleCheckBoxes(bool visible) {
  visible_check_boxes_ = visible;
  for (CTreeNodeUI* node : Nodes()) node->GetCheckBox()->SetVisible(visible);
}

void CTreeViewUI::SetItemMinWidth(int32_t width) {
  item_min_width_ = width;
  for (CTreeNodeUI* node : Nodes()) node->SetMinWidth(width);
  // Only the minimum width asks for a new layout.
  RequestUpdate();
}

void CTreeViewUI::SetAttribute(UiStringView name, UiStringView value) {
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"visiblefolderbtn") {
    // Any value other than "true", in any case, hides them.
    SetVisibleFolderButtons(platform::EqualsIgnoreCase(value, u"TRUE"));
  } else if (lower == u"visiblecheckbtn") {
    SetVisibleCheckBoxes(platform::EqualsIgnoreCase(value, u"TRUE"));
  } else if (lower == u"itemminwidth") {
    SetItemMinWidth(platform::ReadInt(value));
  } else if (lower == u"itemtextcolor" || lower == u"itemhottextcolor" || lower == u"selitemtextcolor" ||
             lower == u"selitemhottextcolor") {
    // The colours are forwarded to the nodes present now. Nodes added later do not get them, and
    // the list's own item settings are left alone.
    for (CTreeNodeUI* node : Nodes()) node->SetAttribute(name, value);
  } else {
    CListUI::SetAttribute(name, value);
  }
}
