/*
 * Builds lists from window markup through BuiltList and checks what the list makes of them. This
 * covers header and row rectangles, the columns its item settings take from header items, where
 * header items, rows and other controls end up, and selection. It also covers the item text style
 * and settings read from attributes, row measuring, and how much row-order work a build costs.
 * Most tests lay a list out at a fixed rectangle and read rectangles and flags back; the style and
 * settings tests only apply attributes to a bare CListUI. The work test reads a static counter
 * that it resets before each build.
 */
#include "controls/lists/list.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/lists/list_container_element.h"
#include "controls/lists/list_element.h"
#include "paint/paint_manager.h"
#include "platform/system/work_counter.h"
#include "platform/text/text_style.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// Appends piece times times; a count of zero or less gives an empty string.
std::u16string Repeat(const std::u16string& piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A list built as the root of a window and laid out at rect.
class BuiltList {
 public:
  // Wraps the list markup in a Window element and lays it out at rect.
  BuiltList(const std::u16string& list_markup, const Rect& rect)
      : markup_(u"<Window>" + list_markup + u"</Window>"), layout_(markup_.c_str(), rect) {}

  // Dereferences the dynamic_cast result, so callers check Ok() first; a root that is not a
  // CListUI would be null here.
  CListUI& List() const { return *dynamic_cast<CListUI*>(layout_.Root()); }
  bool Ok() const { return dynamic_cast<CListUI*>(layout_.Root()) != nullptr; }
  CControlUI* Row(int i) const { return List().GetItemAt(i); }
  // Reaches the row's list-item interface through AsInterface(u"ListItem") rather than a C++ cast.
  IListItemUI* Item(int i) const { return static_cast<IListItemUI*>(Row(i)->AsInterface(u"ListItem")); }
  // Qualifies CContainerUI::GetItemAt so the header's own children are indexed through the
  // container base.
  CControlUI* HeaderItem(int i) const { return List().GetHeader()->CContainerUI::GetItemAt(i); }
  // Height from the metrics of the manager's font record -1; several tests derive header and row
  // heights from it.
  int FontHeight() { return layout_.Manager().FontRecordById(-1)->Metrics().height; }
  // Indexes of the rows whose item interface reports selected, in ascending order, ready to
  // compare with the expected vectors.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < List().GetCount(); ++i) {
      if (Item(i)->IsSelected()) rows.push_back(i);
    }
    return rows;
  }

 private:
  // Declared before layout_ so that it is constructed first, because layout_ is built from
  // markup_.c_str() in the initialiser list.
  std::u16string markup_;
  LaidOutLayout layout_;
};

TEST(ListLayout, HeaderOneLineHighRowsAsWideAsTheBodyColumnsFromTheHeader) {
  BuiltList built(u"<List><ListHeaderItem text=\"a\" width=\"100\"/><ListHeaderItem text=\"b\"/>"
                  u"<ListLabelElement text=\"1\"/><ListLabelElement text=\"2\"/><ListLabelElement text=\"3\"/></List>",
                  {0, 0, 300, 200});
  ASSERT_TRUE(built.Ok());
  // A header is font + 14 high and a row font + 8. With a 16-high font, for example, the header is
  // 30, rows are 24, and row 2 starts at 30 + 48 = 78.
  const int header_height = built.FontHeight() + 14;
  const int row_height = built.FontHeight() + 8;
  EXPECT_EQ(built.List().GetHeader()->GetItemRect(), (Rect{0, 0, 300, header_height}));
  EXPECT_EQ(built.HeaderItem(0)->GetItemRect(), (Rect{0, 0, 100, header_height}));
  EXPECT_EQ(built.HeaderItem(1)->GetItemRect(), (Rect{100, 0, 300, header_height}));
  ASSERT_EQ(built.List().GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const int top = header_height + i * row_height;
    EXPECT_EQ(built.Row(i)->GetItemRect(), (Rect{0, top, 300, top + row_height})) << "row " << i;
    EXPECT_EQ(built.Item(i)->GetIndex(), i);
  }
  // After layout, column_count and each entry of columns equal the header items' rectangles.
  const ListItemSettings& s = built.List().GetItemSettings();
  ASSERT_EQ(s.column_count, 2);
  EXPECT_EQ(s.columns[0], built.HeaderItem(0)->GetItemRect());
  EXPECT_EQ(s.columns[1], built.HeaderItem(1)->GetItemRect());
}

