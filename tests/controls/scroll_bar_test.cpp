/*
 * Checks the geometry and drawing of CScrollBarUI. A table of cases fixes the two button
 * rectangles and the thumb rectangle that SetPosition computes from the range, position,
 * orientation and shown buttons. Further tests check that the position is clamped to the range,
 * and that bars spanning the whole int coordinate span keep the thumb between the buttons.
 * Pictures then check the default outline of each part, a container's bar appearing only on
 * overflow, and normal and disabled images loaded from a temporary skin folder.
 */
#include "controls/scroll_bar.h"

#include <gtest/gtest.h>

#include "controls/container.h"
#include "paint/paint_manager.h"
#include "tests/support/png_file.h"
#include "tests/support/print_geometry.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// kOutline is the colour a part is outlined in when it has no image to draw.
constexpr uint32_t kOutline = 0xFF85E4FF, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kNone = 0;

// The parts of a bar laid out at rect.
struct PartsCase {
  const char* label;
  const char16_t* attributes;
  Rect rect;
  Rect button1, button2, thumb;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.label; }

// In a 16 × 200 bar each button is as long as the bar is thick, leaving a track from 16 to 184,
// 168 long. The thumb gets 168 × 200 / (200 + 100) = 112 and moves over the remaining 56: at value
// 50 it starts 28 in, at 44, and at 100 it ends on the track's end. In the 100-long bar with a
// huge range the thumb does not shrink below 16; horizontally, 168 × 200 / 400 = 84 leaves 84 to
// spare, so halfway starts at 16 + 42 = 58.
const PartsCase kPartsCases[] = {
    {"thumb sized to the visible share", u"range=\"100\"", {0, 0, 16, 200},
     {0, 0, 16, 16}, {0, 184, 16, 200}, {0, 16, 16, 128}},
    {"thumb at the end of the track", u"range=\"100\" value=\"100\"", {0, 0, 16, 200},
     {0, 0, 16, 16}, {0, 184, 16, 200}, {0, 72, 16, 184}},
    {"thumb half way", u"range=\"100\" value=\"50\"", {0, 0, 16, 200},
     {0, 0, 16, 16}, {0, 184, 16, 200}, {0, 44, 16, 156}},
    {"no room for a thumb: two short buttons", u"range=\"100\"", {0, 0, 16, 20},
     {0, 0, 16, 10}, {0, 10, 16, 20}, {}},
    {"without buttons or range the thumb fills the bar",
     u"showbutton1=\"false\" showbutton2=\"false\"", {0, 0, 16, 200},
     {0, 0, 0, 0}, {0, 200, 0, 200}, {0, 0, 16, 200}},
    {"a long range keeps the thumb as long as the bar is thick", u"range=\"1000000\" value=\"1000000\"",
     {0, 0, 16, 100}, {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 68, 16, 84}},
    {"horizontal", u"hor=\"true\" range=\"200\" value=\"100\"", {0, 0, 200, 16},
     {0, 0, 16, 16}, {184, 0, 200, 16}, {58, 0, 142, 16}},
    {"horizontal without room", u"hor=\"true\" range=\"200\"", {10, 5, 30, 21},
     {10, 5, 20, 21}, {20, 5, 30, 21}, {}},
    {"negative range and position are 0", u"range=\"-5\" value=\"-5\"", {0, 0, 16, 100},
     {0, 0, 16, 16}, {0, 84, 16, 100}, {0, 16, 16, 84}},
};

class ScrollBarParts : public testing::TestWithParam<PartsCase> {};

TEST_P(ScrollBarParts, AreLaidOutAlongTheBar) {
  const PartsCase& c = GetParam();
  CScrollBarUI bar;
  bar.ApplyAttributes(c.attributes);
  bar.SetPosition(c.rect);
  EXPECT_EQ(bar.GetButton1Rect(), c.button1);
  EXPECT_EQ(bar.GetButton2Rect(), c.button2);
  EXPECT_EQ(bar.GetThumbRect(), c.thumb);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollBarParts, testing::ValuesIn(kPartsCases), LabelName());

// A position past the range is clamped to 100; shrinking the range to 40 pulls the position down
// with it, and a negative range becomes 0 and takes the position to 0.
TEST(ScrollBarRange, PositionFollowsTheRange) {
  CScrollBarUI bar;
  bar.SetScrollRange(100);
  bar.SetScrollPos(500);
  EXPECT_EQ(bar.GetScrollPos(), 100);
  bar.SetScrollRange(40);
  EXPECT_EQ(bar.GetScrollPos(), 40);
  bar.SetScrollRange(-1);
  EXPECT_EQ(bar.GetScrollRange(), 0);
  EXPECT_EQ(bar.GetScrollPos(), 0);
}

