// Extended lists, rows, headers and progress bars: the rows paint their row background on the
// canvas, inside their own shape; the rest lays out as the toolkit classes do.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/print_geometry.h"
#include "tests/support/rendered_layout.h"
#include "uiextension/views/extension_classes.h"
#include "uiextension/views/extension_registry.h"

namespace {

using platform::Rect;

// kNone is a fully transparent pixel. kSelected is the background a selected row is expected to
// paint, since no markup here gives one.
constexpr uint32_t kNone = 0, kSelected = 0xFFC1E3FF, kGrey = 0xFF808080, kBlue = 0xFF0000FF;

class ExtendedLists : public testing::Test {
 protected:
  // Registers the extension classes once for the whole suite, so the markup can name
  // ListLabelElementEx and the other Ex tags.
  static void SetUpTestSuite() { RegisterExtensionControls(); }
};

uint8_t Alpha(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }

// Both rows are marked selected, but only the later one keeps the selection. Row one (y 0 to 19)
// stays transparent at y 5, row two shows the selection at y 25, and y 19, the last pixel of row
// one, carries the grey row line. In the second picture a lone selected row at opacity 0.5 gives
// alpha 128.
TEST_F(ExtendedLists, LabelRowBackgroundTakesTheRowsOpacity) {
  RenderedLayout picture(u"<Window><List header=\"hidden\" itemlinecolor=\"#FF808080\" itemshowrowline=\"true\">"
                         u"<ListLabelElementEx height=\"20\" selected=\"true\" opacity=\"0.5\"/>"
                         u"<ListLabelElementEx height=\"20\" selected=\"true\"/></List></Window>",
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(Alpha(picture.At(10, 5)), 0) << "the first row lost the selection to the second";
  EXPECT_EQ(picture.At(10, 19), kGrey) << "grid lines stay device-context lines";
  EXPECT_EQ(picture.At(10, 25), kSelected);

  RenderedLayout faded(u"<Window><List header=\"hidden\">"
                       u"<ListLabelElementEx height=\"20\" selected=\"true\" opacity=\"0.5\"/></List></Window>",
                       100, 100);
  EXPECT_EQ(Alpha(faded.At(10, 5)), 128);
}

// The 40-pixel row has 12-pixel corners, so pixel 0,0 lies outside its shape. The child at padding
// 20,15 covers x 20 to 29 and y 15 to 24, so 25,20 hits the child and 50,20 sees the row
// background.
TEST_F(ExtendedLists, ContainerRowBackgroundKeepsToItsRoundedShape) {
  RenderedLayout picture(u"<Window><List header=\"hidden\">"
                         u"<ListContainerElementEx height=\"40\" roundcorner=\"12\" selected=\"true\">"
                         u"<Control width=\"10\" height=\"10\" padding=\"20,15,0,0\" bkcolor=\"#FF0000FF\"/>"
                         u"</ListContainerElementEx>"
                         u"</List></Window>",
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(0, 0), kNone) << "outside the rounded corner";
  EXPECT_EQ(picture.At(50, 20), kSelected);
  EXPECT_EQ(picture.At(25, 20), kBlue) << "children over the row background";
}

// Lays the same rows out under a plain List and under List2Ex and compares each row's rectangle. A
// count of 2 shows that the two header items go to the header, not to the rows.
TEST_F(ExtendedLists, ExtendedListAndHeaderLayOutAsPlainOnes) {
  const char16_t* rows = u"<ListHeaderItem width=\"40\"/><ListHeaderItem/>"
                         u"<ListLabelElement/><ListContainerElementEx height=\"30\"><Control/><Control/>"
                         u"</ListContainerElementEx>";
  const std::u16string plain = u"<Window><List>" + std::u16string(rows) + u"</List></Window>";
  const std::u16string extended =
      u"<Window><List2Ex roundcorner=\"4\" bkcolor=\"#FFFFFFFF\">" + std::u16string(rows) + u"</List2Ex></Window>";
  RenderedLayout a(plain.c_str(), 200, 200), b(extended.c_str(), 200, 200);
  auto* list_a = a.RootAs<CListUI>();
  auto* list_b = dynamic_cast<CList2ExUI*>(b.Root());
  ASSERT_NE(list_a, nullptr);
  ASSERT_NE(list_b, nullptr);
  ASSERT_EQ(list_b->GetCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(list_a->GetItemAt(i)->GetItemRect(), list_b->GetItemAt(i)->GetItemRect());
  // The row is reached through its Container interface so its children's rectangles can be read.
  // The second child should start at 40, the width of the first header column.
  auto* row = static_cast<CContainerUI*>(list_b->GetItemAt(1)->AsInterface(u"Container"));
  EXPECT_EQ(row->GetItemAt(1)->GetItemRect().left, 40) << "aligned to the second column";

  // With ListHeaderEx as the header, column 0 spans the 30-pixel item and the header's full
  // height. Pixel 50,2 lies past that item, in the header's grey background.
  RenderedLayout header(u"<Window><List><ListHeaderEx name=\"h\" bkcolor=\"#FF808080\"><ListHeaderItem width=\"30\"/>"
                        u"</ListHeaderEx><ListLabelElement/></List></Window>",
                        100, 100);
  auto* list = header.RootAs<CListUI>();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<CListHeaderExUI*>(list->GetHeader()), nullptr);
  EXPECT_EQ(list->GetItemSettings().columns[0], (Rect{0, 0, 30, list->GetHeader()->GetItemRect().bottom}));
  EXPECT_EQ(header.At(50, 2), kGrey);
}

// The extended foreground step replaces the progress bar's own: the foreground colour covers
// the whole bar, and only the toolkit class shows the value by it.
TEST_F(ExtendedLists, ExtendedProgressPaintsItsForegroundOverTheWholeBar) {
  // Both bars are 100 pixels wide at value 25. The toolkit Progress in rows 0 to 9 is blue at x 20
  // but empty at x 30. ProgressEx in rows 10 to 19 is still blue at x 90.
  RenderedLayout picture(u"<Window><VerticalLayout>"
                         u"<Progress forecolor=\"#FF0000FF\" value=\"25\" height=\"10\"/>"
                         u"<ProgressEx forecolor=\"#FF0000FF\" value=\"25\" height=\"10\"/>"
                         u"</VerticalLayout></Window>",
                         100, 20);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(20, 5), kBlue);
  EXPECT_EQ(picture.At(30, 5), kNone);
  EXPECT_EQ(picture.At(90, 15), kBlue);
}

}  // namespace
