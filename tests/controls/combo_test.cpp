// Combos in their closed state: the selected item's text in the combo's own text settings (or,
// in a combo box, the item's own text with the item settings, left of the arrow), the state
// image by state, the selection kept within the items, and many items.

#include <gtest/gtest.h>

#include <string>

#include "controls/input/combo.h"
#include "controls/lists/list_element.h"
#include "paint/paint_manager.h"
#include "platform/text/text_style.h"
#include "tests/support/png_file.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

using namespace platform::text_style;
using platform::Rect;

// kNone is a fully transparent pixel: AnyOtherThan with it asks whether anything was painted at
// all.
constexpr uint32_t kNone = 0, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// Builds large markup for the stress test below; zero or negative `times` gives an empty string.
std::u16string Repeat(const std::u16string& piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The second item is the one marked selected in markup.
const std::u16string kThreeItems =
    u"<ListLabelElement text=\"First\"/><ListLabelElement text=\"Second\" selected=\"true\"/>"
    u"<ListLabelElement text=\"Third\"/>";

TEST(Combo, ShowsTheSelectedItemsTextInItsOwnSettingsAndNotTheItems) {
  // Item colours that would show if the items painted themselves in place.
  RenderedLayout combo((u"<Window><Combo textpadding=\"6,0,6,0\" textcolor=\"#FF0000FF\" itembkcolor=\"#FFFF0000\" "
                        u"itemselectedbkcolor=\"#FF00FF00\">" +
                        kThreeItems + u"</Combo></Window>")
                           .c_str(),
                       200, 30);
  // A label with the selected item's text and the combo's own padding and colour is the expected
  // picture.
  RenderedLayout label(u"<Window><Label text=\"Second\" textpadding=\"6,0,6,0\" textcolor=\"#FF0000FF\"/></Window>", 200,
                       30);
  ASSERT_TRUE(combo.Ok());
  ASSERT_TRUE(label.Ok());
  // Guards against a trivial pass in which both pictures are empty.
  EXPECT_TRUE(label.AnyOtherThan({0, 0, 200, 30}, kNone));
  EXPECT_TRUE(SamePixels(combo.Pixels(), label.Pixels()));
  EXPECT_EQ(combo.RootAs<CComboUI>()->GetText(), u"Second");
}

// Selection made by code, starting from the first item selected in markup; the second item is
// disabled.
struct SelectionCase {
  // Names the case in the test output through LabelName.
  const char* label;
  // Index passed to SelectItem.
  int index;
  // Expected return value of SelectItem.
  bool accepted;
  // Expected GetCurrentSelection afterwards, -1 for none.
  int selection;
  // Expected combo text afterwards.
  const char16_t* text;
};

const SelectionCase kSelectionCases[] = {
    {"an item", 2, true, 2, u"Third"},
    {"past the end: the last item", 99, true, 2, u"Third"},
    {"a negative index: none", -3, false, -1, u""},
    {"a disabled item: none", 1, false, -1, u""},
    {"the selected one again", 0, true, 0, u"First"},
};

class ComboSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(ComboSelection, StaysWithinTheItemsAndShowsOnlyWhatIsSelected) {
  const SelectionCase& c = GetParam();
  RenderedLayout picture(u"<Window><Combo><ListLabelElement text=\"First\" selected=\"true\"/>"
                         u"<ListLabelElement text=\"Second\" enabled=\"false\"/><ListLabelElement text=\"Third\"/>"
                         u"</Combo></Window>",
                         200, 30);
  auto* combo = picture.RootAs<CComboUI>();
  ASSERT_NE(combo, nullptr);
  auto* first = dynamic_cast<CListLabelElementUI*>(combo->GetItemAt(0));
  ASSERT_NE(first, nullptr);
  // The first item starts selected, so each case also shows whether that earlier selection was
  // given up.
  EXPECT_EQ(combo->SelectItem(c.index), c.accepted);
  EXPECT_EQ(combo->GetCurrentSelection(), c.selection);
  EXPECT_EQ(first->IsSelected(), c.selection == 0) << "the old selection is given up";
  EXPECT_EQ(combo->GetText(), c.text);
  picture.Repaint();
  // The combo paints something only while an item is selected; with no selection and no text, the
  // box stays transparent.
  EXPECT_EQ(picture.AnyOtherThan({0, 0, 200, 30}, kNone), c.selection >= 0);
}

INSTANTIATE_TEST_SUITE_P(Index, ComboSelection, testing::ValuesIn(kSelectionCases), LabelName());

TEST(Combo, ItemsInsertedOrRemovedKeepTheSelectionOnItsItem) {
  RenderedLayout picture((u"<Window><Combo>" + kThreeItems + u"</Combo></Window>").c_str(), 200, 30);
  auto* combo = picture.RootAs<CComboUI>();
  ASSERT_NE(combo, nullptr);
  auto* inserted = new CListLabelElementUI;
  inserted->SetText(u"Zero");
  // Inserting at the front moves the selected item from index 1 to 2, and the combo's selection
  // follows it.
  ASSERT_TRUE(combo->AddAt(inserted, 0));
  EXPECT_EQ(combo->GetCurrentSelection(), 2);
  EXPECT_EQ(inserted->GetIndex(), 0);
  EXPECT_EQ(combo->GetText(), u"Second");
  ASSERT_TRUE(combo->RemoveAt(0));
  // Removing the inserted item moves the selection back to "Second" at index 1.
  EXPECT_EQ(combo->GetText(), u"Second");
  // The items left after a removal are renumbered: the last one now reports index 2.
  EXPECT_EQ(dynamic_cast<CListLabelElementUI*>(combo->GetItemAt(2))->GetIndex(), 2);
  // Removes "Second" itself, which clears the selection.
  ASSERT_TRUE(combo->RemoveAt(1));
  EXPECT_EQ(combo->GetCurrentSelection(), -1) << "the selected item went";
  EXPECT_EQ(combo->GetText(), u"");
}

TEST(Combo, AHundredThousandItemsStillShowTheSelection) {
  const std::u16string markup = u"<Window><Combo><ListLabelElement text=\"Picked\" selected=\"true\"/>" +
                                Repeat(u"<ListLabelElement text=\"item\"/>", 100000) + u"</Combo></Window>";
  RenderedLayout picture(markup.c_str(), 200, 30);
  auto* combo = picture.RootAs<CComboUI>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCurrentSelection(), 0);
  EXPECT_EQ(combo->GetText(), u"Picked");
  EXPECT_TRUE(picture.AnyOtherThan({0, 0, 200, 30}, kNone));
  // The closed combo lays out none of its items, so even the last of the 100001 items has an empty
  // rectangle.
  EXPECT_EQ(combo->GetItemAt(combo->GetCount() - 1)->GetItemRect(), Rect{}) << "items have no place in the box";
}

