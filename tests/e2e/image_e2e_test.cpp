// Image descriptors from a skin folder, through the binary.

#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

// A square frame image: corners of `border` pixels, edges and a centre, each its own colour.
std::string FramePng(int side, int border, uint32_t corner, uint32_t edge, uint32_t centre) {
  // With side 20 and border 4, in_x holds for x in 4..15; a pixel inside on both axes is centre,
  // inside on one axis is edge, and inside on neither is corner.
  return PngFrom(side, side, [=](int x, int y) {
    const bool in_x = x >= border && x < side - border, in_y = y >= border && y < side - border;
    if (in_x && in_y) return centre;
    return in_x || in_y ? edge : corner;
  });
}

// Picture::At gives 0xRRGGBBAA.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF;
// These are the colours the fixture passes to PngFrom as 0xAARRGGBB, rewritten in the order At
// gives.
constexpr uint32_t kYellow = 0xFFFF00FF, kCyan = 0x00FFFFFF, kMagenta = 0xFF00FFFF;

class ImagePictures : public testing::Test {
 protected:
  void SetUp() override {
    // The @150 variant is 1.5 times the size, with a 6-pixel border, and uses different colours,
    // so a picture shows which file was drawn.
    skin_.Write("img/frame.png", FramePng(20, 4, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF));
    skin_.Write("img/frame@150.png", FramePng(30, 6, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF));
  }
  // The exit code is only expected, not asserted, so decoding is still tried and its result
  // reported.
  std::optional<Picture> Render(const std::string& layout, std::vector<std::string> arguments = {}) {
    arguments.push_back("--skin_path=" + skin_.Path().string());
    const BinaryResult result = RunLayoutRender(layout, arguments);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    return DecodePicture(result.output);
  }
  TempFolder skin_;
};

// In C++ the path reads img\frame.png; the frame drawing at all shows that the backslash is taken
// as a folder separator.
constexpr const char* kFrameLayout =
    "<Window size=\"100,60\"><VerticalLayout>"
    "<Control bkimage=\"file='img\\frame.png' corner='4,4,4,4'\"/>"
    "</VerticalLayout></Window>";

// Stretched to 100 × 60, the 4-pixel corners keep their size: y 56..59 is the bottom corner, y 55
// is still the left edge, and the blue centre stretches over the middle.
TEST_F(ImagePictures, NineSliceBackground) {
  const auto picture = Render(kFrameLayout);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(0, 0), kRed);
  EXPECT_EQ(picture->At(3, 3), kRed);
  EXPECT_EQ(picture->At(99, 59), kRed);
  EXPECT_EQ(picture->At(4, 0), kGreen);
  EXPECT_EQ(picture->At(95, 3), kGreen);
  EXPECT_EQ(picture->At(0, 56), kRed);
  EXPECT_EQ(picture->At(0, 55), kGreen);
  EXPECT_EQ(picture->At(4, 4), kBlue);
  EXPECT_EQ(picture->At(95, 55), kBlue);
}

// DPI 144 is 150 %, so the 100 × 60 window becomes 150 × 90, the @150 variant is drawn, and its
// corners are 6 pixels.
TEST_F(ImagePictures, HighDpiDrawsTheDpiVariantWithScaledCorners) {
  const auto picture = Render(kFrameLayout, {"--dpi=144"});
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 150);
  EXPECT_EQ(picture->At(5, 5), kYellow);
  EXPECT_EQ(picture->At(6, 0), kCyan);
  EXPECT_EQ(picture->At(6, 6), kMagenta);
  EXPECT_EQ(picture->At(149, 89), kYellow);
}

// The missing background image leaves bkcolor showing, and the foreground frame is fitted into 10
// × 10 at the top left.
TEST_F(ImagePictures, MissingImageLeavesTheBackgroundColour) {
  const auto picture = Render(
      "<Window size=\"20,20\"><Control bkcolor=\"#FF0000FF\" bkimage=\"nothing.png\" "
      "foreimage=\"file='img/frame.png' dest='0,0,10,10'\"/></Window>");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(15, 15), kBlue);
  EXPECT_EQ(picture->At(0, 0), kRed) << "the foreground image still draws";
}

// The numbers are close to the 32-bit limit; the picture keeps the window's 200 width, and each
// pixel checked falls on an edge or the tiled centre.
TEST_F(ImagePictures, HugeNumbersInTheLayoutStayBounded) {
  const auto picture = Render(
      "<Window size=\"200,100\"><HorizontalLayout><Control width=\"2000000000\" "
      "bkimage=\"file='img/frame.png' corner='4,4,4,4' xtiled='true' ytiled='true' "
      "dest='-2000000000,0,2000000000,2000000000' size='2000000000,2000000000' align='center'\"/>"
      "</HorizontalLayout></Window>");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 200);
  // The control is as wide as its largest size lets it be (9999); the centred box starts a
  // billion pixels to its left, so the picture shows edges and tiled centre only.
  EXPECT_EQ(picture->At(0, 0), kGreen);
  EXPECT_EQ(picture->At(199, 0), kGreen);
  EXPECT_EQ(picture->At(0, 99), kGreen);
  EXPECT_EQ(picture->At(150, 50), kBlue);
}

}  // namespace
