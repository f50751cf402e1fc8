#include <gtest/gtest.h>

#include "tests/support/picture.h"
#include "tests/support/run_binary.h"

namespace {

uint8_t Alpha(const Picture& p, int x, int y) { return static_cast<uint8_t>(p.At(x, y) & 0xFF); }
uint8_t Red(const Picture& p, int x, int y) { return static_cast<uint8_t>(p.At(x, y) >> 24); }
uint8_t Blue(const Picture& p, int x, int y) { return static_cast<uint8_t>(p.At(x, y) >> 8); }

// A card at (40, 40, 360, 200): shadow below, rounded corners, a red-to-blue gradient and a
// dashed white border, on a transparent window.
TEST(ExtendedPicture, CardWithShadowRoundedCornersGradientAndDashedBorder) {
  const BinaryResult result = RunLayoutRender(
      "<Window size=\"400,260\"><VerticalLayout inset=\"40,40,40,60\">"
      "<VerticalLayoutEx bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\" gradient=\"hor\" roundcorner=\"16\" "
      "shadowbkcolor=\"#FF000000\" shadowblursize=\"12\" shadowoffset=\"0,6\" "
      "bordercolor=\"#FFFFFFFF\" bordersize=\"2\" borderstyle=\"1\"/></VerticalLayout></Window>");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto picture = DecodePicture(result.output);
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 400);
  ASSERT_EQ(picture->height, 260);

  EXPECT_GT(Alpha(*picture, 200, 206), 60) << "the shadow below the card";
  EXPECT_EQ(Alpha(*picture, 200, 250), 0) << "nothing past the shadow's reach";
  EXPECT_LT(Alpha(*picture, 41, 41), 255) << "the rounded corner lets the shadow show, not the card";
  EXPECT_GT(Red(*picture, 50, 120), 220) << "red on the left";
  EXPECT_GT(Blue(*picture, 350, 120), 220) << "blue on the right";
  int white = 0, coloured = 0;
  for (int x = 100; x < 300; ++x) {
    const uint32_t p = picture->At(x, 40);
    (p == 0xFFFFFFFF ? white : coloured) += 1;
  }
  EXPECT_GT(white, 60) << "dashes along the top edge";
  EXPECT_GT(coloured, 60) << "and gaps between them";
}

// An item of no size has no backdrop to blur: it draws nothing, and the controls beside it
// still draw. Each class below once read a backdrop copy that was never made.
TEST(ExtendedPicture, EmptyItemWithBackdropBlurAndShadowDrawsNothing) {
  for (const char* element : {"RoundButton", "OptionEx", "CheckBoxEx", "LabelEx", "ButtonEx"}) {
    const BinaryResult result = RunLayoutRender(
        std::string("<Window size=\"100,50\"><HorizontalLayout bkcolor=\"#FF00FF00\"><") + element +
        " float=\"true\" pos=\"0,0,0,0\" bkblur=\"1,0\" shadowblursize=\"1\" bkcolor=\"#FFFF0000\"/>"
        "<Control bkcolor=\"#FF0000FF\"/></HorizontalLayout></Window>");
    ASSERT_EQ(result.exit_code, 0) << element << ": " << result.output;
    const auto picture = DecodePicture(result.output);
    ASSERT_TRUE(picture.has_value()) << element;
    ASSERT_EQ(picture->width, 100) << element;
    EXPECT_EQ(picture->At(0, 0), 0x0000FFFFu) << element << ": the sibling fills the row";
    EXPECT_EQ(picture->At(99, 49), 0x0000FFFFu) << element;
  }
}

}  // namespace
