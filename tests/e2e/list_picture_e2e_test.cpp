// Progress bars, sliders, scroll bars, lists and trees in the pictures the binary writes,
// probed where the layouts fix them, and hostile lists, trees and bars that must still end in
// a picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

// Picture colours are 0xRRGGBBAA.
constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF,
                   kGrey = 0x808080FF, kSelected = 0xC1E3FFFF, kOutline = 0x85E4FFFF;

// The leftmost column in [top, bottom) holding a pixel other than the background; −1 if none.
int FirstInk(const Picture& picture, int top, int bottom, uint32_t background) {
  // Walks column by column from the left, and within each column the rows top..bottom-1, so the
  // first hit is the leftmost column with ink in that band. Returns -1 when every pixel equals the
  // background, and also when top >= bottom.
  for (int x = 0; x < picture.width; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (picture.At(x, y) != background) return x;
    }
  }
  return -1;
}

// The horizontal bar at value 25 fills columns 0..50, a quarter of 200, across its 12 rows. The
// vertical bar below maps 50 in -100..100 onto its 100 rows and fills from the bottom.
TEST(ProgressPicture, FillEndsAtTheValuesShare) {
  const Picture picture = RenderPicture(
      "<Window size=\"200,112\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      "<Progress forecolor=\"#FFFF0000\" value=\"25\" height=\"12\"/>"
      "<HorizontalLayout><Progress hor=\"false\" forecolor=\"#FF00FF00\" min=\"-100\" max=\"100\" value=\"50\" "
      "width=\"20\" height=\"100\"/></HorizontalLayout></VerticalLayout></Window>");
  ASSERT_EQ(picture.width, 200);
  EXPECT_TRUE(OnlyColour(picture, 0, 0, 50, 12, kRed));
  EXPECT_TRUE(OnlyColour(picture, 50, 0, 200, 12, kWhite));
  // 150 of 200: the bottom three quarters of 100, from y = 12 + 25.
  EXPECT_TRUE(OnlyColour(picture, 0, 12, 20, 37, kWhite));
  EXPECT_TRUE(OnlyColour(picture, 0, 37, 20, 112, kGreen));
}

TEST(SliderPicture, ThumbSitsAtTheValue) {
  TempFolder skin;
  // The thumb image is a 2 × 2 PNG of a single colour; the checks below expect it drawn over the
  // 10 × 10 thumb size.
  skin.Write("thumb.png", PngFrom(2, 2, [](int, int) { return 0xFF0000FFu; }));
  const Picture picture = RenderPicture("<Window size=\"100,20\"><Slider bkcolor=\"#FFFFFFFF\" thumbimage=\"thumb.png\" "
                                 "thumbsize=\"10,10\" value=\"50\" height=\"20\"/></Window>",
                                 {"--skin_path=" + skin.Path().string()});
  ASSERT_EQ(picture.width, 100);
  // Value 50 puts the thumb's centre at column 50 of 100, so its 10 columns are 45..55. Centred in
  // the 20-high bar, it spans rows 5..15. Columns 44 and 55 must stay the white background.
  EXPECT_TRUE(OnlyColour(picture, 45, 5, 55, 15, kBlue));
  EXPECT_EQ(picture.At(44, 10), kWhite);
  EXPECT_EQ(picture.At(55, 10), kWhite);
}

TEST(ListPicture, ScrollBarThumbShowsTheVisibleShare) {
  // 20 rows of 20 in a body 100 high: the thumb takes 100 × 68 / 400 = 17 of the 68 track.
  const Picture picture =
      RenderPicture("<Window size=\"120,100\"><List header=\"hidden\" vscrollbar=\"true\" bkcolor=\"#FFFFFFFF\">" +
             Repeat("<ListLabelElement height=\"20\"/>", 20) + "</List></Window>");
  ASSERT_EQ(picture.width, 120);
  // The probes imply 16-high buttons at each end, leaving 100 - 32 = 68 for the track. At the top
  // position, the 17-high thumb spans rows 16..33, so row 32 is its bottom edge, row 34 lies below
  // it, and the second button starts at row 84 = 100 - 16.
  EXPECT_EQ(picture.At(104, 0), kOutline) << "button 1";
  EXPECT_EQ(picture.At(104, 16), kOutline) << "thumb top";
  EXPECT_EQ(picture.At(119, 32), kOutline) << "thumb bottom";
  EXPECT_EQ(picture.At(110, 34), kWhite) << "below the thumb";
  EXPECT_EQ(picture.At(104, 84), kOutline) << "button 2";
}

