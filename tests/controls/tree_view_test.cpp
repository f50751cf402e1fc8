/*
 * Tests of the tree view control, built from markup and laid out in a 300 × 300 window. BuiltTree
 * wraps the tree markup in a Window and lays it out. It exposes the root as a CTreeViewUI whose
 * rows are tree nodes of every depth, read by flat index in preorder. Texts and VisibleTexts
 * flatten the rows into one string, so order, collapse and editing can each be checked with a
 * single comparison. Each test confirms Ok() before touching View(), because View() and Node()
 * dereference their casts without a check.
 */
#include "controls/lists/tree_view.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"

namespace {

using platform::Rect;

// A tree view built as the root of a window and laid out at (0, 0, 300, 300).
class BuiltTree {
 public:
  explicit BuiltTree(const std::u16string& tree_markup)
      : markup_(u"<Window>" + tree_markup + u"</Window>"), layout_(markup_.c_str(), {0, 0, 300, 300}) {}

  // The cast is dereferenced unchecked, so this is only valid once Ok() has returned true for the
  // same tree.
  CTreeViewUI& View() const { return *dynamic_cast<CTreeViewUI*>(layout_.Root()); }
  bool Ok() const { return dynamic_cast<CTreeViewUI*>(layout_.Root()) != nullptr; }
  // Row indices count the view's flat list of nodes, nested ones included, so row 2 of kFamily is
  // a1x; the item there must be a CTreeNodeUI.
  CTreeNodeUI& Node(int row) const { return *dynamic_cast<CTreeNodeUI*>(View().GetItemAt(row)); }
  // Joins each row's item-button text with a trailing space, so kFamily gives "a a1 a1x a2 b ";
  // hidden rows are included.
  std::u16string Texts() const {
    std::u16string texts;
    for (int i = 0; i < View().GetCount(); ++i) texts += Node(i).GetItemButton()->GetText() + u" ";
    return texts;
  }
  // As Texts, but rows whose IsVisible() is false are left out, which is how collapsed subtrees
  // show up in the tests.
  std::u16string VisibleTexts() const {
    std::u16string texts;
    for (int i = 0; i < View().GetCount(); ++i) {
      if (Node(i).IsVisible()) texts += Node(i).GetItemButton()->GetText() + u" ";
    }
    return texts;
  }
  // Sets the root's position again to the same 300 × 300 rectangle, so item rectangles are
  // recomputed after rows are removed.
  void Relayout() { layout_.Root()->SetPosition({0, 0, 300, 300}, true); }

