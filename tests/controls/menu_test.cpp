// Menus in their still picture: rows with their background, text and sub-menu arrow, separator
// lines, ordinary children, and sub-menus that show nowhere.

#include <gtest/gtest.h>

#include <string>

#include "controls/lists/menu.h"
#include "paint/paint_manager.h"
#include "tests/support/png_file.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"

namespace {

// Colours are 32-bit with the alpha byte on top; kNone, all zero, is a pixel nothing was painted
// on, and kSelected is the fill expected on the selected row.
constexpr uint32_t kNone = 0, kRed = 0xFFFF0000, kSelected = 0xFFC1E3FF, kBlue = 0xFF0000FF, kGrey = 0xFF808080, kGreen = 0xFF00FF00;

// Rows at y 0, 20, 40 (the 9-high separator) and 49, in a menu 120 wide.
constexpr const char16_t* kMenu =
    u"<Window><Menu itemtextpadding=\"30,0,0,0\">"
    u"<MenuElement height=\"20\" text=\"Open\" bkcolor=\"#FFFF0000\" bordersize=\"1\" bordercolor=\"#FFFF0000\"/>"
    u"<MenuElement height=\"20\" text=\"Recent\" selected=\"true\">"
    u"<MenuElement height=\"20\" text=\"a.xml\"><Control width=\"10\" bkcolor=\"#FF00FF00\"/></MenuElement>"
    u"</MenuElement>"
    u"<MenuElement height=\"9\" linetype=\"true\" linecolor=\"#FF0000FF\" inset=\"4,0,4,0\" bkcolor=\"#FFFF0000\"/>"
    u"<MenuElement height=\"20\" text=\"Quit\"><Control width=\"10\" bkcolor=\"#FF808080\"/></MenuElement>"
    u"</Menu></Window>";

// The 120 × 80 picture is checked row by row from the top, then the element tree is read back.
TEST(Menu, StillPicture) {
  RenderedLayout picture(kMenu, 120, 80);
  ASSERT_TRUE(picture.Ok());
  auto* menu = picture.RootAs<CMenuUI>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetCount(), 4) << "the sub-menu's element is no row of the menu";

  // The Open row sets a red background and a red border, yet (2, 10) stays empty, so a row ignores
  // both attributes.
  EXPECT_EQ(picture.At(2, 10), kNone) << "a row paints none of its own colours or border";
  EXPECT_TRUE(picture.AnyOtherThan({30, 0, 100, 20}, kNone)) << "its text";
  EXPECT_FALSE(picture.AnyOtherThan({100, 0, 120, 20}, kNone)) << "no arrow without a sub-menu";

  // Recent spans y 20 to 40, so y 21 lies just inside its top edge.
  EXPECT_EQ(picture.At(2, 21), kSelected) << "no header above the first row";
  EXPECT_TRUE(picture.AnyOtherThan({100, 20, 120, 40}, kSelected)) << "the sub-menu arrow";

  // The separator runs from y 40 to 49, so halfway is 40 + 9 / 2 = 44; the inset of 4 on each side
  // leaves the line on x 4 to 115, and the next two checks take the pixel just outside each end.
  EXPECT_EQ(picture.At(4, 44), kBlue) << "the separator's line, halfway down, inside the inset";
  EXPECT_EQ(picture.At(115, 44), kBlue);
  EXPECT_EQ(picture.At(3, 44), kNone);
  EXPECT_EQ(picture.At(116, 44), kNone);
  // The separator's red background is not painted either.
  EXPECT_FALSE(picture.AnyOtherThan({0, 40, 120, 44}, kNone)) << "and nothing else";

  // Quit spans y 49 to 69, so (5, 59) falls on its 10-wide grey child.
  EXPECT_EQ(picture.At(5, 59), kGrey) << "ordinary children are painted";
  // Green belongs only to the control inside a.xml, so a count of zero over the whole window shows
  // the sub-menu drew nothing.
  EXPECT_EQ(picture.InkWhere([](uint32_t px) { return px == kGreen; }, {0, 0, 120, 80}).count, 0)
      << "the sub-menu shows only in its own pop-up";
  // Index 1 is Recent, the only row with a sub-menu.
  auto* recent = dynamic_cast<CMenuElementUI*>(menu->GetItemAt(1));
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->GetSubMenuCount(), 1);
  EXPECT_EQ(recent->GetSubMenuItem(0)->GetText(), u"a.xml");
}

// The skin folder is pointed at a temporary folder holding a 2 × 2 red icon; the location is reset
// first so an earlier test's folder is not used.
TEST(Menu, IconsSitInASquareAtTheLeftUnlessPlacedByTheirDescriptor) {
  TempFolder skin;
  SkinLocation::Instance().Reset();
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin.Path().string()));
  skin.Write("icon.png", PngFrom(2, 2, [](int, int) { return kRed; }));
  RenderedLayout picture(u"<Window><Menu><MenuElement height=\"20\" inset=\"4,0,0,0\" icon=\"icon.png\"/>"
                         u"<MenuElement height=\"20\" icon=\"file='icon.png' dest='50,5,60,15'\"/></Menu></Window>",
                         120, 40);
  // Reset again once the picture is built, so later tests see the default location; the pixel
  // checks below show the icon was already drawn.
  SkinLocation::Instance().Reset();
  ASSERT_TRUE(picture.Ok());
  // The first row's icon fills a 20 × 20 square starting at its left inset: x 4 to 23 and y 0 to
  // 19 are red, x 3 and x 24 are not.
  EXPECT_EQ(picture.At(3, 10), kNone);
  EXPECT_EQ(picture.At(4, 10), kRed);
  EXPECT_EQ(picture.At(23, 19), kRed);
  EXPECT_EQ(picture.At(24, 10), kNone);
  // The second row starts at y 20, so its dest of 50,5,60,15 lands on x 50 to 60 and y 25 to 35,
  // and the square at the left stays empty.
  EXPECT_EQ(picture.At(55, 30), kRed);
  EXPECT_EQ(picture.At(10, 30), kNone);
}

// 253 nested elements are built; the loop walks down through the first sub-menu item at each level
// until the cast yields null, so every kept level is counted.
TEST(Menu, SubMenusNestedToTheDepthBoundEndInAPicture) {
  std::u16string markup = u"<Window><Menu>";
  const int depth = 253;
  for (int i = 0; i < depth; ++i) markup += u"<MenuElement height=\"20\" text=\"m\">";
  for (int i = 0; i < depth; ++i) markup += u"</MenuElement>";
  markup += u"</Menu></Window>";
  RenderedLayout picture(markup.c_str(), 120, 80);
  ASSERT_TRUE(picture.Ok());
  auto* menu = picture.RootAs<CMenuUI>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetCount(), 1);
  int levels = 0;
  for (auto* element = dynamic_cast<CMenuElementUI*>(menu->GetItemAt(0)); element;
       element = dynamic_cast<CMenuElementUI*>(element->GetSubMenuItem(0))) {
    ++levels;
  }
  EXPECT_EQ(levels, depth);
  EXPECT_TRUE(picture.AnyOtherThan({0, 0, 120, 20}, kNone)) << "the top row";
  EXPECT_FALSE(picture.AnyOtherThan({0, 20, 120, 80}, kNone)) << "nothing of the sub-menus";
}

}  // namespace
