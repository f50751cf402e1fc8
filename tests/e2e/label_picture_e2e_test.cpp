// Labels and texts in the pictures the binary writes: where text pixels may be and what
// colour they have. Glyph shapes are the fonts' business; these probes are not.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/picture.h"
#include "tests/support/run_binary.h"

namespace {

constexpr uint32_t Red(uint32_t rgba) { return rgba >> 24; }
constexpr uint32_t Green(uint32_t rgba) { return (rgba >> 16) & 0xFF; }
constexpr uint32_t Blue(uint32_t rgba) { return (rgba >> 8) & 0xFF; }
constexpr uint32_t Alpha(uint32_t rgba) { return rgba & 0xFF; }

Picture Render(const std::string& layout) {
  const BinaryResult result = RunLayoutRender(layout);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  auto picture = DecodePicture(result.output);
  EXPECT_TRUE(picture.has_value());
  return picture.value_or(Picture{});
}

// Bounding box of the pixels for which `inked` holds; empty when none.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

template <typename Inked>
InkBox FindInk(const Picture& picture, Inked inked) {
  InkBox box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!inked(picture.At(x, y))) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
      ++box.count;
    }
  }
  return box;
}

TEST(LabelPicture, TextStaysInsideTheLabelInItsColour) {
  const Picture picture = Render(
      "<Window size=\"200,40\"><HorizontalLayout><Control width=\"50\"/>"
      "<Label width=\"100\" text=\"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\" textcolor=\"#FF0000FF\"/><Control/>"
      "</HorizontalLayout></Window>");
  ASSERT_EQ(picture.width, 200);
  const auto ink = FindInk(picture, [](uint32_t px) { return Alpha(px) != 0; });
  ASSERT_GT(ink.count, 50);
  EXPECT_GE(ink.left, 50);
  EXPECT_LE(ink.right, 150) << "a text too long for the label is clipped at its edge";
  EXPECT_GT(ink.right, 140) << "and reaches it";
  const int middle = (ink.top + ink.bottom) / 2;
  EXPECT_NEAR(middle, 20, 3) << "vertically centred by default";
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.At(x, y);
      ASSERT_EQ(Red(px) | Green(px), 0u) << x << "," << y;
      ASSERT_EQ(Blue(px), Alpha(px)) << "blue text, premultiplied, at " << x << "," << y;
    }
  }
}

TEST(LabelPicture, WhiteTextOnRed) {
  const Picture picture = Render(
      "<Window size=\"300,100\"><VerticalLayout bkcolor=\"#FFFF0000\"><Label text=\"Hello 你好\" "
      "textcolor=\"#FFFFFFFF\" font=\"-1\" align=\"center\"/></VerticalLayout></Window>");
  ASSERT_EQ(picture.width, 300);
  ASSERT_EQ(picture.height, 100);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.At(x, y);
      ASSERT_EQ(Red(px), 255u) << x << "," << y;
      ASSERT_EQ(Alpha(px), 255u) << x << "," << y;
      ASSERT_EQ(Green(px), Blue(px)) << "white over red at " << x << "," << y;
    }
  }
  const auto text = FindInk(picture, [](uint32_t px) { return Green(px) > 128; });
  ASSERT_GT(text.count, 20);
  EXPECT_NEAR((text.left + text.right) / 2, 150, 3) << "centred in the row";
  EXPECT_LT(text.bottom, 30) << "the label is as tall as its font plus 8, at the top";
}

TEST(LabelPicture, MarkupColoursAndGap) {
  const Picture picture = Render(
      "<Window size=\"200,30\"><VerticalLayout><Text showhtml=\"true\" "
      "text=\"{c #00FF00}green{/c}{x 40}{c #0000FF}blue{/c}\"/></VerticalLayout></Window>");
  const auto green = FindInk(picture, [](uint32_t px) { return Green(px) > 0 && Blue(px) == 0; });
  const auto blue = FindInk(picture, [](uint32_t px) { return Blue(px) > 0 && Green(px) == 0; });
  ASSERT_GT(green.count, 10);
  ASSERT_GT(blue.count, 10);
  EXPECT_GE(green.left, 2) << "after the text padding";
  EXPECT_GE(blue.left, green.right + 40 - 2) << "the x tag leaves its gap";
  const auto mixed = FindInk(picture, [](uint32_t px) { return Green(px) > 0 && Blue(px) > 0; });
  EXPECT_EQ(mixed.count, 0);
  const auto red = FindInk(picture, [](uint32_t px) { return Red(px) > 0; });
  EXPECT_EQ(red.count, 0);
}

}  // namespace
