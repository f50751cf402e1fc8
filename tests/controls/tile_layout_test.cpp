/*
 * Checks where CTileLayoutUI puts its children. Repeat and Tile build the markup, and a table of
 * cases compares each child's laid-out rectangle inside a given root. Further tests check that an
 * item width sets the column count anew at each layout and is scaled with the DPI, that
 * overflowing rows bring up the vertical bar, and that a very long child list stops at the control
 * budget of one build.
 */
#include "controls/layouts/tile_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/build_limits.h"
#include "platform/system/ui_string.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// Joins times copies of piece; zero or a negative count gives an empty string.
std::u16string Repeat(const std::u16string& piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::u16string Tile(const std::u16string& attributes, const std::u16string& children) {
  return u"<Window><TileLayout " + attributes + u">" + children + u"</TileLayout></Window>";
}

struct TileCase {
  const char* label;
  std::u16string markup;
  Rect root;
  std::vector<Rect> children;
};

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.label; }

const std::u16string kSixOf40 = Repeat(u"<Control height=\"40\"/>", 6);

// Worked cases: itemsize 100 in 300 gives 3 columns, and rows take the children's 40, not the
// item's 80. With childpadding 10 each tile loses 5 on each inner side, 0..95, 105..195 and
// 205..300, and the second row starts 40 + 10 = 50 down. A row is as high as its tallest child,
// 60, so a 20-high child centres at (60 − 20) / 2 = 20. Padding 10,4,20,6 shrinks a 100 tile to
// 10..80 and makes its row 30 + 4 + 6 = 40 high. An inset of 10 leaves 200 of 220, two columns.
const TileCase kTileCases[] = {
    {"item width gives three columns",
     Tile(u"itemsize=\"100,80\"", kSixOf40),
     {0, 0, 300, 200},
     {{0, 0, 100, 40}, {100, 0, 200, 40}, {200, 0, 300, 40}, {0, 40, 100, 80}, {100, 40, 200, 80}, {200, 40, 300, 80}}},
    {"child padding: outer cells lose half a gap inside, middle cells on both sides",
     Tile(u"itemsize=\"100,80\" childpadding=\"10\"", kSixOf40),
     {0, 0, 300, 200},
     {{0, 0, 95, 40}, {105, 0, 195, 40}, {205, 0, 300, 40}, {0, 50, 95, 90}, {105, 50, 195, 90}, {205, 50, 300, 90}}},
    {"columns without item size share the width",
     Tile(u"columns=\"4\"", Repeat(u"<Control height=\"30\"/>", 5)),
     {0, 0, 400, 100},
     {{0, 0, 100, 30}, {100, 0, 200, 30}, {200, 0, 300, 30}, {300, 0, 400, 30}, {0, 30, 100, 60}}},
    {"row as high as its tallest member, members centred in their tiles",
     Tile(u"columns=\"3\"",
          u"<Control width=\"50\" height=\"20\"/><Control height=\"60\"/><Control height=\"30\"/><Control height=\"10\"/>"),
     {0, 0, 300, 200},
     {{25, 20, 75, 40}, {100, 0, 200, 60}, {200, 15, 300, 45}, {0, 60, 100, 70}}},
    {"a child's padding narrows its tile and heightens its row",
     Tile(u"columns=\"2\"", u"<Control height=\"30\" padding=\"10,4,20,6\"/><Control height=\"30\"/>"),
     {0, 0, 200, 100},
     {{10, 7, 80, 37}, {100, 5, 200, 35}}},
    {"inset",
     Tile(u"itemsize=\"100,10\" inset=\"10,10,10,10\"", Repeat(u"<Control height=\"20\"/>", 3)),
     {0, 0, 220, 100},
     {{10, 10, 110, 30}, {110, 10, 210, 30}, {10, 30, 110, 50}}},
    {"float children keep their pos and take no cell",
     Tile(u"columns=\"2\"", u"<Control float=\"true\" pos=\"5,5,15,15\"/><Control height=\"20\"/><Control height=\"20\"/>"),
     {0, 0, 200, 100},
     {{5, 5, 15, 15}, {0, 0, 100, 20}, {100, 0, 200, 20}}},
    {"item wider than the content: one column",
     Tile(u"itemsize=\"500,10\"", Repeat(u"<Control height=\"20\"/>", 2)),
     {0, 0, 300, 100},
     {{0, 0, 300, 20}, {0, 20, 300, 40}}},
    {"huge item width: one column",
     Tile(u"itemsize=\"99999999,1\"", Repeat(u"<Control height=\"20\"/>", 2)),
     {0, 0, 300, 100},
     {{0, 0, 300, 20}, {0, 20, 300, 40}}},
    {"zero item size keeps the given columns",
     Tile(u"columns=\"2\" itemsize=\"0,0\"", Repeat(u"<Control height=\"20\"/>", 2)),
     {0, 0, 300, 100},
     {{0, 0, 150, 20}, {150, 0, 300, 20}}},
    {"columns 0 is ignored",
     Tile(u"columns=\"0\"", Repeat(u"<Control height=\"20\"/>", 2)),
     {0, 0, 300, 100},
     {{0, 0, 300, 20}, {0, 20, 300, 40}}},
    {"negative columns are ignored, an earlier count stays",
     Tile(u"columns=\"2\" columns=\"-3\"", Repeat(u"<Control height=\"20\"/>", 2)),
     {0, 0, 300, 100},
     {{0, 0, 150, 20}, {150, 0, 300, 20}}},
    {"invisible children take no cell",
     Tile(u"columns=\"2\"", u"<Control visible=\"false\" height=\"20\"/><Control height=\"20\"/><Control height=\"20\"/>"),
     {0, 0, 200, 100},
     {{0, 0, 0, 0}, {0, 0, 100, 20}, {100, 0, 200, 20}}},
};

