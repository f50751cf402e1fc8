// Tile grids, tab pages and child layouts in the pictures the binary writes, probed where
// the layouts fix the cells, pages and files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

// Colours as the picture returns them, 0xRRGGBBAA; the layouts write #AARRGGBB, so a #FF0000FF
// there reads back as kBlue.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kGrey = 0x808080FF;

// A pixel to read and the colour it must hold.
struct Probe {
  int x, y;
  uint32_t colour;
};

TEST(TilePicture, CellsGapsAndRows) {
  const char* colours[] = {"#FF0000FF", "#FF00FF00", "#FFFF0000", "#FF00FFFF", "#FFFF00FF", "#FFFFFF00"};
  // Both elements must place the same six cells alike.
  for (const std::string element : {"TileLayout", "TileLayoutEx"}) {
    std::string layout = "<Window size=\"300,100\"><" + element +
                         " bkcolor=\"#FFFFFFFF\" itemsize=\"100,50\" childpadding=\"10\">";
    for (const char* colour : colours) layout += "<Control height=\"40\" bkcolor=\"" + std::string(colour) + "\"/>";
    layout += "</" + element + "></Window>";
    const Picture picture = RenderPicture(layout);
    ASSERT_EQ(picture.width, 300);
    // Cells of 100, less half the gap inside; rows 40 high, 10 apart.
    const Probe probes[] = {
        {1, 1, kBlue},         {94, 39, kBlue},       {95, 20, kWhite},     {104, 20, kWhite},
        {105, 0, kGreen},      {194, 39, kGreen},     {200, 20, kWhite},    {205, 0, kRed},
        {299, 39, kRed},       {150, 40, kWhite},     {150, 49, kWhite},    {47, 50, 0x00FFFFFF},
        {150, 70, 0xFF00FFFF}, {252, 89, 0xFFFF00FF}, {252, 90, kWhite},    {150, 99, kWhite},
    };
    // The probes sit on cell edges: columns end at 94, 194 and 299 and begin at 105 and 205, so
    // the white from 95 to 104 is 10 wide; rows cover 0–39 and 50–89, with white from 40 to 49 and
    // from 90 down.
    for (const Probe& p : probes) {
      EXPECT_EQ(picture.At(p.x, p.y), p.colour) << element << " at " << p.x << "," << p.y;
    }
  }
}

TEST(TilePicture, AHundredThousandTilesRenderBounded) {
  // 100000 cells of 10 by 10, 100 to a row of 1000: the first 10000 fill the window, the rest fall
  // below it, and the picture stays 1000 by 1000.
  const Picture picture =
      RenderPicture("<Window size=\"1000,1000\"><TileLayout bkcolor=\"#FFFFFFFF\" itemsize=\"10,10\">" +
             Repeat("<Control height=\"10\" bkcolor=\"#FF00FF00\"/>", 100000) + "</TileLayout></Window>");
  ASSERT_EQ(picture.width, 1000);
  ASSERT_EQ(picture.height, 1000);
  EXPECT_TRUE(OnlyColour(picture, 0, 0, 1000, 1000, kGreen)) << "a hundred rows of a hundred tiles fill the window";
}

TEST(TabPicture, OnlyTheSelectedPageShows) {
  const std::string pages =
      "<Control bkcolor=\"#FFFF0000\"/><Control bkcolor=\"#FF00FF00\"/><Control bkcolor=\"#FF0000FF\"/>";
  // Three tabs share the 300 width, 100 each: TabLayout 0–99, AnimationTabLayout 100–199,
  // TabLayoutEx 200–299.
  const Picture picture = RenderPicture(
      "<Window size=\"300,100\"><HorizontalLayout>"
      "<TabLayout bkcolor=\"#FFFFFFFF\" selectedid=\"2\">" + pages + "</TabLayout>"
      "<AnimationTabLayout bkcolor=\"#FF808080\" selectedid=\"1\">" + pages + "</AnimationTabLayout>"
      "<TabLayoutEx bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" selectedid=\"1\">" + pages + "</TabLayoutEx>"
      "</HorizontalLayout></Window>");
  ASSERT_EQ(picture.width, 300);
  // selectedid counts from 0: 2 is the third page, blue, and 1 is the second.
  EXPECT_TRUE(OnlyColour(picture, 0, 0, 100, 100, kBlue)) << "the third page covers the tab";
  EXPECT_TRUE(OnlyColour(picture, 100, 0, 200, 100, kGrey)) << "the animated tab waits for its first frame";
  // The inset of 10 puts the page at 210–289 across and 10–89 down, leaving the tab's own white at
  // 205.
  EXPECT_TRUE(OnlyColour(picture, 210, 10, 290, 90, kGreen)) << "the extended tab shows its second page";
  EXPECT_EQ(picture.At(205, 50), kWhite);
}

class ChildLayoutPicture : public testing::Test {
 protected:
  // Child layout files are looked up under this temp skin folder.
  Picture RenderWithSkin(const std::string& layout) { return RenderPicture(layout, {"--skin_path=" + skin_.Path().string()}); }
  TempFolder skin_;
};

TEST_F(ChildLayoutPicture, FilesFromTheSkinFolderRenderInPlace) {
  skin_.Write("parts/page.xml",
              "<Window><HorizontalLayout bkcolor=\"#FF00FF00\"><Control width=\"50\" bkcolor=\"#FF0000FF\"/>"
              "</HorizontalLayout></Window>");
  // Parts\Page.xml loads the file written as parts/page.xml, so neither case nor separator in
  // xmlfile matters.
  const Picture picture = RenderWithSkin(
      "<Window size=\"200,100\"><VerticalLayout bkcolor=\"#FFFFFFFF\">"
      "<ChildLayout xmlfile=\"Parts\\Page.xml\" height=\"50\"/>"
      "<ChildLayout xmlfile=\"parts\\missing.xml\" bkcolor=\"#FFFF0000\"/>"
      "</VerticalLayout></Window>");
  ASSERT_EQ(picture.width, 200);
  EXPECT_TRUE(OnlyColour(picture, 0, 0, 50, 50, kBlue));
  // The included file's green layout fills the 200 by 50 child around its 50-wide blue control.
  EXPECT_TRUE(OnlyColour(picture, 50, 0, 200, 50, kGreen));
  EXPECT_TRUE(OnlyColour(picture, 0, 50, 200, 100, kRed)) << "a missing file leaves the child layout's own layers";
}

TEST_F(ChildLayoutPicture, SelfIncludingFileEnds) {
  // The file loads itself; each level draws blue inside a 1-pixel inset.
  skin_.Write("self.xml",
              "<Window><VerticalLayout inset=\"1,1,1,1\" bkcolor=\"#FF0000FF\"><ChildLayout xmlfile=\"self.xml\"/>"
              "</VerticalLayout></Window>");
  const Picture picture = RenderWithSkin(
      "<Window size=\"100,100\"><VerticalLayout bkcolor=\"#FFFFFFFF\"><ChildLayout xmlfile=\"self.xml\"/>"
      "</VerticalLayout></Window>");
  ASSERT_EQ(picture.width, 100);
  // The render ends, and blue reaches both the corner and the centre.
  EXPECT_EQ(picture.At(0, 0), kBlue);
  EXPECT_EQ(picture.At(50, 50), kBlue);
}

}  // namespace