TEST(ListPicture, ColumnsLineUpRowsAlternateAndTheSelectedRowShows) {
  // The row's three cells are red, green and uncoloured, so the third cell shows the row's own
  // background.
  const std::string cells = "<Control bkcolor=\"#FFFF0000\"/><Control bkcolor=\"#FF00FF00\"/><Control/>";
  const Picture picture = RenderPicture(
      "<Window size=\"300,200\"><List bkcolor=\"#FFFFFFFF\" itembkcolor=\"#FF808080\" itemaltbk=\"true\">"
      "<ListHeaderItem width=\"70\" bkcolor=\"#FF0000FF\"/><ListHeaderItem width=\"110\" bkcolor=\"#FF00FF00\"/>"
      "<ListHeaderItem bkcolor=\"#FFFF0000\"/>"
      "<ListContainerElement height=\"20\">" + cells + "</ListContainerElement>"
      "<ListLabelElement height=\"20\"/><ListLabelElement height=\"20\"/>"
      "<ListLabelElement height=\"20\" selected=\"true\"/></List></Window>");
  ASSERT_EQ(picture.width, 300);
  // Header 0..h, then rows of 20: the container row's cells take the header's columns.
  int header = 0;
  while (header < 100 && picture.At(10, header) == kBlue) ++header;
  // The header's height is counted as the run of blue rows at column 10 from the top, because the
  // first header item is blue; more than 10 such rows proves the header was drawn.
  ASSERT_GT(header, 10);
  EXPECT_TRUE(OnlyColour(picture, 70, 0, 180, header, kGreen));
  // The container row's cells follow the header's columns: red over 0..70 and green over 70..180,
  // which are the first two header widths laid end to end.
  EXPECT_TRUE(OnlyColour(picture, 0, header, 70, header + 20, kRed));
  EXPECT_TRUE(OnlyColour(picture, 70, header, 180, header + 20, kGreen));
  EXPECT_TRUE(OnlyColour(picture, 180, header, 300, header + 20, kGrey)) << "row 0's own colour under no cell";
  // With itemaltbk, even rows take itembkcolor grey and odd rows show the list's white. The
  // selected row 3 shows the selection colour instead of either.
  EXPECT_TRUE(OnlyColour(picture, 0, header + 20, 300, header + 40, kWhite)) << "row 1 is odd";
  EXPECT_TRUE(OnlyColour(picture, 0, header + 40, 300, header + 60, kGrey)) << "row 2";
  EXPECT_TRUE(OnlyColour(picture, 0, header + 60, 300, header + 80, kSelected)) << "row 3 is selected";
}

TEST(TreePicture, ChildRowsIndentByDepthAndCollapsedOnesHide) {
  const Picture picture = RenderPicture(
      "<Window size=\"300,120\"><TreeView bkcolor=\"#FFFFFFFF\">"
      "<TreeNode text=\"Root\"><TreeNode text=\"Child\"><TreeNode text=\"Grandchild\"/></TreeNode>"
      "<TreeNode text=\"Closed\" folderattr=\"selected=&quot;true&quot;\"><TreeNode text=\"Hidden\"/></TreeNode>"
      "</TreeNode><TreeNode text=\"Second\"/></TreeView></Window>");
  ASSERT_EQ(picture.width, 300);
  // Rows of 18: Root, Child, Grandchild, Closed, Second; nothing below.
  std::vector<int> starts;
  // Each row's first non-white column is where its drawing begins, so deeper nodes must start
  // further right and siblings at the same column.
  for (int row = 0; row < 5; ++row) starts.push_back(FirstInk(picture, row * 18, row * 18 + 18, kWhite));
  for (int start : starts) ASSERT_GE(start, 0);
  EXPECT_LT(starts[0], starts[1]);
  EXPECT_LT(starts[1], starts[2]);
  EXPECT_EQ(starts[3], starts[1]) << "a sibling of Child";
  EXPECT_EQ(starts[4], starts[0]) << "a second root";
  // Rows 90..120 lie below the fifth 18-high row, since 5 × 18 = 90.
  EXPECT_EQ(FirstInk(picture, 90, 120, kWhite), -1) << "the collapsed node's child takes no row";
}

// Hostile input: each still ends in a picture of the window's size.
struct HostileCase {
  // label names the case; layout is the document fed to the binary.
  const char* label;
  std::string layout;
};

class HostileLists : public testing::TestWithParam<HostileCase> {};