class TileLayout : public testing::TestWithParam<TileCase> {};

TEST_P(TileLayout, PlacesChildrenInCells) {
  const TileCase& c = GetParam();
  LaidOutLayout layout(c.markup.c_str(), c.root);
  ASSERT_NE(layout.Root(), nullptr);
  // The count is checked first so the loop never asks for a child that is not there; invisible
  // children still count and keep an empty rectangle.
  ASSERT_EQ(static_cast<CContainerUI*>(layout.Root())->GetCount(), static_cast<int>(c.children.size()));
  for (size_t i = 0; i < c.children.size(); ++i) {
    EXPECT_EQ(layout.Child(static_cast<int>(i))->GetPos(), c.children[i]) << "child " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TileLayout, testing::ValuesIn(kTileCases), LabelName());

// 100 fits three times in 300, overriding columns 2; at width 500 it fits five times, so child 4
// closes the first row at 400..500 and child 5 starts the second.
TEST(TileLayoutColumns, ItemWidthRecomputesTheCountAtEveryLayout) {
  LaidOutLayout layout(Tile(u"columns=\"2\" itemsize=\"100,10\"", kSixOf40).c_str(), {0, 0, 300, 200});
  auto* tile = dynamic_cast<CTileLayoutUI*>(layout.Root());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetColumns(), 3) << "the item width wins over columns";
  tile->SetPosition({0, 0, 500, 200}, true);
  EXPECT_EQ(tile->GetColumns(), 5);
  EXPECT_EQ(layout.Child(4)->GetPos(), (Rect{400, 0, 500, 40}));
  EXPECT_EQ(layout.Child(5)->GetPos(), (Rect{0, 40, 100, 80}));
}

// At 600 wide there are 6 columns; after SetDpi(192) and a new layout each item is 200 wide,
// leaving room for 3.
TEST(TileLayoutColumns, ItemWidthIsScaledWithTheWindow) {
  LaidOutLayout layout(Tile(u"itemsize=\"100,80\"", kSixOf40).c_str(), {0, 0, 600, 200});
  auto* tile = dynamic_cast<CTileLayoutUI*>(layout.Root());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetColumns(), 6);
  layout.Manager().GetDpiScaler().SetDpi(192);
  tile->SetPosition({0, 0, 600, 200}, true);
  EXPECT_EQ(tile->GetColumns(), 3) << "200 pixels per item at 200 %";
}

// Four 40-high children need 160 of 100, a scroll range of 60; the 16-pixel bar leaves 84 of
// width, and child 3 sits at 3 × 40 = 120.
TEST(TileLayoutScrolling, OverflowingRowsShowTheVerticalBar) {
  LaidOutLayout layout(Tile(u"vscrollbar=\"true\"", Repeat(u"<Control height=\"40\"/>", 4)).c_str(), {0, 0, 100, 100});
  auto* tile = static_cast<CContainerUI*>(layout.Root());
  ASSERT_TRUE(tile->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(tile->GetVerticalScrollBar()->GetScrollRange(), 60);
  EXPECT_EQ(layout.Child(0)->GetPos(), (Rect{0, 0, 84, 40})) << "narrowed by the bar";
  EXPECT_EQ(layout.Child(3)->GetPos(), (Rect{0, 120, 84, 160}));
}

// 10-wide items give 100 columns in 1000, so later rows are placed far below the root's 1000
// height.
TEST(TileLayoutBounds, AHundredThousandTilesEndAtTheControlBudget) {
  const std::u16string markup = Tile(u"itemsize=\"10,10\"", Repeat(u"<Control height=\"10\"/>", 100000));
  LaidOutLayout layout(markup.c_str(), {0, 0, 1000, 1000});
  auto* tile = static_cast<CContainerUI*>(layout.Root());
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->GetCount(), kMaxControlsPerBuild - 1) << "the tile layout itself is one of the controls";
  const int last = tile->GetCount() - 1;  // 99,998: row 999, column 98
  EXPECT_EQ(layout.Child(last)->GetPos(), (Rect{980, 9990, 990, 10000}));
}

}  // namespace