// The combo's own alignment words differ from a label's: "left" also turns single line off.
struct StyleCase {
  // Used by LabelName to name the case.
  const char* label;
  // Markup attributes added to an otherwise bare Combo.
  const char16_t* attributes;
  // Expected GetTextStyle bits.
  uint32_t style;
};

const StyleCase kStyleCases[] = {
    {"default", u"", kVerticalCenter | kSingleLine},
    {"left turns single line off", u"align=\"left\"", kVerticalCenter},
    {"center keeps it", u"align=\"center\"", kCenter | kVerticalCenter | kSingleLine},
    {"right turns it off", u"align=\"right\"", kRight | kVerticalCenter},
    {"top sets it again", u"align=\"left\" valign=\"top\"", kSingleLine},
    {"bottom", u"valign=\"bottom\"", kBottom | kSingleLine},
    {"word break", u"wordbreak=\"true\"", kVerticalCenter | kWordBreak | kEditControl},
    {"no word break", u"wordbreak=\"true\" wordbreak=\"no\"", kVerticalCenter | kSingleLine},
    {"end ellipsis", u"endellipsis=\"TRUE\"", kVerticalCenter | kSingleLine | kEndEllipsis},
};

class ComboTextStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(ComboTextStyle, FollowsTheAlignmentWords) {
  const std::u16string markup = u"<Window><Combo " + std::u16string(GetParam().attributes) + u"/></Window>";
  LaidOutLayout layout(markup.c_str(), {0, 0, 100, 30});
  auto* combo = dynamic_cast<CComboUI*>(layout.Root());
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetTextStyle(), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Words, ComboTextStyle, testing::ValuesIn(kStyleCases), LabelName());

// --- Images ---

constexpr uint32_t kCells[] = {0xFF000080, 0xFF008000, 0xFF800000, 0xFF808000, 0xFF008080};