// Every hostile layout uses a 400 × 300 window, so getting back a picture of exactly that size
// shows the render finished and kept the window's size.
TEST_P(HostileLists, EndInAPicture) {
  const Picture picture = RenderPicture(GetParam().layout);
  EXPECT_EQ(picture.width, 400);
  EXPECT_EQ(picture.height, 300);
}

// Writes depth opening tags followed by depth closing tags. For example, Nested("<a>", "</a>", 2)
// gives "<a><a></a></a>".
std::string Nested(const std::string& open, const std::string& close, int depth) {
  return Repeat(open, depth) + Repeat(close, depth);
}

// Each case pushes one extreme: row or column counts in the tens of thousands, deep nesting,
// ranges whose minimum is above or equal to the maximum, and sizes or widths at the 32-bit
// extremes, negative as well as positive.
const HostileCase kHostileCases[] = {
    {"a hundred thousand rows",
     "<Window size=\"400,300\"><List vscrollbar=\"true\" itemaltbk=\"true\" itembkcolor=\"#FF808080\">" +
         Repeat("<ListLabelElement text=\"row\"/>", 100000) + "</List></Window>"},
    {"a tree to the depth bound",
     "<Window size=\"400,300\"><TreeView>" + Nested("<TreeNode text=\"n\">", "</TreeNode>", 253) +
         "</TreeView></Window>"},
    {"a header without columns and a row of texts",
     "<Window size=\"400,300\"><List><ListHeader/><ListTextElement text=\"t\"/></List></Window>"},
    {"ten thousand columns",
     "<Window size=\"400,300\"><List itemshowcolumnline=\"true\" itemlinecolor=\"#FF000000\">" +
         Repeat("<ListHeaderItem text=\"h\"/>", 10000) + "<ListContainerElement>" + Repeat("<Label text=\"c\"/>", 40) +
         "</ListContainerElement><ListTextElement/></List></Window>"},
    {"values out of their ranges",
     "<Window size=\"400,300\"><VerticalLayout><Progress value=\"500\" forecolor=\"#FF0000FF\"/>"
     "<Progress min=\"100\" max=\"-100\" forecolor=\"#FF0000FF\"/><Progress min=\"5\" max=\"5\" foreimage=\"x.png\"/>"
     "<Slider min=\"2147483647\" max=\"-2147483648\" value=\"7\"/></VerticalLayout></Window>"},
    {"thumbs larger than their bars",
     "<Window size=\"400,300\"><VerticalLayout><Slider thumbsize=\"100000,100000\" value=\"100\"/>"
     "<Slider thumbsize=\"-5,-5\" hor=\"false\"/>"
     "<VerticalLayout vscrollbar=\"true\" vscrollbarstyle=\"width=&quot;100000&quot;\" height=\"100\">"
     "<Control height=\"1000\"/></VerticalLayout>"
     "<ScrollBar range=\"2147483647\" value=\"2147483647\" width=\"20\"/></VerticalLayout></Window>"},
    {"negative and huge separator widths",
     "<Window size=\"400,300\"><List><ListHeaderItem sepwidth=\"-100000\" sepimage=\"x.png\"/>"
     "<ListHeaderItem sepwidth=\"2147483647\"/><ListHeaderItem sepwidth=\"-2147483648\"/></List></Window>"},
    {"grid rows as wide as nothing",
     "<Window size=\"400,300\"><List>" + Repeat("<ListContainerElement width=\"1\" height=\"2147483647\"/>", 5) +
         Repeat("<ListContainerElement width=\"2147483647\" height=\"1\"/>", 5) + "</List></Window>"},
};

// Expands EndInAPicture into one test per hostile case.
INSTANTIATE_TEST_SUITE_P(Input, HostileLists, testing::ValuesIn(kHostileCases), LabelName());

TEST(HostileLists, AHundredThousandRowsShowTheirFirstRows) {
  const Picture picture =
      RenderPicture("<Window size=\"400,300\"><List header=\"hidden\" itemaltbk=\"true\" itembkcolor=\"#FF808080\">" +
             Repeat("<ListLabelElement height=\"10\"/>", 100000) + "</List></Window>");
  ASSERT_EQ(picture.height, 300);
  for (int row = 0; row < 30; ++row) {
    // With the header hidden and rows 10 high, rows 0..29 fill the 300-high picture. Even rows
    // take itembkcolor grey and odd rows stay transparent 0, probed at the middle of each row, row
    // * 10 + 5.
    EXPECT_EQ(picture.At(200, row * 10 + 5), row % 2 == 0 ? kGrey : 0u) << "row " << row;
  }
}

}  // namespace
