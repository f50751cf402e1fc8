/*
 * Checks which page of a CTabLayoutUI is current and shown, and how CAnimationTabLayoutUI slides
 * to a new page. Markup cases read back the current index and each child's visibility after
 * layout. TabChildList adds pages in code and follows the current index through selection,
 * insertion and removal. Placement tests check that only the current page gets a position and that
 * selecting lays the tab out again. The slide tests step frames by hand through SlideFrame and
 * compare the tab's own moving position with the page's final place.
 */
#include "controls/layouts/tab_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// Collects IsVisible of each child in order, so a tab with no children gives an empty vector.
std::vector<bool> Visibility(const CContainerUI& tab) {
  std::vector<bool> shown;
  for (int i = 0; i < tab.GetCount(); ++i) shown.push_back(tab.GetItemAt(i)->IsVisible());
  return shown;
}

struct SelectionCase {
  const char* label;
  const char16_t* markup;
  int current;
  std::vector<bool> visible;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.label; }

// A selectedid outside 0 to count − 1 is ignored, leaving the first page current, and an empty tab
// has no current page (−1). In the animated tab a selectedid of 1 starts a slide, so both pages
// stay hidden; a selectedid of 0 names the page already current, and the first page shows.
const SelectionCase kSelectionCases[] = {
    {"the first child shows, the others start hidden",
     u"<Window><TabLayout><Control/><Control/><Control/></TabLayout></Window>", 0, {true, false, false}},
    {"selectedid shows its child only",
     u"<Window><TabLayout selectedid=\"2\"><Control/><Control/><Control/></TabLayout></Window>", 2,
     {false, false, true}},
    {"selectedid past the end changes nothing",
     u"<Window><TabLayout selectedid=\"3\"><Control/><Control/><Control/></TabLayout></Window>", 0,
     {true, false, false}},
    {"negative selectedid changes nothing",
     u"<Window><TabLayout selectedid=\"-1\"><Control/><Control/></TabLayout></Window>", 0, {true, false}},
    {"selectedid on an empty tab changes nothing", u"<Window><TabLayout selectedid=\"0\"/></Window>", -1, {}},
    // A child's own attributes arrive after it was added: hiding the first page afterwards
    // leaves it current, and the tab shows no page.
    {"a page hidden by its own attribute stays current",
     u"<Window><TabLayout><Control visible=\"false\"/><Control/></TabLayout></Window>", 0, {false, false}},
    {"the animated tab hides every page until its slide runs",
     u"<Window><AnimationTabLayout selectedid=\"1\"><Control/><Control/></AnimationTabLayout></Window>", 1,
     {false, false}},
    {"the animated tab shows its first page when nothing else is selected",
     u"<Window><AnimationTabLayout selectedid=\"0\"><Control/><Control/></AnimationTabLayout></Window>", 0,
     {true, false}},
};

class TabSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(TabSelection, CurrentPageAndVisibility) {
  const SelectionCase& c = GetParam();
  LaidOutLayout layout(c.markup, {0, 0, 100, 100});
  auto* tab = dynamic_cast<CTabLayoutUI*>(layout.Root());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetCurSel(), c.current);
  EXPECT_EQ(Visibility(*tab), c.visible);
  // Presence of the custom attribute must match whether the markup mentions selectedid at all,
  // including the cases where its value was ignored.
  EXPECT_EQ(tab->GetCustomAttribute(u"selectedid").has_value(),
            std::u16string_view(c.markup).find(u"selectedid") != std::u16string_view::npos)
      << "selectedid is kept as a custom attribute too";
}

INSTANTIATE_TEST_SUITE_P(Cases, TabSelection, testing::ValuesIn(kSelectionCases), LabelName());

// Pages added in code, with the child-list bookkeeping of the current index.
class TabChildList : public testing::Test {
 protected:
  // Visibility is set before Add, so the tab sees the page's state when choosing the current
  // index; the page is added to the tab as a child.
  CControlUI* AddPage(bool visible = true) {
    auto* page = new CControlUI();
    page->SetVisible(visible);
    EXPECT_TRUE(tab_.Add(page));
    return page;
  }
  CTabLayoutUI tab_;
};

// The hidden first page is skipped, the second becomes current, and the third starts hidden like
// every page after the current one.
TEST_F(TabChildList, FirstVisiblePageAddedBecomesCurrent) {
  AddPage(false);
  AddPage();
  AddPage();
  EXPECT_EQ(tab_.GetCurSel(), 1);
  EXPECT_EQ(Visibility(tab_), (std::vector<bool>{false, true, false}));
}

