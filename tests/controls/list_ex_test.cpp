// The extended list classes in a picture: container header items given to the list join its
// header and lay their children out side by side; their rectangles are the columns the text
// rows paint their grid lines by.

#include <gtest/gtest.h>

#include "controls/lists/list_ex.h"
#include "tests/support/rendered_layout.h"

namespace {

constexpr uint32_t kNone = 0, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGrey = 0xFF808080, kSelected = 0xFFC1E3FF;

TEST(ListEx, ContainerHeaderItemsAreColumnsWithTheirChildrenInARow) {
  RenderedLayout picture(
      u"<Window><ListEx itemshowcolumnline=\"true\" itemlinecolor=\"#FF808080\">"
      u"<ListContainerHeaderItem width=\"60\" height=\"20\" inset=\"2,0,0,0\">"
      u"<Control width=\"10\" bkcolor=\"#FFFF0000\"/><Control width=\"10\" bkcolor=\"#FF0000FF\"/>"
      u"</ListContainerHeaderItem><ListHeaderItem width=\"40\" height=\"20\"/>"
      u"<ListTextExtElement height=\"20\" selected=\"true\"/><ListTextExtElement height=\"20\"/></ListEx></Window>",
      100, 60);
  auto* list = picture.RootAs<CListExUI>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetHeader()->GetCount(), 2);
  EXPECT_EQ(list->GetCount(), 2) << "two rows";
  EXPECT_EQ(list->GetItemSettings().column_count, 2);

  EXPECT_EQ(picture.At(1, 10), kNone) << "inside the item's inset";
  EXPECT_EQ(picture.At(2, 10), kRed);
  EXPECT_EQ(picture.At(11, 10), kRed);
  EXPECT_EQ(picture.At(12, 10), kBlue) << "the second child beside the first";
  EXPECT_EQ(picture.At(22, 10), kNone);

  EXPECT_EQ(picture.At(30, 30), kSelected) << "the selected row under the header";
  EXPECT_EQ(picture.At(59, 30), kGrey) << "first column's line";
  EXPECT_EQ(picture.At(99, 50), kGrey) << "second column's line";
  EXPECT_EQ(picture.At(30, 50), kNone);
}

}  // namespace
