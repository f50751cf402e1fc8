// Rows paint their background by state from the list's item settings and their texts; header
// items paint their images and separator.

#include <gtest/gtest.h>

#include <string>

#include "controls/lists/list.h"
#include "controls/lists/list_element.h"
#include "paint/paint_manager.h"
#include "tests/support/png_file.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// ARGB values compared with picture.At; kNone is a fully transparent pixel, where nothing was
// painted.
constexpr uint32_t kNone = 0, kWhite = 0xFFFFFFFF, kSelected = 0xFFC1E3FF, kGrey = 0xFF808080, kRed = 0xFFFF0000,
                   kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Appends piece times times; a count of zero or less gives an empty string.
std::u16string Repeat(const std::u16string& piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A 100 × 100 window holding a list without a header whose rows are 20 high.
std::u16string ListOf(const std::u16string& attributes, const std::u16string& rows) {
  // The attributes land inside the List tag after header="hidden", so cases can add item settings
  // there.
  return u"<Window><List header=\"hidden\" " + attributes + u">" + rows + u"</List></Window>";
}

// The colour in the middle of each 20-high row, at its left edge.
struct RowColoursCase {
  const char* label;
  std::u16string attributes;
  std::u16string rows;
  // Expected colour of row 0, 1 and so on; rows past the end of this vector go unchecked.
  std::vector<uint32_t> colours;
};

// Lets gtest print a failing case by its label.
void PrintTo(const RowColoursCase& c, std::ostream* os) { *os << c.label; }

const std::u16string kRow = u"<ListLabelElement height=\"20\"/>";

// With alternate backgrounds, rows 0 and 2 get the item colour and rows 1 and 3 get none, and a
// selection replaces the grey on row 1. In the two-row container case, the first selected row
// shows kNone and the second shows its own red.
const RowColoursCase kRowColourCases[] = {
    {"defaults: a plain row paints nothing, a selected one its colour, a disabled one white", u"",
     kRow + u"<ListLabelElement height=\"20\" selected=\"true\"/><ListLabelElement height=\"20\" enabled=\"false\"/>",
     {kNone, kSelected, kWhite}},
    {"alternate rows leave the odd ones out", u"itembkcolor=\"#FF808080\" itemaltbk=\"true\"", Repeat(kRow, 4),
     {kGrey, kNone, kGrey, kNone}},
    {"selection over the alternate colour", u"itembkcolor=\"#FF808080\" itemaltbk=\"true\"",
     kRow + u"<ListLabelElement height=\"20\" selected=\"true\"/>", {kGrey, kSelected}},
    {"label rows do not paint their own colour or border",
     u"", u"<ListLabelElement height=\"20\" bkcolor=\"#FFFF0000\" bordercolor=\"#FF00FF00\" bordersize=\"2\"/>", {kNone}},
    {"container rows do", u"",
     u"<ListContainerElement height=\"20\" bkcolor=\"#FFFF0000\" bordercolor=\"#FF00FF00\" bordersize=\"2\"/>",
     {kRed}},
    {"the selected colour lies under a container row's own layers", u"",
     u"<ListContainerElement height=\"20\" selected=\"true\"/>"
     u"<ListContainerElement height=\"20\" selected=\"true\" bkcolor=\"#FFFF0000\"/>",
     {kNone, kRed}},
    {"text rows paint no text from markup", u"itembkcolor=\"#FF808080\"",
     u"<ListTextElement height=\"20\" text=\"never shown\"/>", {kGrey}},
};

class RowColours : public testing::TestWithParam<RowColoursCase> {};

TEST_P(RowColours, FollowTheStateAndTheSettings) {
  const RowColoursCase& c = GetParam();
  const std::u16string markup = ListOf(c.attributes, c.rows);
  RenderedLayout picture(markup.c_str(), 100, 100);
  ASSERT_TRUE(picture.Ok());
  for (size_t i = 0; i < c.colours.size(); ++i) {
    // Samples x = 3 at y = i × 20 + 10: y 10 for row 0 and y 30 for row 1, the middle of each
    // 20-high row.
    EXPECT_EQ(picture.At(3, static_cast<int>(i) * 20 + 10), c.colours[i]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowColours, testing::ValuesIn(kRowColourCases), LabelName());

// Without multiselect, selecting the second row leaves the first unselected, so only y 30 shows
// the selected colour.
TEST(RowColours, TheSelectedRowIsTheLastSelectedAfterTwo) {
  RenderedLayout picture(
      ListOf(u"", u"<ListLabelElement height=\"20\" selected=\"true\"/><ListLabelElement height=\"20\" selected=\"true\"/>")
          .c_str(),
      100, 100);
  EXPECT_EQ(picture.At(3, 10), kNone);
  EXPECT_EQ(picture.At(3, 30), kSelected);
}

TEST(GridLines, RowLineOnTheLastPixelRowColumnLinesAtColumnEnds) {
  RenderedLayout without_colour(
      u"<Window><List header=\"hidden\" itemshowrowline=\"true\"><ListLabelElement height=\"20\"/></List></Window>", 100,
      100);
  // When itemshowrowline has no line colour, AnyOtherThan over the whole 100 × 100 window finds
  // only transparent pixels.
  EXPECT_FALSE(without_colour.AnyOtherThan({0, 0, 100, 100}, kNone)) << "no line colour, no lines";

  RenderedLayout picture(u"<Window><List header=\"hidden\" itemlinecolor=\"#FF808080\" itemshowrowline=\"true\" "
                         u"itemshowcolumnline=\"true\"><ListHeaderItem width=\"30\"/><ListHeaderItem/>"
                         u"<ListLabelElement height=\"20\"/><ListLabelElement height=\"20\"/></List></Window>",
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  // Row lines lie on each row's last pixel row, y 19 and 39 but not 18. Column lines lie on each
  // column's last pixel: 29 for the 30-wide first column and 99 for the second, which stretches to
  // 100. They stop below the two rows, which end at y 40.
  EXPECT_EQ(picture.At(10, 19), kGrey);
  EXPECT_EQ(picture.At(10, 18), kNone);
  EXPECT_EQ(picture.At(10, 39), kGrey);
  EXPECT_EQ(picture.At(29, 5), kGrey) << "first column ends at 30";
  EXPECT_EQ(picture.At(28, 5), kNone);
  EXPECT_EQ(picture.At(99, 5), kGrey) << "second column ends at 100";
  EXPECT_EQ(picture.At(29, 45), kNone) << "below the rows";
}

class RowImages : public testing::Test {
 protected:
  void SetUp() override {
    // Resets the shared skin location before pointing the paint manager at this test's temporary
    // folder, so image names resolve inside it.
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    // Writes solid 2 × 2 green and blue images and a 1 × 1 red separator before any layout loads
    // them.
    skin_.Write("green.png", PngFrom(2, 2, [](int, int) { return kGreen; }));
    skin_.Write("blue.png", PngFrom(2, 2, [](int, int) { return kBlue; }));
    skin_.Write("sep.png", PngFrom(1, 1, [](int, int) { return kRed; }));
  }
  // Resets the shared skin location again so later tests do not resolve images from this folder.
  void TearDown() override { SkinLocation::Instance().Reset(); }

  TempFolder skin_;
};

TEST_F(RowImages, ListRowImageReplacesTheGridLinesAndOwnImagesSkipOddAlternateRows) {
  RenderedLayout picture(ListOf(u"itembkimage=\"green.png\" itemlinecolor=\"#FF808080\" itemshowrowline=\"true\" "
                                u"itemaltbk=\"true\" itemselectedimage=\"blue.png\"",
                                u"<ListLabelElement height=\"20\"/><ListLabelElement height=\"20\" bkimage=\"blue.png\"/>"
                                u"<ListLabelElement height=\"20\" bkimage=\"blue.png\"/>"
                                u"<ListLabelElement height=\"20\" selected=\"true\"/>")
                             .c_str(),
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  // Row 0 shows the green row image at y 19, where the row line would be. Row 1 is odd, so its
  // blue image is skipped, but its line at 39 stays. Row 2 is even and paints blue, and the
  // selected row 3 paints the selected image.
  EXPECT_EQ(picture.At(5, 19), kGreen) << "the row image, without the row line over it";
  EXPECT_EQ(picture.At(5, 30), kNone) << "an odd row's own image is left out with alternate rows";
  EXPECT_EQ(picture.At(5, 39), kGrey) << "its grid line is not";
  EXPECT_EQ(picture.At(5, 50), kBlue) << "an even row's own image";
  EXPECT_EQ(picture.At(5, 70), kBlue) << "the selected image";
}

TEST_F(RowImages, HeaderItemSeparatorAtEitherEdge) {
  RenderedLayout picture(u"<Window><List><ListHeaderItem width=\"50\" sepimage=\"sep.png\" sepwidth=\"3\" "
                         u"normalimage=\"green.png\"/><ListHeaderItem sepimage=\"sep.png\" sepwidth=\"-4\"/></List></Window>",
                         100, 40);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(10, 5), kGreen) << "normal image";
  EXPECT_EQ(picture.At(46, 5), kGreen);
  // sepwidth 3 puts red at x 47..49 at the right edge of the 50-wide first item; sepwidth −4 puts
  // it at x 50..53 at the left edge of the second.
  EXPECT_EQ(picture.At(47, 5), kRed) << "three pixels at the right edge";
  EXPECT_EQ(picture.At(49, 5), kRed);
  EXPECT_EQ(picture.At(53, 5), kRed) << "four pixels at the left edge";
  EXPECT_EQ(picture.At(54, 5), kNone);
}

// Whether any pixel of the rectangle is not transparent: text ink.
bool Ink(const RenderedLayout& picture, const Rect& r) { return picture.AnyOtherThan(r, kNone); }

TEST(RowTexts, LabelRowsDrawTheirTextInTheStatesColour) {
  RenderedLayout picture(ListOf(u"itemtextcolor=\"#FFFF0000\" itemselectedtextcolor=\"#FF0000FF\" itemselectedbkcolor=\"#00000000\"",
                                u"<ListLabelElement height=\"20\" text=\"MMMM\"/>"
                                u"<ListLabelElement height=\"20\" text=\"MMMM\" selected=\"true\"/>")
                             .c_str(),
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  // Scans the first 60 × 40 pixels: a red pixel above y 20 or a blue one below counts as text
  // drawn in the normal or selected text colour. The selected background is given zero alpha here.
  bool red = false, blue = false;
  for (int x = 0; x < 60; ++x) {
    for (int y = 0; y < 40; ++y) {
      red = red || (y < 20 && picture.At(x, y) == kRed);
      blue = blue || (y >= 20 && picture.At(x, y) == kBlue);
    }
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
}

TEST(RowTexts, TextRowsDrawOneTextPerColumnAndNoMore) {
  RenderedLayout picture(u"<Window><List header=\"hidden\"><ListHeaderItem width=\"50\"/><ListHeaderItem width=\"50\"/>"
                         u"<ListTextElement height=\"20\"/></List></Window>",
                         200, 40);
  auto* list = picture.RootAs<CListUI>();
  ASSERT_NE(list, nullptr);
  auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(0));
  ASSERT_NE(row, nullptr);
  // Sets text for column 1 and for indexes 2 and 40, which have no header column; Repaint redraws
  // the picture so that the new texts can be sampled.
  row->SetColumnText(1, u"MM");
  row->SetColumnText(2, u"beyond the columns");
  row->SetColumnText(40, u"far beyond");
  picture.Repaint();
  EXPECT_FALSE(Ink(picture, {0, 0, 50, 20})) << "column 0 has no text";
  EXPECT_TRUE(Ink(picture, {50, 0, 100, 20})) << "column 1";
  EXPECT_FALSE(Ink(picture, {100, 0, 200, 20})) << "texts beyond the columns are not drawn";
  EXPECT_EQ(row->GetColumnText(40), u"") << "only 32 columns are kept";
}

}  // namespace