TEST(ListLayout, HiddenHeaderStillGivesColumnsAcrossTheList) {
  BuiltList built(u"<List header=\"Hidden\"><ListHeaderItem width=\"120\"/><ListHeaderItem/>"
                  u"<ListLabelElement text=\"1\"/></List>",
                  {10, 20, 310, 220});
  ASSERT_TRUE(built.Ok());
  EXPECT_FALSE(built.List().GetHeader()->IsVisible());
  EXPECT_EQ(built.Row(0)->GetItemRect().top, 20) << "the rows start at the top";
  const ListItemSettings& s = built.List().GetItemSettings();
  // With the header hidden, columns still span x 10..130 and 130..310 inside the list at left 10,
  // but their top and bottom are 0.
  EXPECT_EQ(s.columns[0], (Rect{10, 0, 130, 0}));
  EXPECT_EQ(s.columns[1], (Rect{130, 0, 310, 0}));
  EXPECT_FALSE(built.HeaderItem(0)->IsVisible()) << "the items are hidden again after giving their columns";
}

TEST(ListLayout, ContainerRowsAlignTheirChildrenToTheColumns) {
  BuiltList built(u"<List><ListHeaderItem width=\"50\"/><ListHeaderItem width=\"80\"/><ListHeaderItem/>"
                  u"<ListContainerElement height=\"30\"><Control/><Control/><Control/><Control/></ListContainerElement>"
                  u"</List>",
                  {0, 0, 300, 200});
  ASSERT_TRUE(built.Ok());
  // Four controls over three columns; only the first three are checked, each matching its column's
  // left and right at the row's full height of 30.
  auto* row = static_cast<CContainerUI*>(built.Row(0)->AsInterface(u"Container"));
  ASSERT_NE(row, nullptr);
  for (int i = 0; i < 3; ++i) {
    const Rect& child = row->GetItemAt(i)->GetItemRect();
    const Rect& column = built.HeaderItem(i)->GetItemRect();
    EXPECT_EQ(child.left, column.left) << "child " << i;
    EXPECT_EQ(child.right, column.right) << "child " << i;
    EXPECT_EQ(child.Height(), 30);
  }
}