class ComboImages : public testing::Test {
 protected:
  void SetUp() override {
    // The skin location is reset first so nothing from an earlier test changes how the files below
    // are found.
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    skin_.Write("green.png", PngFrom(2, 2, [](int, int) { return kGreen; }));
    skin_.Write("red.png", PngFrom(2, 2, [](int, int) { return kRed; }));
    // Five cells of 20 × 10: normal, hot, pushed, focused, disabled.
    skin_.Write("arrow.png", PngFrom(100, 10, [](int x, int) { return kCells[x / 20]; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  TempFolder skin_;
};

struct StateImageCase {
  // Names the case in the test output.
  const char* label;
  // Image attributes on the Combo.
  const char16_t* attributes;
  // Expected colour at the centre pixel (50, 15) of the 100 × 30 window.
  uint32_t centre;
};

const StateImageCase kStateImageCases[] = {
    {"normal", u"normalimage=\"green.png\" disabledimage=\"red.png\"", kGreen},
    {"disabled", u"enabled=\"false\" normalimage=\"green.png\" disabledimage=\"red.png\"", kRed},
    {"disabled without its image", u"enabled=\"false\" normalimage=\"green.png\"", kGreen},
    {"disabled image that does not draw", u"enabled=\"false\" normalimage=\"green.png\" disabledimage=\"gone.png\"",
     kGreen},
    {"hot image alone is never chosen here", u"hotimage=\"red.png\"", kNone},
};

class ComboStateImages : public ComboImages, public testing::WithParamInterface<StateImageCase> {};

TEST_P(ComboStateImages, FollowTheState) {
  const std::u16string markup = u"<Window><Combo " + std::u16string(GetParam().attributes) + u"/></Window>";
  RenderedLayout picture(markup.c_str(), 100, 30);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(50, 15), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(States, ComboStateImages, testing::ValuesIn(kStateImageCases), LabelName());

// Wraps `attributes` in a combo box with a 1-pixel black border, green selected-item text and one
// selected item whose text is `item_text`.
std::u16string ComboBox(const std::u16string& attributes, const std::u16string& item_text) {
  return u"<Window><ComboBox bordersize=\"1\" bordercolor=\"#FF000000\" itemselectedtextcolor=\"#FF00FF00\" " +
         attributes +
         u"><ListLabelElement text=\"" + item_text + u"\" selected=\"true\"/></ComboBox></Window>";
}

TEST_F(ComboImages, TheArrowIsTheStatesCellAtTheRightInsideTheBorder) {
  // The source covers the whole 100-pixel strip, and the arrow takes one fifth of it: 100 / 5 = 20
  // pixels.
  const std::u16string arrow = u"arrowimage=\"file='arrow.png' source='0,0,100,10'\"";
  RenderedLayout normal(ComboBox(arrow, u"x").c_str(), 200, 30);
  RenderedLayout disabled(ComboBox(arrow + u" enabled=\"false\"", u"x").c_str(), 200, 30);
  ASSERT_TRUE(normal.Ok());
  EXPECT_EQ(normal.RootAs<CComboBoxUI>()->GetArrowWidth(), 20);
  // Inside the 1-pixel border the right edge is x = 199, so the 20-pixel arrow covers x = 179 to
  // 198.
  EXPECT_EQ(normal.At(179, 15), kCells[0]) << "20 wide, ending at the border";
  EXPECT_EQ(normal.At(198, 15), kCells[0]);
  EXPECT_EQ(normal.At(199, 15), 0xFF000000u) << "the border";
  EXPECT_EQ(normal.At(189, 1), kCells[0]) << "as tall as the inside";
  EXPECT_NE(normal.At(178, 15), kCells[0]);
  // The disabled combo uses the fifth cell.
  EXPECT_EQ(disabled.At(189, 15), kCells[4]);
}

TEST_F(ComboImages, AtHighDpiTheArrowIsPlacedOnceScaled) {
  skin_.Write("arrow@150.png", PngFrom(150, 15, [](int x, int) { return kCells[x / 30]; }));
  RenderedLayout picture(ComboBox(u"arrowimage=\"file='arrow.png' source='0,0,100,10'\"", u"x").c_str(), 300, 45);
  // 144 dots per inch is 150 % of 96.
  picture.Manager().GetDpiScaler().SetDpi(144);
  picture.Relayout({0, 0, 300, 45});
  ASSERT_TRUE(picture.Ok());
  // The border of 1 is 2 pixels at 150 %; the cells are 30 pixels wide in arrow@150.png.
  EXPECT_EQ(picture.RootAs<CComboBoxUI>()->GetArrowWidth(), 30);
  // At 150 % the border is 2 pixels, so the 30-pixel arrow ends at x = 297 and starts at 300 − 2 −
  // 30 = 268.
  EXPECT_EQ(picture.At(268, 22), kCells[0]);
  EXPECT_EQ(picture.At(297, 2), kCells[0]);
  // Rows 2 and 42 are the first and last rows inside the 2-pixel border of the 45-pixel window.
  EXPECT_EQ(picture.At(297, 42), kCells[0]);
  EXPECT_NE(picture.At(267, 22), kCells[0]);
  EXPECT_EQ(picture.At(298, 22), 0xFF000000u) << "the border";
}

TEST_F(ComboImages, AnArrowWithoutASourceIsNotDrawn) {
  RenderedLayout picture(ComboBox(u"arrowimage=\"arrow.png\" normalimage=\"red.png\"", u"x").c_str(), 200, 30);
  ASSERT_TRUE(picture.Ok());
  // With no source the arrow width is 0, and no pixel of any cell colour appears.
  EXPECT_EQ(picture.RootAs<CComboBoxUI>()->GetArrowWidth(), 0);
  const auto arrow_like = [](uint32_t px) { return std::find(std::begin(kCells), std::end(kCells), px) != std::end(kCells); };
  EXPECT_EQ(picture.InkWhere(arrow_like, {0, 0, 200, 30}).count, 0);
  // red.png is not drawn even though the arrow itself draws nothing.
  EXPECT_NE(picture.At(100, 15), kRed) << "with an arrow image the normal image is not drawn";
}

// Pixels of the item text colour (green, possibly blended at glyph edges).
bool Greenish(uint32_t px) { return (px >> 24) != 0 && ((px >> 8) & 0xFF) > ((px >> 16) & 0xFF); }

TEST_F(ComboImages, TheBoxTextStopsAtTheArrowAndFollowsTheItemSettings) {
  // Sixty W characters are far wider than the box, so the text runs up to whatever right limit it
  // has.
  const std::u16string long_text(60, u'W');
  const std::u16string arrow = u"arrowimage=\"file='arrow.png' source='0,0,100,10'\"";
  RenderedLayout with_arrow(ComboBox(arrow, long_text).c_str(), 200, 60);
  RenderedLayout without(ComboBox(u"", long_text).c_str(), 200, 60);
  ASSERT_TRUE(with_arrow.Ok());
  const Rect all{0, 0, 200, 60};
  const RenderedLayout::Ink clipped = with_arrow.InkWhere(Greenish, all);
  ASSERT_GT(clipped.count, 0);
  // The text rectangle is the item rectangle less the arrow's width; the border is not
  // counted there, as it is for the arrow.
  EXPECT_LE(clipped.box.right, 180) << "the arrow's width is taken off the text";
  // Without an arrow the same text reaches past x = 190.
  EXPECT_GT(without.InkWhere(Greenish, all).box.right, 190);
  // The item settings' style is vertically centred without single line, so it stays at the top,
  // while the combo's own style centres its text.
  EXPECT_LT(clipped.box.top, 12);
  RenderedLayout combo(u"<Window><Combo textcolor=\"#FF00FF00\"><ListLabelElement text=\"WWW\" selected=\"true\"/>"
                       u"</Combo></Window>",
                       200, 60);
  // A plain combo with the same green text centres it vertically in the 60-pixel window, so its
  // ink starts lower.
  EXPECT_GT(combo.InkWhere(Greenish, all).box.top, 15);
}

// Arrow descriptors from hostile markup: each ends in a picture with the strip's width over five.
struct ArrowSourceCase {
  const char* label;
  // Value of the arrowimage attribute.
  const char16_t* descriptor;
  // Expected GetArrowWidth.
  int32_t arrow_width;
};

const ArrowSourceCase kArrowSourceCases[] = {
    {"the whole coordinate range", u"file='arrow.png' source='-2147483648,0,2147483647,10'", 858993459},
    {"right before left", u"file='arrow.png' source='100,0,0,10'", -20},
    {"no closing quote", u"file='arrow.png' source='0,0,100,10", 20},
    {"no numbers", u"file='arrow.png' source=''", 0},
    {"a quote at the very end", u"file='arrow.png' source='", 0},
};

class HostileArrowSources : public ComboImages, public testing::WithParamInterface<ArrowSourceCase> {};

TEST_P(HostileArrowSources, EndInAPicture) {
  const std::u16string descriptor = GetParam().descriptor;
  RenderedLayout picture(ComboBox(u"arrowimage=\"" + descriptor + u"\"", u"text").c_str(), 200, 30);
  // Each descriptor must still give a painted picture, whatever arrow width it yields.
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.RootAs<CComboBoxUI>()->GetArrowWidth(), GetParam().arrow_width);
}

INSTANTIATE_TEST_SUITE_P(Markup, HostileArrowSources, testing::ValuesIn(kArrowSourceCases), LabelName());

}  // namespace