// Of two pages the second is current at 1; inserting at 0 pushes it to 2, and the pointer check
// shows the index still names the same page.
TEST_F(TabChildList, InsertingBeforeTheCurrentPageMovesItsIndex) {
  AddPage();
  CControlUI* current = AddPage();
  ASSERT_TRUE(tab_.SelectItem(current));
  auto* before = new CControlUI();
  ASSERT_TRUE(tab_.AddAt(before, 0));
  EXPECT_EQ(tab_.GetCurSel(), 2);
  EXPECT_EQ(tab_.GetItemAt(tab_.GetCurSel()), current);
  auto* after = new CControlUI();
  ASSERT_TRUE(tab_.AddAt(after, 3));
  EXPECT_FALSE(after->IsVisible()) << "a page inserted after the current one starts hidden";
}

// Of three pages the third is current; removing the first leaves it at 1, removing it then makes
// index 0 current and shown, and removing the last page or calling RemoveAll leaves −1.
TEST_F(TabChildList, RemovingPagesKeepsTheCurrentIndexRight) {
  CControlUI* first = AddPage();
  AddPage();
  CControlUI* third = AddPage();
  ASSERT_TRUE(tab_.SelectItem(2));
  ASSERT_TRUE(tab_.Remove(first));
  EXPECT_EQ(tab_.GetCurSel(), 1) << "a page before the current one moves it down";
  EXPECT_EQ(tab_.GetItemAt(1), third);
  ASSERT_TRUE(tab_.Remove(third));
  EXPECT_EQ(tab_.GetCurSel(), 0) << "removing the current page makes the first current";
  EXPECT_TRUE(tab_.GetItemAt(0)->IsVisible());
  ASSERT_TRUE(tab_.Remove(tab_.GetItemAt(0)));
  EXPECT_EQ(tab_.GetCurSel(), -1);
  AddPage();
  AddPage();
  tab_.RemoveAll();
  EXPECT_EQ(tab_.GetCurSel(), -1);
  EXPECT_EQ(tab_.GetCount(), 0);
}

// A control that is not a child, index 2 of two pages and −1 are all refused, and the current
// index stays 0.
TEST_F(TabChildList, SelectItemChecksItsArgument) {
  AddPage();
  CControlUI* second = AddPage();
  CControlUI stranger;
  EXPECT_FALSE(tab_.SelectItem(&stranger));
  EXPECT_FALSE(tab_.SelectItem(2));
  EXPECT_FALSE(tab_.SelectItem(-1));
  EXPECT_EQ(tab_.GetCurSel(), 0);
  EXPECT_TRUE(tab_.SelectItem(second));
  EXPECT_TRUE(tab_.SelectItem(1)) << "selecting the current page again succeeds";
  EXPECT_EQ(Visibility(tab_), (std::vector<bool>{false, true}));
}

// Only child 1 is placed, from the inset and its padding: left 5 + 2 = 7, top 5 + 3 = 8, right 7 +
// 50 = 57, bottom 100 − 5 − 5 = 90; the floating child 2 is hidden, so its pos is never applied.
TEST(TabLayoutPlacement, OnlyTheCurrentPageIsPlaced) {
  LaidOutLayout layout(u"<Window><TabLayout inset=\"5,5,5,5\" selectedid=\"1\">"
                       u"<Control/><Control padding=\"2,3,4,5\" width=\"50\"/><Control float=\"true\" pos=\"1,1,11,11\"/>"
                       u"</TabLayout></Window>",
                       {0, 0, 200, 100});
  EXPECT_EQ(layout.Child(0)->GetPos(), (Rect{})) << "a hidden page is never placed";
  EXPECT_EQ(layout.Child(1)->GetPos(), (Rect{7, 8, 57, 90}));
  EXPECT_EQ(layout.Child(2)->GetPos(), (Rect{})) << "hidden like every page but the current one";

  auto* tab = static_cast<CTabLayoutUI*>(layout.Root());
  ASSERT_TRUE(tab->SelectItem(0));
  EXPECT_EQ(layout.Child(0)->GetPos(), (Rect{5, 5, 195, 95})) << "selecting lays the tab out again";
}