// With the bar across the full int span, these check that the thumb is not empty and lies between
// the end of button 1 and the start of button 2 along the bar's axis, in both orientations.
TEST(ScrollBarRange, BarsSpanningTheCoordinateRangeKeepTheirThumbInside) {
  for (const bool horizontal : {false, true}) {
    CScrollBarUI bar;
    bar.SetHorizontal(horizontal);
    bar.SetScrollRange(INT32_MAX);
    bar.SetScrollPos(INT32_MAX / 3);
    bar.SetPosition({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    const Rect& thumb = bar.GetThumbRect();
    const Rect& track_end = bar.GetButton2Rect();
    EXPECT_LT(thumb.top, thumb.bottom);
    EXPECT_LE(horizontal ? thumb.right : thumb.bottom, horizontal ? track_end.left : track_end.top);
    EXPECT_GE(horizontal ? thumb.left : thumb.top, horizontal ? bar.GetButton1Rect().right : bar.GetButton1Rect().bottom);
  }
}

// Whether the 2-pixel outline frames the rectangle.
void ExpectOutline(const RenderedLayout& picture, const Rect& r, const char* what) {
  EXPECT_EQ(picture.At(r.left, r.top), kOutline) << what;
  EXPECT_EQ(picture.At(r.right - 1, r.bottom - 1), kOutline) << what;
  EXPECT_EQ(picture.At(r.left + 1, (r.top + r.bottom) / 2), kOutline) << what;
  EXPECT_NE(picture.At(r.left + 2, (r.top + r.bottom) / 2), kOutline) << what << " is only outlined";
}

TEST(ScrollBarPicture, OverflowingColumnShowsItsBar) {
  // 300 of content in 100: the bar takes the right 16 pixels; the track of 68 holds a thumb
  // of 100 × 68 / 300 = 22.
  RenderedLayout picture(u"<Window><VerticalLayout vscrollbar=\"true\">"
                         u"<Control height=\"150\" bkcolor=\"#FF0000FF\"/><Control height=\"150\"/>"
                         u"</VerticalLayout></Window>",
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  ExpectOutline(picture, {84, 0, 100, 16}, "button 1");
  ExpectOutline(picture, {84, 84, 100, 100}, "button 2");
  ExpectOutline(picture, {84, 16, 100, 38}, "thumb");
  // The bar takes x 84 to 100, so x 83 is the last column of the blue content.
  EXPECT_EQ(picture.At(83, 50), kBlue) << "the content is 16 narrower";
  EXPECT_EQ(picture.At(90, 50), kNone) << "between thumb and button 2";

  RenderedLayout fits(u"<Window><VerticalLayout vscrollbar=\"true\"><Control height=\"50\" bkcolor=\"#FF0000FF\"/>"
                      u"</VerticalLayout></Window>",
                      100, 100);
  // With 50 of content in 100 no bar is shown, so the blue child reaches x 99.
  EXPECT_EQ(fits.At(99, 0), kBlue) << "no bar when the content fits";
}

class ScrollBarImages : public testing::Test {
 protected:
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    skin_.Write("green.png", PngFrom(4, 4, [](int, int) { return kGreen; }));
    skin_.Write("blue.png", PngFrom(4, 4, [](int, int) { return kBlue; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  TempFolder skin_;
};

// Button 2's image file does not exist, so that part falls back to its outline; the thumb spans y
// 16 to 128 in this 16 × 200 bar.
TEST_F(ScrollBarImages, PartsDrawTheirImagesInPlace) {
  RenderedLayout picture(u"<Window><ScrollBar range=\"100\" thumbnormalimage=\"green.png\" "
                         u"button1normalimage=\"blue.png\" button2normalimage=\"missing.png\" "
                         u"railnormalimage=\"blue.png\"/></Window>",
                         16, 200);
  ASSERT_TRUE(picture.Ok());
  EXPECT_FALSE(picture.AnyOtherThan({0, 0, 16, 16}, kBlue)) << "button 1";
  EXPECT_EQ(picture.At(0, 184), kOutline) << "button 2's image fails: outline";
  EXPECT_EQ(picture.At(8, 20), kGreen) << "thumb";
  // The rail is as long as the bar is thick (16), centred on the thumb (16..128, middle 72).
  EXPECT_FALSE(picture.AnyOtherThan({0, 64, 16, 80}, kBlue)) << "rail";
  // Just outside the rail's y 64 to 80 the thumb image shows again.
  EXPECT_EQ(picture.At(8, 63), kGreen);
  EXPECT_EQ(picture.At(8, 80), kGreen);
}

// y 150 lies between the thumb's end at 128 and button 2 at 184, so it shows the disabled
// background image.
TEST_F(ScrollBarImages, DisabledBarUsesItsDisabledImages) {
  RenderedLayout picture(u"<Window><ScrollBar range=\"100\" enabled=\"false\" thumbnormalimage=\"green.png\" "
                         u"thumbdisabledimage=\"blue.png\" bkdisabledimage=\"green.png\"/></Window>",
                         16, 200);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(8, 20), kBlue) << "thumb";
  EXPECT_EQ(picture.At(8, 150), kGreen) << "background";
}

}  // namespace
