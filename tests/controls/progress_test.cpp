/*
 * Checks how CProgressUI keeps its value and range, where its filled part ends in a rendered
 * picture and how it draws a foreground image, then where CSliderUI puts its thumb. Attribute
 * strings are applied in order, so a value is judged against the bounds set before it. The fill
 * cases run as one parameterised test over a table of markup and expected rectangles. The image
 * tests share a fixture that writes PNGs into a temporary skin folder and resets the skin location
 * before and after each test.
 */
#include "controls/input/progress.h"

#include <gtest/gtest.h>

#include <limits>

#include "controls/input/slider.h"
#include "paint/paint_manager.h"
#include "tests/support/png_file.h"
#include "tests/support/print_geometry.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00, kNone = 0;

// In early, value 150 arrives while the maximum is still the default 100 and is dropped, leaving
// 0; in late, max 200 comes first so 150 is kept, and a later -1 is dropped without clearing it.
TEST(ProgressValue, IsCheckedAgainstTheBoundsKnownWhenItIsSet) {
  CProgressUI early;
  early.ApplyAttributes(u"value=\"150\" max=\"200\"");
  EXPECT_EQ(early.GetValue(), 0) << "150 lay outside the default 0-100 when it came";
  CProgressUI late;
  late.ApplyAttributes(u"max=\"200\" value=\"150\"");
  EXPECT_EQ(late.GetValue(), 150);
  late.ApplyAttributes(u"value=\"-1\"");
  EXPECT_EQ(late.GetValue(), 150) << "below the minimum";
}

// The share is (150 − 100) / (300 − 100) = 50 / 200 = 25 %.
TEST(ProgressValue, ShowsItsPercentageWhenAskedTo) {
  CProgressUI progress;
  progress.SetShowText(true);
  progress.ApplyAttributes(u"min=\"100\" max=\"300\" value=\"150\"");
  EXPECT_EQ(progress.GetText(), u"25%");
}

// The filled part of a progress bar at (0, 0) inside its window.
struct FillCase {
  const char* label;
  const char16_t* attributes;
  int width, height;
  // Where the blue forecolor must cover; the rest of the bar must stay unpainted.
  Rect filled;
};

// Lets gtest print a failing case by its label.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.label; }

// Worked cases: 25 of 0–100 on a 200-wide bar ends at x 50; upright, 25 of 100 high fills up from
// the bottom, y 75 to 100; 0 in −50..50 is half of 200; with equal bounds the maximum becomes 51,
// so 50 is a share of zero; the last two expect the full 200 even though the widest range exceeds
// what an int holds and the largest minimum equals the maximum.
const FillCase kFillCases[] = {
    {"a quarter from the left", u"value=\"25\"", 200, 12, {0, 0, 50, 12}},
    {"a quarter from the bottom", u"hor=\"false\" value=\"25\"", 12, 100, {0, 75, 12, 100}},
    {"an offset range", u"min=\"-50\" max=\"50\" value=\"0\"", 200, 12, {0, 0, 100, 12}},
    {"equal bounds: the maximum is one above", u"min=\"50\" max=\"50\" value=\"50\"", 200, 12, {0, 0, 0, 12}},
    {"bounds in the wrong order", u"value=\"50\" min=\"80\" max=\"20\"", 200, 12, {0, 0, 0, 12}},
    {"the widest range", u"min=\"-2147483648\" max=\"2147483647\" value=\"2147483647\"", 200, 12, {0, 0, 200, 12}},
    {"the largest minimum", u"max=\"2147483647\" value=\"2147483647\" min=\"2147483647\"", 200, 12, {0, 0, 200, 12}},
};

class ProgressFill : public testing::TestWithParam<FillCase> {};