 private:
  // Must stay declared before layout_: members are built in declaration order, and layout_ is
  // handed markup_.c_str() in the constructor, so this string has to exist first and outlive the
  // layout.
  std::u16string markup_;
  LaidOutLayout layout_;
};

// Two top-level nodes: a, with children a1 (holding a1x) and a2, then the leaf b; in preorder that
// is a a1 a1x a2 b at depths 0 1 2 1 0.
const std::u16string kFamily =
    u"<TreeNode text=\"a\"><TreeNode text=\"a1\"><TreeNode text=\"a1x\"/></TreeNode><TreeNode text=\"a2\"/></TreeNode>"
    u"<TreeNode text=\"b\"/>";

TEST(TreeRows, NodesOfEveryDepthAreRowsInPreorder) {
  BuiltTree tree(u"<TreeView>" + kFamily + u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  EXPECT_EQ(tree.Texts(), u"a a1 a1x a2 b ");
  EXPECT_FALSE(tree.View().GetHeader()->IsVisible());
  EXPECT_EQ(tree.View().GetListKind(), IListOwnerUI::kTree);
  CTreeNodeUI& a = tree.Node(0);
  ASSERT_EQ(a.GetChildNodes().size(), 2u);
  EXPECT_EQ(a.GetChildNodes()[0], &tree.Node(1));
  EXPECT_EQ(tree.Node(2).GetParentNode(), &tree.Node(1));
  EXPECT_EQ(tree.Node(2).GetDepth(), 2);
  // Rows are 18 pixels tall and full width, stacked in preorder: row 3 (a2) spans y 54 to 72.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tree.Node(i).GetTreeView(), &tree.View()) << i;
    EXPECT_EQ(tree.Node(i).GetItemRect(), (Rect{0, i * 18, 300, i * 18 + 18})) << "row " << i;
  }
}

// Indentation grows by 18 pixels per depth: the folder button's left padding is 0, 18 and 36 for
// a, a1 and a1x, and the dotted line is hidden at depth 0.
TEST(TreeRows, DepthShowsInTheDottedLineAndTheFolderPadding) {
  BuiltTree tree(u"<TreeView>" + kFamily + u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  CTreeNodeUI& a = tree.Node(0);
  EXPECT_FALSE(a.GetDottedLine()->IsVisible());
  EXPECT_EQ(a.GetFolderButton()->GetPadding().left, 0);
  CTreeNodeUI& a1 = tree.Node(1);
  EXPECT_TRUE(a1.GetDottedLine()->IsVisible());
  EXPECT_EQ(a1.GetDottedLine()->GetStoredFixedSize().cx, 18);
  EXPECT_EQ(a1.GetFolderButton()->GetPadding().left, 18);
  EXPECT_EQ(tree.Node(2).GetFolderButton()->GetPadding().left, 36);
  // The item buttons start further right at each depth.
  const int a_left = a.GetItemButton()->GetItemRect().left;
  const int a1_left = a1.GetItemButton()->GetItemRect().left;
  const int a1x_left = tree.Node(2).GetItemButton()->GetItemRect().left;
  EXPECT_EQ(a_left, 18) << "after the folder button";
  EXPECT_LT(a_left, a1_left);
  EXPECT_LT(a1_left, a1x_left);
}

TEST(TreeRows, ViewFlagsReachEveryNode) {
  BuiltTree tree(u"<TreeView visiblecheckbtn=\"TRUE\" visiblefolderbtn=\"no\" itemminwidth=\"260\" "
                 u"itemtextcolor=\"#FF102030\">" + kFamily + u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  // Attributes set on the view reach nested nodes as well as top-level ones, so all five rows of
  // kFamily are checked.
  for (int i = 0; i < tree.View().GetCount(); ++i) {
    EXPECT_TRUE(tree.Node(i).GetCheckBox()->IsVisible()) << i;
    EXPECT_FALSE(tree.Node(i).GetFolderButton()->IsVisible()) << i;
    EXPECT_EQ(tree.Node(i).GetMinWidth(), 260) << i;
    EXPECT_EQ(tree.Node(i).GetItemButton()->GetTextColor(), 0xFF102030u) << i;
  }
}

TEST(TreeRows, SelectedNodeTakesTheSelectedItemTextColour) {
  BuiltTree tree(u"<TreeView><TreeNode text=\"a\" itemtextcolor=\"#FF000001\" selitemtextcolor=\"#FF000002\"/>"
                 u"<TreeNode text=\"b\" itemtextcolor=\"#FF000001\" selitemtextcolor=\"#FF000002\" selected=\"true\"/>"
                 u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  EXPECT_EQ(tree.Node(0).GetItemButton()->GetTextColor(), 0xFF000001u);
  EXPECT_EQ(tree.Node(1).GetItemButton()->GetTextColor(), 0xFF000002u);
  EXPECT_TRUE(tree.Node(1).IsSelected());
  // Selecting row 0 deselects b and gives a the selected text colour, so the selected colour
  // follows the single selection.
  ASSERT_TRUE(tree.View().SelectItem(0));
  EXPECT_EQ(tree.Node(0).GetItemButton()->GetTextColor(), 0xFF000002u);
  EXPECT_FALSE(tree.Node(1).IsSelected());
}

TEST(TreeCollapse, CollapsedNodesHideTheirDescendants) {
  // folderattr selected=true on a node's folder button starts that node collapsed: a hides a1 and
  // a1x, and inside the open b, b1 hides b1x.
  BuiltTree tree(u"<TreeView>"
                 u"<TreeNode text=\"a\" folderattr=\"selected=&quot;true&quot;\">"
                 u"<TreeNode text=\"a1\"><TreeNode text=\"a1x\"/></TreeNode></TreeNode>"
                 u"<TreeNode text=\"b\"><TreeNode text=\"b1\" folderattr=\"selected=&quot;true&quot;\">"
                 u"<TreeNode text=\"b1x\"/></TreeNode><TreeNode text=\"b2\"/></TreeNode>"
                 u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  EXPECT_EQ(tree.Texts(), u"a a1 a1x b b1 b1x b2 ");
  EXPECT_EQ(tree.VisibleTexts(), u"a b b1 b2 ");
  EXPECT_EQ(tree.Node(3).GetItemRect().top, 18) << "hidden rows take no room";

  // Opening a shows a1 and, as a1 is open, a1x; closing b hides all below it.
  tree.Node(0).GetFolderButton()->SetSelected(false, true);
  tree.Node(3).GetFolderButton()->SetSelected(true, true);
  EXPECT_EQ(tree.VisibleTexts(), u"a a1 a1x b ");
  tree.Node(3).GetFolderButton()->SetSelected(false, true);
  EXPECT_EQ(tree.VisibleTexts(), u"a a1 a1x b b1 b2 ") << "b1 stays collapsed when b opens";
  // Collapsing from the view hides every nested row, leaving only the depth-0 rows a and b.
  tree.View().SetItemExpand(false);
  EXPECT_EQ(tree.VisibleTexts(), u"a b ");
}

TEST(TreeEditing, ChildNodesAddedLaterFollowTheirParentsSubtree) {
  BuiltTree tree(u"<TreeView>" + kFamily + u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  auto* late = new CTreeNodeUI;
  late->SetAttribute(u"text", u"a3");
  // The new node goes after a's last descendant a2, at flat index 4, and b moves from row 4 to row
  // 5; its padding of 18 matches depth 1, as for a1.
  ASSERT_TRUE(tree.Node(0).AddChildNode(late));
  EXPECT_EQ(tree.Texts(), u"a a1 a1x a2 a3 b ");
  EXPECT_EQ(late->GetIndex(), 4);
  EXPECT_EQ(tree.Node(5).GetIndex(), 5);
  EXPECT_EQ(late->GetFolderButton()->GetPadding().left, 18);
  CLabelUI not_a_node;
  // A control that is not a CTreeNodeUI is refused, and AddChildNode returns false.
  EXPECT_FALSE(tree.Node(0).AddChildNode(&not_a_node));
}

TEST(TreeEditing, RemovingANodeTakesItsSubtree) {
  BuiltTree tree(u"<TreeView>" + kFamily + u"</TreeView>");
  ASSERT_TRUE(tree.Ok());
  // Removing row 1 (a1) also removes its child a1x; a's child list shrinks to a2, and b is
  // renumbered from 4 to 2.
  ASSERT_TRUE(tree.View().RemoveAt(1));
  EXPECT_EQ(tree.Texts(), u"a a2 b ");
  ASSERT_EQ(tree.Node(0).GetChildNodes().size(), 1u);
  EXPECT_EQ(tree.Node(0).GetChildNodes()[0], &tree.Node(1));
  EXPECT_EQ(tree.Node(2).GetIndex(), 2);
  tree.Relayout();
  // After relayout b sits in row 2, so its top is 2 × 18 = 36.
  EXPECT_EQ(tree.Node(2).GetItemRect().top, 36);
}

TEST(TreeBuilding, ControlsInsideANodeJoinItsRowAndStrayNodesBelongNowhere) {
  BuiltTree tree(u"<TreeView><TreeNode text=\"a\"><Control name=\"extra\" width=\"10\"/></TreeNode>"
                 u"<VerticalLayout><TreeNode text=\"stray\"/></VerticalLayout></TreeView>");
  ASSERT_TRUE(tree.Ok());
  ASSERT_EQ(tree.View().GetCount(), 1);
  CHorizontalLayoutUI* row = tree.Node(0).GetRowLayout();
  // The extra control is appended to the node's row layout after four others, at index 4.
  ASSERT_EQ(row->GetCount(), 5);
  EXPECT_EQ(row->GetItemAt(4)->GetName(), u"extra");
  // The qualified call reaches the view's own container children rather than its tree rows; the
  // VerticalLayout is expected at index 2 there.
  auto* layout = static_cast<CContainerUI*>(tree.View().CContainerUI::GetItemAt(2));
  ASSERT_NE(layout, nullptr) << "other controls follow the body";
  EXPECT_EQ(layout->GetCount(), 0) << "a node outside any tree is not attached";
}

TEST(TreeBuilding, NodesNestedToTheDepthBoundEndBounded) {
  std::u16string markup = u"<TreeView>";
  const int depth = 300;
  for (int i = 0; i < depth; ++i) markup += u"<TreeNode text=\"n\">";
  for (int i = 0; i < depth; ++i) markup += u"</TreeNode>";
  markup += u"</TreeView>";
  // The document itself nests deeper than the parser allows: it does not build.
  BuiltTree too_deep(markup);
  EXPECT_FALSE(too_deep.Ok());

  std::u16string bounded = u"<TreeView>";
  for (int i = 0; i < 250; ++i) bounded += u"<TreeNode text=\"n\">";
  for (int i = 0; i < 250; ++i) bounded += u"</TreeNode>";
  bounded += u"</TreeView>";
  BuiltTree tree(bounded);
  ASSERT_TRUE(tree.Ok());
  const int rows = tree.View().GetCount();
  // Of the 250 nested nodes, only more than 200 rows are required.
  EXPECT_GT(rows, 200);
  // Each node is the only child of the one before, so row k sits at depth k and the last row's
  // depth equals its index.
  EXPECT_EQ(tree.Node(rows - 1).GetDepth(), rows - 1);
}

}  // namespace