// Moving from page 0 to page 2 sets direction −1 and a start rectangle shifted right; every page
// stays hidden until the first frame.
TEST(AnimationTabLayout, SlidesTheWholeTabInFromTheRightWhenMovingForward) {
  LaidOutLayout layout(u"<Window><AnimationTabLayout><Control/><Control/><Control/></AnimationTabLayout></Window>",
                       {0, 0, 200, 100});
  auto* tab = dynamic_cast<CAnimationTabLayoutUI*>(layout.Root());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->SelectItem(2));
  const TabSlide& slide = tab->Slide();
  EXPECT_EQ(slide.direction, -1);
  EXPECT_EQ(slide.start, (Rect{148, 0, 348, 100})) << "a width less 52 pixels to the right";
  EXPECT_EQ(Visibility(*tab), (std::vector<bool>{false, false, false}));

  // Frame 1 moves the tab from 148 to 135, 13 pixels to the left, and shows the new page.
  tab->SlideFrame(1);
  EXPECT_TRUE(layout.Child(2)->IsVisible()) << "the new page shows from the first frame";
  EXPECT_EQ(tab->GetPos(), (Rect{135, 0, 335, 100}));
  for (int frame = 2; frame < TabSlide::kFrames; ++frame) tab->SlideFrame(frame);
  // Before the last frame the left edge has reached 0 while the right is still short at 166; the
  // last frame ends the slide and gives both tab and page the full 200 width.
  EXPECT_EQ(tab->GetPos(), (Rect{0, 0, 166, 100})) << "the left edge stops at the end's";
  tab->SlideFrame(TabSlide::kFrames);
  EXPECT_FALSE(tab->Slide().running);
  EXPECT_EQ(tab->GetPos(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(layout.Child(2)->GetPos(), (Rect{0, 0, 200, 100}));
}

// Going from page 1 back to page 0 in a vertical tab sets direction 1 and starts one height, 100,
// above; frame 1 moves the tab 6 down.
TEST(AnimationTabLayout, VerticalSlidesComeFromAboveWhenMovingBack) {
  LaidOutLayout layout(u"<Window><AnimationTabLayout animation_direction=\"Vertical\" selectedid=\"1\">"
                       u"<Control/><Control/></AnimationTabLayout></Window>",
                       {0, 0, 200, 100});
  auto* tab = static_cast<CAnimationTabLayoutUI*>(layout.Root());
  ASSERT_TRUE(tab->Slide().vertical);
  ASSERT_TRUE(tab->SelectItem(0));
  EXPECT_EQ(tab->Slide().direction, 1);
  EXPECT_EQ(tab->Slide().start, (Rect{0, -100, 200, 0}));
  tab->SlideFrame(1);
  EXPECT_EQ(tab->GetPos(), (Rect{0, -94, 200, 6}));

  // "up" does not make the slide vertical, so it stays horizontal.
  LaidOutLayout horizontal(u"<Window><AnimationTabLayout animation_direction=\"up\"/></Window>", {0, 0, 10, 10});
  EXPECT_FALSE(static_cast<CAnimationTabLayoutUI*>(horizontal.Root())->Slide().vertical);
}

// Removing the page being slid to clears Slide().child, so the next frame has no page to show and
// the other page remains.
TEST(AnimationTabLayout, RemovingTheSlidingPageForgetsIt) {
  CAnimationTabLayoutUI tab;
  tab.Add(new CControlUI());
  CControlUI* page = new CControlUI();
  tab.Add(page);
  ASSERT_TRUE(tab.SelectItem(page));
  ASSERT_EQ(tab.Slide().child, page);
  ASSERT_TRUE(tab.Remove(page));
  EXPECT_EQ(tab.Slide().child, nullptr);
  tab.SlideFrame(1);  // nothing left to show: must not touch the removed page
  EXPECT_EQ(tab.GetCount(), 1);
}

// The plain tab answers "tablayout" but not the animated name, while the animated tab answers all
// four names from its own up to Control.
TEST(TabLayoutInterfaces, ClassTextsAndInterfaceNames) {
  CTabLayoutUI tab;
  CAnimationTabLayoutUI animated;
  EXPECT_EQ(tab.GetClassText(), u"TabLayoutUI");
  EXPECT_EQ(animated.GetClassText(), u"AnimationTabLayoutUI");
  EXPECT_EQ(tab.AsInterface(u"tablayout"), &tab);
  EXPECT_EQ(tab.AsInterface(u"AnimationTabLayout"), nullptr);
  for (const char16_t* name : {u"AnimationTabLayout", u"TabLayout", u"Container", u"Control"}) {
    EXPECT_NE(animated.AsInterface(name), nullptr) << platform::UiToUtf8(name);
  }
}

}  // namespace