TEST_P(ProgressFill, EndsAtTheValuesShare) {
  const FillCase& c = GetParam();
  // The bar is sized by its own width and height and sits at the window's origin, where the
  // expected rectangles are measured.
  const std::u16string markup = u"<Window><HorizontalLayout><VerticalLayout><Progress forecolor=\"#FF0000FF\" " +
                                std::u16string(c.attributes) + u" width=\"" +
                                platform::AsciiToUi(std::to_string(c.width)) + u"\" height=\"" +
                                platform::AsciiToUi(std::to_string(c.height)) +
                                u"\"/></VerticalLayout></HorizontalLayout></Window>";
  RenderedLayout picture(markup.c_str(), 300, 120);
  ASSERT_TRUE(picture.Ok());
  const Rect& f = c.filled;
  EXPECT_FALSE(picture.AnyOtherThan(f, kBlue)) << "filled part";
  const Rect whole{0, 0, c.width, c.height};
  // Two strips must stay empty, each clipped to the bar: right of the fill and above it. For a
  // quarter from the left they are {50, 0, 200, 12} and an empty strip; upright they are an empty
  // strip and {0, 0, 12, 75}.
  for (const Rect& empty : {Rect{f.right, 0, c.width, c.height}, Rect{0, 0, c.width, f.top}}) {
    EXPECT_FALSE(picture.AnyOtherThan(empty.Intersect(whole), kNone)) << "empty part";
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, ProgressFill, testing::ValuesIn(kFillCases), LabelName());

// Calling FilledRect leaves the repaired range in place: equal bounds of 50 read back with a
// maximum of 51, and when both bounds are INT32_MAX the minimum ends below the maximum.
TEST(ProgressRange, RepairsAreKept) {
  CProgressUI progress;
  progress.ApplyAttributes(u"min=\"50\" max=\"50\"");
  progress.FilledRect();
  EXPECT_EQ(progress.GetMaxValue(), 51);
  CProgressUI largest;
  largest.ApplyAttributes(u"max=\"2147483647\" min=\"2147483647\"");
  largest.FilledRect();
  EXPECT_LT(largest.GetMinValue(), largest.GetMaxValue());
}

class ProgressImages : public testing::Test {
 protected:
  // The skin location is reset before the folder is set so no earlier test's folder is used;
  // TearDown resets it again for later tests.
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    // 100 × 10: red on the left half, yellow on the right.
    skin_.Write("bar.png", PngFrom(100, 10, [](int x, int) { return x < 50 ? kRed : kYellow; }));
    skin_.Write("thumb.png", PngFrom(4, 4, [](int, int) { return kGreen; }));
    skin_.Write("hot.png", PngFrom(4, 4, [](int, int) { return kBlue; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  TempFolder skin_;
};

// Value 50 fills x 0 to 50. Stretched, the 100-wide image is drawn at half width, so x 10 shows
// image x 20 (red) and x 40 shows image x 80 (yellow).
TEST_F(ProgressImages, StretchedOrCroppedForegroundImage) {
  RenderedLayout stretched(u"<Window><Progress foreimage=\"bar.png\" value=\"50\" height=\"10\"/></Window>", 100, 10);
  ASSERT_TRUE(stretched.Ok());
  EXPECT_EQ(stretched.At(10, 5), kRed);
  EXPECT_EQ(stretched.At(40, 5), kYellow) << "the whole image is squeezed into the filled half";
  EXPECT_EQ(stretched.At(60, 5), kNone);

  // isstretchfore false draws the image at full size clipped to the fill, so x 40 is still in its
  // red half.
  RenderedLayout cropped(
      u"<Window><Progress foreimage=\"bar.png\" isstretchfore=\"false\" value=\"50\" height=\"10\"/></Window>", 100, 10);
  EXPECT_EQ(cropped.At(40, 5), kRed) << "the image's left half at its natural size";
  EXPECT_EQ(cropped.At(60, 5), kNone);
}

TEST_F(ProgressImages, SliderThumbSitsAtTheValue) {
  // The sliders stack in a 100-wide column: the first at y 0 to 20, the second at y 20 to 100.
  RenderedLayout picture(u"<Window><VerticalLayout>"
                         u"<Slider thumbimage=\"thumb.png\" thumbsize=\"10,10\" value=\"50\" height=\"20\"/>"
                         u"<Slider thumbimage=\"thumb.png\" thumbsize=\"10,10\" hor=\"false\" value=\"25\" height=\"80\"/>"
                         u"</VerticalLayout></Window>",
                         100, 100);
  ASSERT_TRUE(picture.Ok());
  // Horizontal: left = 50 × (100 − 10) / 100 = 45, centred across the 20-high bar.
  EXPECT_FALSE(picture.AnyOtherThan({45, 5, 55, 15}, kGreen));
  // These pixels sit just left of, right of and above the thumb.
  EXPECT_EQ(picture.At(44, 10), kNone);
  EXPECT_EQ(picture.At(55, 10), kNone);
  EXPECT_EQ(picture.At(50, 4), kNone);
  // Vertical, at y 20..100: bottom = 100 − 25 × (80 − 10) / 100 = 83.
  EXPECT_FALSE(picture.AnyOtherThan({45, 73, 55, 83}, kGreen));
  EXPECT_EQ(picture.At(50, 83), kNone);
  EXPECT_EQ(picture.At(50, 72), kNone);
}

TEST_F(ProgressImages, SliderThumbStateImages) {
  RenderedLayout picture(
      u"<Window><Slider thumbimage=\"thumb.png\" thumbhotimage=\"hot.png\" thumbpushedimage=\"missing.png\" "
      u"thumbsize=\"10,10\" value=\"0\" height=\"10\"/></Window>",
      100, 10);
  auto* slider = picture.RootAs<CSliderUI>();
  ASSERT_NE(slider, nullptr);
  // In the first state the hot image shows; the second state adds the 0x40 flag, and since
  // missing.png cannot be loaded the thumb keeps the normal green image.
  slider->SetThumbState(0x08);
  picture.Repaint();
  EXPECT_EQ(picture.At(5, 5), kBlue) << "hot";
  slider->SetThumbState(0x40 | 0x08);
  picture.Repaint();
  EXPECT_EQ(picture.At(5, 5), kGreen) << "a captured thumb whose pushed image fails falls back to the normal one";
}

// A 500-square thumb at the maximum value ends on the bar's right edge, so its left is 100 − 500 =
// −400, and it is centred across the 20-high bar: (20 − 500) / 2 = −240 down to 260.
TEST(SliderThumb, LargerThanTheBarStaysBounded) {
  CSliderUI slider;
  slider.ApplyAttributes(u"thumbsize=\"500,500\" value=\"100\"");
  slider.SetPosition({0, 0, 100, 20});
  const Rect thumb = slider.GetThumbRect();
  EXPECT_EQ(thumb, (Rect{-400, -240, 100, 260}));
  // A negative thumb size over the full coordinate span at the maximum value is expected to start
  // at INT32_MAX; below, an INT32_MAX-wide thumb halfway must still give a left edge not past its
  // right.
  CSliderUI negative;
  negative.ApplyAttributes(
      u"thumbsize=\"-2147483648,-2147483648\" min=\"-2147483648\" max=\"2147483647\" value=\"2147483647\"");
  negative.SetPosition({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
  EXPECT_EQ(negative.GetThumbRect().left, INT32_MAX) << "at the far end";
  CSliderUI huge;
  huge.ApplyAttributes(u"thumbsize=\"2147483647,2147483647\" value=\"50\" min=\"-2147483648\" max=\"2147483647\"");
  huge.SetPosition({0, 0, 100, 20});
  EXPECT_LE(huge.GetThumbRect().left, huge.GetThumbRect().right);
}

}  // namespace