TEST(ListLayout, FixedWidthContainerRowsFlowIntoAGrid) {
  // 500 wide: five rows of 100 × 30 a line; twelve rows make three lines, 90 high.
  BuiltList built(u"<List vscrollbar=\"true\" header=\"hidden\">" +
                      Repeat(u"<ListContainerElement width=\"100\" height=\"30\"/>", 12) + u"</List>",
                  {0, 0, 516, 60});
  ASSERT_TRUE(built.Ok());
  EXPECT_EQ(built.Row(0)->GetItemRect(), (Rect{0, 0, 100, 30}));
  EXPECT_EQ(built.Row(4)->GetItemRect(), (Rect{400, 0, 500, 30}));
  EXPECT_EQ(built.Row(5)->GetItemRect(), (Rect{0, 30, 100, 60}));
  EXPECT_EQ(built.Row(11)->GetItemRect(), (Rect{100, 60, 200, 90}));
  ASSERT_NE(built.List().GetVerticalScrollBar(), nullptr);
  EXPECT_TRUE(built.List().GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(built.List().GetScrollRange().cy, 30) << "three lines of 30 in 60";
}

TEST(ListLayout, ScaledHeaderItemsTakeTheirShareOfTheWidthLessTheBar) {
  BuiltList built(u"<List vscrollbar=\"true\"><ListHeader scaleheader=\"true\">"
                  u"<ListHeaderItem scale=\"50\"/><ListHeaderItem scale=\"50\"/></ListHeader>" +
                      Repeat(u"<ListLabelElement text=\"row\"/>", 40) + u"</List>",
                  {0, 0, 216, 200});
  ASSERT_TRUE(built.Ok());
  EXPECT_TRUE(built.List().GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(built.HeaderItem(0)->GetItemRect().Width(), 100);
  EXPECT_EQ(built.HeaderItem(1)->GetItemRect().left, 100);
}

TEST(ListLayout, FixedScrollBarAlwaysKeepsTheBarsWidth) {
  // One row never overflows, yet with fixedscrollbar the row ends at 200 − 16 = 184 while the bar
  // itself stays hidden.
  BuiltList built(u"<List vscrollbar=\"true\" fixedscrollbar=\"true\"><ListLabelElement text=\"1\"/></List>",
                  {0, 0, 200, 200});
  ASSERT_TRUE(built.Ok());
  EXPECT_FALSE(built.List().GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(built.Row(0)->GetItemRect().right, 184);
}

TEST(ListLayout, SelectingARowScrollsItIntoView) {
  BuiltList built(u"<List vscrollbar=\"true\" header=\"hidden\">" +
                      Repeat(u"<ListLabelElement height=\"20\" text=\"row\"/>", 20) + u"</List>",
                  {0, 0, 200, 100});
  ASSERT_TRUE(built.Ok());
  // Row 15 of 20-high rows spans 300..320. To bring its bottom to 100 the view scrolls to 220,
  // leaving the row at 80..100 and 184 wide beside the bar. Selecting row 2 scrolls back until
  // that row is at the top.
  ASSERT_TRUE(built.List().SelectItem(15));
  EXPECT_EQ(built.List().GetScrollPos().cy, 220) << "row 15 ends at 320, the view at 100";
  EXPECT_EQ(built.Row(15)->GetItemRect(), (Rect{0, 80, 184, 100}));
  ASSERT_TRUE(built.List().SelectItem(2));
  EXPECT_EQ(built.Row(2)->GetItemRect().top, 0);
}

TEST(ListRouting, HeadersHeaderItemsRowsAndOthers) {
  // The header item joins the automatic header and the label and text elements become rows. The
  // named Control lands after the header and body in the list's own container.
  BuiltList built(u"<List><ListHeaderItem/><Control name=\"after\"/><ListLabelElement/><ListTextElement/></List>",
                  {0, 0, 200, 200});
  ASSERT_TRUE(built.Ok());
  CListUI& list = built.List();
  EXPECT_EQ(list.GetHeader()->CContainerUI::GetCount(), 1);
  EXPECT_EQ(list.GetCount(), 2) << "rows are the list's items";
  EXPECT_EQ(list.CContainerUI::GetCount(), 3) << "header, body, then the other control";
  EXPECT_EQ(list.CContainerUI::GetItemAt(2)->GetName(), u"after");
  EXPECT_EQ(built.Item(1)->GetOwner(), static_cast<IListOwnerUI*>(&list));

  // An explicit ListHeader replaces the automatic header while that header is empty; its two items
  // give two columns, and the container holds only the header and body.
  BuiltList replaced(u"<List><ListHeader name=\"mine\"><ListHeaderItem/><ListHeaderItem/></ListHeader></List>",
                     {0, 0, 200, 200});
  EXPECT_EQ(replaced.List().GetHeader()->GetName(), u"mine") << "an empty automatic header gives way";
  EXPECT_EQ(replaced.List().GetItemSettings().column_count, 2);
  EXPECT_EQ(replaced.List().CContainerUI::GetCount(), 2);

  // Here the automatic header already holds an item, so the later ListHeader does not replace it
  // and is expected at container index 0.
  BuiltList kept(u"<List><ListHeaderItem/><ListHeader name=\"late\"/></List>", {0, 0, 200, 200});
  EXPECT_NE(kept.List().GetHeader()->GetName(), u"late") << "the automatic header has an item and stays";
  EXPECT_EQ(kept.List().CContainerUI::GetItemAt(0)->GetName(), u"late");
}

TEST(ListRouting, ColumnsStopAtThirtyTwo) {
  // Forty header items are given, but column_count is capped at ListItemSettings::kMaxColumns.
  BuiltList built(u"<List>" + Repeat(u"<ListHeaderItem/>", 40) + u"</List>", {0, 0, 4000, 100});
  ASSERT_TRUE(built.Ok());
  EXPECT_EQ(built.List().GetItemSettings().column_count, ListItemSettings::kMaxColumns);
}

TEST(ListRouting, RowsAddedAtAnIndexRenumberAndMoveTheSelection) {
  BuiltList built(u"<List><ListLabelElement/><ListLabelElement selected=\"true\"/></List>", {0, 0, 200, 200});
  ASSERT_TRUE(built.Ok());
  CListUI& list = built.List();
  EXPECT_EQ(list.GetCurrentSelection(), 1);
  // Inserting before the selected row renumbers it from 1 to 2 and the selection follows; removing
  // row 0 moves both back to 1. GetNextSelected(-1) starts the search before the first row.
  auto* inserted = new CListLabelElementUI;
  ASSERT_TRUE(list.AddAt(inserted, 0));
  EXPECT_EQ(inserted->GetIndex(), 0);
  EXPECT_EQ(built.Item(2)->GetIndex(), 2);
  EXPECT_EQ(list.GetCurrentSelection(), 2);
  EXPECT_EQ(list.GetNextSelected(-1), 2);
  ASSERT_TRUE(list.RemoveAt(0));
  EXPECT_EQ(list.GetCurrentSelection(), 1);
  EXPECT_EQ(built.Item(1)->GetIndex(), 1);
  EXPECT_TRUE(built.Item(1)->IsSelected());
}

// rows are the list's children, list_attributes is pasted directly after "<List" and so carries
// its own leading space, and selected holds the row indexes expected to be selected.
struct SelectionCase {
  const char* label;
  std::u16string rows;
  std::u16string list_attributes;
  std::vector<int> selected;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }

// Attributes take effect in order, so selected before enabled="false" keeps the selection and the
// reverse refuses it. A later selected row replaces an earlier one, and any selected value, even
// false, selects. Attribute names are matched with case, so MultiSelect has no effect.
const SelectionCase kSelectionCases[] = {
    {"the later of two selected rows",
     u"<ListLabelElement selected=\"true\"/><ListLabelElement/><ListLabelElement selected=\"true\"/>", u"", {2}},
    {"false selects too", u"<ListLabelElement/><ListLabelElement selected=\"false\"/>", u"", {1}},
    {"a row disabled after its selection keeps it",
     u"<ListLabelElement selected=\"true\" enabled=\"false\"/><ListLabelElement selected=\"true\"/>", u"", {0, 1}},
    {"a disabled row refuses", u"<ListLabelElement enabled=\"false\" selected=\"true\"/>", u"", {}},
    {"container rows select alike", u"<ListContainerElement selected=\"true\"/><ListContainerElement/>", u"", {0}},
    {"turning multiple selection off unselects all",
     u"<ListLabelElement selected=\"true\"/>", u" multiselect=\"false\"", {}},
    {"the attribute name is matched with case", u"<ListLabelElement selected=\"true\"/>", u" MultiSelect=\"false\"",
     {0}},
};

class ListSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(ListSelection, TakesEffectAtBuild) {
  const SelectionCase& c = GetParam();
  BuiltList built(u"<List" + c.list_attributes + u">" + c.rows + u"</List>", {0, 0, 200, 200});
  ASSERT_TRUE(built.Ok());
  EXPECT_EQ(built.SelectedRows(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ListSelection, testing::ValuesIn(kSelectionCases), LabelName());

TEST(ListSelection, SelectAllTakesVisibleEnabledRows) {
  BuiltList built(u"<List><ListLabelElement/><ListLabelElement visible=\"false\"/><ListLabelElement enabled=\"false\"/>"
                  u"<ListLabelElement/></List>",
                  {0, 0, 200, 200});
  ASSERT_TRUE(built.Ok());
  // Multiselect goes on first; SelectAll then skips hidden row 1 and disabled row 2.
  // GetNextSelected returns -1 once no selected row follows.
  built.List().SetMultiSelect(true);
  built.List().SelectAll();
  EXPECT_EQ(built.SelectedRows(), (std::vector<int>{0, 3}));
  EXPECT_EQ(built.List().GetSelectionCount(), 2);
  EXPECT_EQ(built.List().GetNextSelected(0), 3);
  EXPECT_EQ(built.List().GetNextSelected(3), -1);
  built.List().UnselectAll();
  EXPECT_TRUE(built.SelectedRows().empty());
  EXPECT_FALSE(built.List().ExpandItem(0)) << "list rows never expand";
}

struct StyleCase {
  const char* label;
  const char16_t* attributes;
  uint32_t style;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.label; }

using namespace platform::text_style;

// Alignment words combine: right replaces center, top drops vertical centring, and a later vcenter
// brings it back along with single line. The end-ellipsis value is accepted in capitals.
const StyleCase kStyleCases[] = {
    {"default", u"", kVerticalCenter | kSingleLine},
    {"center", u"itemalign=\"center\"", kCenter | kVerticalCenter | kSingleLine},
    {"right wins over center", u"itemalign=\"center right\"", kRight | kVerticalCenter | kSingleLine},
    {"top", u"itemvalign=\"top\"", kSingleLine},
    {"bottom", u"itemvalign=\"bottom\"", kBottom | kSingleLine},
    {"vcenter sets single line again", u"itemvalign=\"top\" itemvalign=\"vcenter\"", kVerticalCenter | kSingleLine},
    {"end ellipsis", u"itemendellipsis=\"TRUE\"", kVerticalCenter | kSingleLine | kEndEllipsis},
};

class ListItemStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(ListItemStyle, FollowsTheWords) {
  // A bare list that is never laid out; ApplyAttributes alone fills its item settings.
  CListUI list;
  list.ApplyAttributes(GetParam().attributes);
  EXPECT_EQ(list.GetItemSettings().text_style, GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Words, ListItemStyle, testing::ValuesIn(kStyleCases), LabelName());

TEST(ListItemSettings, AttributesReachTheSettings) {
  CListUI list;
  list.ApplyAttributes(u"itemfont=\"3\" itemtextpadding=\"1,2,3,4\" itemtextcolor=\"#FF112233\" itembkcolor=\"#FF445566\" "
                       u"itemaltbk=\"true\" itemselectedbkcolor=\"#FF000001\" itemhotbkcolor=\"#FF000002\" "
                       u"itemdisabledbkcolor=\"#FF000003\" itemlinecolor=\"#FF000004\" itemshowrowline=\"true\" "
                       u"itemshowcolumnline=\"true\" itemshowhtml=\"true\" itembkimage=\"row.png\" multiexpanding=\"true\"");
  const ListItemSettings& s = list.GetItemSettings();
  EXPECT_EQ(s.font, 3);
  EXPECT_EQ(s.text_padding, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(s.text_color, 0xFF112233u);
  EXPECT_EQ(s.bk_color, 0xFF445566u);
  EXPECT_TRUE(s.alternate_bk);
  // Colours given with alpha FF arrive as 0xFF000001 and so on, written here as the low value ORed
  // with the alpha byte.
  EXPECT_EQ(s.selected_bk_color, 1u | 0xFF000000u);
  EXPECT_EQ(s.hot_bk_color, 2u | 0xFF000000u);
  EXPECT_EQ(s.disabled_bk_color, 3u | 0xFF000000u);
  EXPECT_EQ(s.line_color, 4u | 0xFF000000u);
  EXPECT_TRUE(s.show_row_line && s.show_column_line && s.show_html && s.multi_expanding);
  EXPECT_EQ(s.bk_image, u"row.png");
}

TEST(ListRows, MeasureByTheListsFont) {
  BuiltList built(u"<List itemtextpadding=\"0,3,0,5\"><ListLabelElement/><ListTextElement/>"
                  u"<ListLabelElement height=\"40\"/></List>",
                  {0, 0, 200, 300});
  ASSERT_TRUE(built.Ok());
  // A row without a fixed height is font + 8 plus the text padding's top 3 and bottom 5, so a
  // 16-high font gives 32. A fixed height of 40 overrides this.
  const int height = built.FontHeight() + 8 + 3 + 5;
  EXPECT_EQ(built.Row(0)->GetItemRect().Height(), height);
  EXPECT_EQ(built.Row(1)->GetItemRect().Height(), height);
  EXPECT_EQ(built.Row(2)->GetItemRect().Height(), 40);
  CListLabelElementUI alone;
  // Outside a list, a label row measures 0 × 0, while a lone text row still reports its fixed
  // height with zero width.
  EXPECT_EQ(alone.MeasureSize({100, 100}), (platform::Size{0, 0})) << "a row without a list";
  CListTextElementUI text_alone;
  text_alone.SetFixedHeight(12);
  EXPECT_EQ(text_alone.MeasureSize({100, 100}), (platform::Size{0, 12}));
}

}  // namespace

namespace {

// Rows a layout looked at to know their order, for a list document built and laid out.
uint64_t RowOrderChecks(const std::u16string& list_markup) {
  // Resetting the static counter first makes the count cover only this build.
  platform::WorkCounter::Reset();
  BuiltList built(list_markup, {0, 0, 300, 200});
  EXPECT_TRUE(built.Ok());
  return platform::WorkCounter::Get(platform::WorkKind::kListRowOrderCheck);
}

// Lists of n and 2n of a thing must cost at most about twice the work; before, each selected
// row made the body look at every row, and each list nested in a row placed its rows twice.
TEST(ListWork, GrowsLinearlyWithSelectedRowsAndNesting) {
  // Three families of markup: n selected rows in one list, and lists or tree views nested n deep
  // around a single label.
  const auto selected_rows = [](int n) {
    return u"<List>" + Repeat(u"<ListLabelElement text=\"r\" selected=\"true\"/>", n) + u"</List>";
  };
  const auto nested_lists = [](int n) {
    return Repeat(u"<List><ListContainerElement>", n) + u"<Label text=\"x\"/>" +
           Repeat(u"</ListContainerElement></List>", n);
  };
  const auto nested_trees = [](int n) {
    return Repeat(u"<TreeView><TreeNode>", n) + u"<Label text=\"x\"/>" + Repeat(u"</TreeNode></TreeView>", n);
  };
  struct Family {
    const char* name;
    std::u16string (*markup)(int);
    int n;
  };
  const Family families[] = {{"selected rows", selected_rows, 1000},
                             {"nested lists", nested_lists, 12},
                             {"nested trees", nested_trees, 12}};
  // For each family, the doubled input may cost at most 2.5 times the smaller count in integer
  // arithmetic, so 1000 checks allow 2500. The small count must be at least n, so a build that
  // skipped the checks cannot pass.
  for (const Family& family : families) {
    const uint64_t small = RowOrderChecks(family.markup(family.n));
    const uint64_t large = RowOrderChecks(family.markup(2 * family.n));
    EXPECT_GE(small, static_cast<uint64_t>(family.n)) << family.name << ": every row looked at";
    EXPECT_LE(large, small * 5 / 2) << family.name;
  }
}

}  // namespace
