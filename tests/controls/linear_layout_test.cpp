/*
 * Lays window markup out with LaidOutLayout and checks the rectangles that vertical, horizontal
 * and plain containers give their children, as well as the vertical scroll bar and sums of huge
 * sizes. Each LayoutCase holds markup, the rectangle the root is laid out at and the expected
 * child positions in order. One parameterised test compares these for every case, and the other
 * tests build their own markup.
 */
#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include <vector>

#include "controls/scroll_bar.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"

namespace {

using platform::Rect;

struct LayoutCase {
  const char* label;
  const char16_t* markup;
  // The rectangle passed to LaidOutLayout for the root, not an expected result.
  Rect root;
  // Expected GetPos of Child(0), Child(1) and so on; only the rectangles listed here are checked.
  std::vector<Rect> children;
};

// Lets gtest print a failing case by its label rather than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

// Worked numbers: in the first case 201 pixels remain after the fixed 100, so the two stretchable
// children get 100 and, being last, 101. In the inset row, 110 − 20 of inset − 8 of padding − 20
// fixed leaves 62, or 31 each. The padded centred child is 200 − 5 − 7 = 188 wide and sits at (200
// − 188) / 2 = 6. Floating and invisible children take no padding, so the last child starts at the
// root's top.
const LayoutCase kLayoutCases[] = {
    {"last stretchable child takes the remainder",
     u"<Window><VerticalLayout><Control height=\"100\"/><Control/><Control/></VerticalLayout></Window>",
     {0, 0, 200, 301},
     {{0, 0, 200, 100}, {0, 100, 200, 200}, {0, 200, 200, 301}}},
    {"child padding between children",
     u"<Window><VerticalLayout childpadding=\"10\"><Control height=\"100\"/><Control/></VerticalLayout></Window>",
     {0, 0, 200, 301},
     {{0, 0, 200, 100}, {0, 110, 200, 301}}},
    {"fixed children centred vertically",
     u"<Window><VerticalLayout childvalign=\"vcenter\"><Control height=\"100\"/><Control height=\"50\"/>"
     u"</VerticalLayout></Window>",
     {0, 0, 100, 300},
     {{0, 75, 100, 175}, {0, 175, 100, 225}}},
    {"fixed children at the bottom",
     u"<Window><VerticalLayout childvalign=\"bottom\"><Control height=\"100\"/><Control height=\"50\"/>"
     u"</VerticalLayout></Window>",
     {0, 0, 100, 300},
     {{0, 150, 100, 250}, {0, 250, 100, 300}}},
    {"valign ignored with a stretchable child",
     u"<Window><VerticalLayout childvalign=\"bottom\"><Control height=\"100\"/><Control/></VerticalLayout></Window>",
     {0, 0, 100, 300},
     {{0, 0, 100, 100}, {0, 100, 100, 300}}},
    {"minimum height of a stretchable child",
     u"<Window><VerticalLayout><Control minheight=\"80\"/><Control/></VerticalLayout></Window>",
     {0, 0, 100, 100},
     {{0, 0, 100, 80}, {0, 80, 100, 100}}},
    {"centred fixed width; a centred child ignores its padding's side",
     u"<Window><VerticalLayout childalign=\"center\"><Control width=\"50\" height=\"10\"/>"
     u"<Control padding=\"5,0,7,0\" height=\"10\"/></VerticalLayout></Window>",
     {0, 0, 200, 100},
     {{75, 0, 125, 10}, {6, 10, 194, 20}}},
    {"row fills the height unless capped",
     u"<Window><HorizontalLayout childvalign=\"vcenter\"><Control width=\"30\"/><Control width=\"30\" height=\"20\"/>"
     u"</HorizontalLayout></Window>",
     {0, 0, 200, 100},
     {{0, 0, 30, 100}, {30, 40, 60, 60}}},
    {"row shares the width and centres fixed children",
     u"<Window><HorizontalLayout childalign=\"center\"><Control width=\"40\"/><Control width=\"60\"/>"
     u"</HorizontalLayout></Window>",
     {0, 0, 200, 40},
     {{50, 0, 90, 40}, {90, 0, 150, 40}}},
    {"inset and stretchable row children",
     u"<Window><HorizontalLayout inset=\"10,5,10,5\" childpadding=\"4\"><Control/><Control/><Control width=\"20\"/>"
     u"</HorizontalLayout></Window>",
     {0, 0, 110, 50},
     {{10, 5, 41, 45}, {45, 5, 76, 45}, {80, 5, 100, 45}}},
    {"float child at its pos, invisible children take no room",
     u"<Window><VerticalLayout childpadding=\"10\"><Control float=\"true\" pos=\"10,10,60,30\"/>"
     u"<Control visible=\"false\" height=\"40\"/><Control height=\"30\"/></VerticalLayout></Window>",
     {100, 100, 300, 300},
     {{110, 110, 160, 130}, {0, 0, 0, 0}, {100, 100, 300, 130}}},
    {"float child aligned to the bottom right",
     u"<Window><Container><Control float=\"true\" pos=\"0,0,20,10\" floatalign=\"right,bottom\"/></Container></Window>",
     {0, 0, 100, 50},
     {{80, 40, 100, 50}}},
    {"plain container stacks its children",
     u"<Window><Container inset=\"2,2,2,2\"><Control/><Control maxwidth=\"50\"/></Container></Window>",
     {0, 0, 100, 80},
     {{2, 2, 98, 78}, {2, 2, 52, 78}}},
};

class LinearLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(LinearLayout, PlacesChildren) {
  const LayoutCase& c = GetParam();
  LaidOutLayout layout(c.markup, c.root);
  ASSERT_NE(layout.Root(), nullptr);
  for (size_t i = 0; i < c.children.size(); ++i) {
    // Stops this case on a missing child instead of dereferencing null; the streamed index names
    // the child.
    ASSERT_NE(layout.Child(static_cast<int>(i)), nullptr) << i;
    EXPECT_EQ(layout.Child(static_cast<int>(i))->GetPos(), c.children[i]) << "child " << i;
  }
}

// ValuesIn runs one test per entry of kLayoutCases, and LabelName() supplies their generated
// names.
INSTANTIATE_TEST_SUITE_P(Cases, LinearLayout, testing::ValuesIn(kLayoutCases), LabelName());

TEST(ScrollBars, VerticalBarAppearsOnlyWhenContentOverflows) {
  // Inset 5 leaves 100 pixels of height inside 110, so the 50-high child fits, the bar stays
  // hidden and the child keeps the full inner width.
  LaidOutLayout fits(u"<Window><VerticalLayout vscrollbar=\"true\" inset=\"5,5,5,5\"><Control height=\"50\"/>"
                     u"</VerticalLayout></Window>",
                     {0, 0, 200, 110});
  auto* fits_root = static_cast<CContainerUI*>(fits.Root());
  EXPECT_FALSE(fits_root->GetVerticalScrollBar()->IsVisible());
  EXPECT_EQ(fits.Child(0)->GetPos(), (Rect{5, 5, 195, 55}));

  // A 150-high child in 100 gives a range of 150 − 100 = 50. The 16-wide bar takes x 179..195
  // inside the right inset, and the child ends at 179.
  LaidOutLayout overflows(u"<Window><VerticalLayout vscrollbar=\"true\" inset=\"5,5,5,5\"><Control height=\"150\"/>"
                          u"</VerticalLayout></Window>",
                          {0, 0, 200, 110});
  auto* root = static_cast<CContainerUI*>(overflows.Root());
  CScrollBarUI* bar = root->GetVerticalScrollBar();
  ASSERT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetScrollRange(), 50);
  EXPECT_EQ(bar->GetPos(), (Rect{179, 5, 195, 105}));
  EXPECT_EQ(overflows.Child(0)->GetPos(), (Rect{5, 5, 179, 155})) << "16 pixels narrower";
}

TEST(ScrollBars, PlainContainerKeepsTheStripFree) {
  // Unlike the fitting VerticalLayout above, a plain Container with vscrollbar leaves its child
  // 100 − 16 = 84 wide even though nothing overflows.
  LaidOutLayout layout(u"<Window><Container vscrollbar=\"true\"><Control/></Container></Window>", {0, 0, 100, 50});
  EXPECT_EQ(layout.Child(0)->GetPos(), (Rect{0, 0, 84, 50}));
}

TEST(LayoutBounds, HugeSizesDoNotOverflow) {
  // Three heights of two billion, plus padding of two billion on each side, exceed a 32-bit int
  // when summed; the test only asks that the last child's rectangle is not inverted.
  LaidOutLayout layout(u"<Window><VerticalLayout childvalign=\"vcenter\">"
                       u"<Control height=\"2000000000\" padding=\"2000000000,2000000000,2000000000,2000000000\"/>"
                       u"<Control height=\"2000000000\"/><Control height=\"2000000000\"/></VerticalLayout></Window>",
                       {0, 0, 100, 100});
  ASSERT_NE(layout.Child(2), nullptr);
  EXPECT_GE(layout.Child(2)->GetPos().bottom, layout.Child(2)->GetPos().top);
}

}  // namespace
