/*
 * Renders controls from markup into bitmaps and checks, pixel by pixel, how colour and image
 * layers stack and where images are clipped. The fixture writes small PNG files into a temporary
 * skin folder and points the paint manager at it, so image names in the markup resolve to those
 * files. Each test lays out markup, renders the root control and reads single pixels. The
 * parameterised overhang suite reuses the fixture and runs one pixel check over several markups
 * that make an image reach five pixels left of its control.
 */
#include <gtest/gtest.h>

#include "paint/paint_manager.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

// Colours are ARGB values with alpha in the top byte. Every constant here is fully opaque, so a
// pixel equal to one of them shows that colour painted on top.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

class ImageLayers : public testing::Test {
 protected:
  void SetUp() override {
    // The skin location is a single process-wide instance, so it is reset both before and after
    // each test to keep one test's folder out of the next.
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    // Tiny images are enough because drawing stretches them to the destination. The 1x1 green
    // fills a 10x10 dest, and the 2x2 blue fills the whole 10x10 control in
    // DrawImageReportsWhetherItDrew.
    skin_.Write("blue.png", PngFrom(2, 2, [](int, int) { return kBlue; }));
    skin_.Write("green.png", PngFrom(1, 1, [](int, int) { return kGreen; }));
    // Left half opaque blue, right half fully transparent.
    skin_.Write("half.png", PngFrom(4, 2, [](int x, int) { return x < 2 ? kBlue : 0u; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  // Returns null when the markup produced no root control, so every test asserts on the result
  // before reading pixels.
  std::unique_ptr<platform::Bitmap> Render(LaidOutLayout& layout) {
    return layout.Root() ? layout.Manager().RenderControlToBitmap(layout.Root()) : nullptr;
  }

  TempFolder skin_;
};

TEST_F(ImageLayers, BackgroundImageSitsOnTheColourAndUnderTheForegroundImage) {
  LaidOutLayout layout(u"<Window><Control bkcolor=\"#FFFF0000\" bkimage=\"half.png\" "
                       u"foreimage=\"file='green.png' dest='0,0,10,10'\"/></Window>",
                       {0, 0, 40, 20});
  // In the 40x20 control, (5,5) lies inside the green dest 0,0,10,10. (5,15) is below it, in the
  // blue left half of the stretched half.png. (35,15) is in the transparent right half. Together
  // they check colour, then background image, then foreground image at three depths.
  const auto picture = Render(layout);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->PixelAt(5, 5), kGreen);
  EXPECT_EQ(picture->PixelAt(5, 15), kBlue);
  EXPECT_EQ(picture->PixelAt(35, 15), kRed) << "the background colour shows through the transparent half";
}

TEST_F(ImageLayers, ForegroundColourCoversTheBackgroundImage) {
  LaidOutLayout layout(u"<Window><Control bkimage=\"blue.png\" forecolor=\"#FFFFFF00\" "
                       u"foreimage=\"file='green.png' dest='0,0,10,10'\"/></Window>",
                       {0, 0, 40, 20});
  const auto picture = Render(layout);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->PixelAt(5, 5), kGreen);
  // (20,15) is outside the green dest, so yellow there means the foreground colour is painted over
  // the blue background image. The foreground image still lands on top of that colour at (5,5).
  EXPECT_EQ(picture->PixelAt(20, 15), kYellow);
}

TEST_F(ImageLayers, ImagesFollowEachChildAndTheRoundedClip) {
  LaidOutLayout layout(u"<Window><HorizontalLayout>"
                       u"<Control bkimage=\"blue.png\" borderround=\"16,16\"/><Control bkimage=\"green.png\"/>"
                       u"</HorizontalLayout></Window>",
                       {0, 0, 80, 40});
  const auto picture = Render(layout);
  ASSERT_NE(picture, nullptr);
  // The 80 px row splits into two 40 px children. Pixel (0,0) is outside the first child's rounded
  // corner and stays 0. Columns 39 and 40 straddle the border between the two images.
  EXPECT_EQ(picture->PixelAt(0, 0), 0u) << "outside the rounded corner";
  EXPECT_EQ(picture->PixelAt(20, 20), kBlue);
  EXPECT_EQ(picture->PixelAt(39, 20), kBlue);
  EXPECT_EQ(picture->PixelAt(40, 0), kGreen);
  EXPECT_EQ(picture->PixelAt(79, 39), kGreen);
}

// An image placed partly outside its control is cut by the container's clip alone, not by the
// control's rectangle: the blue image starts 5 pixels left of the second control, at x = 95.
struct OverhangCase {
  const char* label;
  const char16_t* markup;
};

const OverhangCase kOverhangCases[] = {
    {"destination offset",
     u"<Window><HorizontalLayout bkcolor=\"#FF808080\"><Control width=\"100\"/>"
     u"<Control bkimage=\"file='blue.png' dest='-5,0,10,10'\"/></HorizontalLayout></Window>"},
    {"alignment and padding",
     u"<Window><HorizontalLayout bkcolor=\"#FF808080\"><Control width=\"100\"/>"
     u"<Control bkimage=\"file='blue.png' size='15,10' align='left top' padding='-5,0,0,0'\"/>"
     u"</HorizontalLayout></Window>"},
    {"blend mode",
     u"<Window><HorizontalLayout bkcolor=\"#FF808080\"><Control width=\"100\"/>"
     u"<Control bkimage=\"file='clear.png' dest='-5,0,10,10'\"/></HorizontalLayout></Window>"},
    {"float child",
     u"<Window><HorizontalLayout bkcolor=\"#FF808080\"><Control float=\"true\" pos=\"100,0,140,20\" "
     u"bkimage=\"file='blue.png' dest='-5,0,10,10'\"/></HorizontalLayout></Window>"},
};

// Makes gtest print a case by its label in failure messages.
void PrintTo(const OverhangCase& c, std::ostream* os) { *os << c.label; }

class ImageOverhang : public ImageLayers, public testing::WithParamInterface<OverhangCase> {};

TEST_P(ImageOverhang, OnlyTheContainersClipCutsTheImage) {
  // Blue with alpha 254: the image has transparency, so it is blended.
  skin_.Write("clear.png", PngFrom(2, 2, [](int, int) { return 0xFE0000FFu; }));
  LaidOutLayout layout(GetParam().markup, {0, 0, 200, 20});
  const auto picture = Render(layout);
  ASSERT_NE(picture, nullptr);
  constexpr uint32_t kGrey = 0xFF808080;
  // The second control starts at x = 100 after the 100 px first one, or at pos 100 for the float
  // child, and the image starts at 95. So column 94 shows container grey, 95 carries what the
  // image painted and must match 100 inside the control, and row 15 is below the 10 px tall dest,
  // so it stays grey.
  EXPECT_EQ(picture->PixelAt(94, 5), kGrey);
  EXPECT_NE(picture->PixelAt(95, 5), kGrey) << "left of the control, inside the container";
  EXPECT_EQ(picture->PixelAt(95, 5), picture->PixelAt(100, 5));
  EXPECT_EQ(picture->PixelAt(100, 15), kGrey);
}

INSTANTIATE_TEST_SUITE_P(ImageLayers, ImageOverhang, testing::ValuesIn(kOverhangCases), LabelName());

TEST_F(ImageLayers, DrawImageReportsWhetherItDrew) {
  LaidOutLayout layout(u"<Window><Control/></Window>", {0, 0, 10, 10});
  ASSERT_NE(Render(layout), nullptr);  // sets the paint rectangle
  platform::Bitmap target(10, 10);
  platform::DeviceContext dc(target);
  CControlUI& control = *layout.Root();
  // With no modifiers the image fills the control's 10x10 rectangle, so the corner pixel (9,9)
  // turns blue.
  EXPECT_TRUE(control.DrawImage(dc, u"blue.png"));
  EXPECT_EQ(target.PixelAt(9, 9), kBlue);
  EXPECT_TRUE(control.DrawImage(dc, u"blue.png", u"dest='0,0,5,5'"));
  // The result is false both for a file that does not exist and for an empty image name, even when
  // the modifiers name a real file.
  EXPECT_FALSE(control.DrawImage(dc, u"missing.png"));
  EXPECT_FALSE(control.DrawImage(dc, u"", u"file='blue.png'")) << "an empty descriptor draws nothing";
}

}  // namespace
