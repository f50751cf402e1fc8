// Labels and texts in the pictures the binary writes: where text pixels may be and what
// colour they have. Glyph shapes are the fonts' business; these probes are not.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/picture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

// Picture colours are 0xRRGGBBAA, so each helper shifts its channel down to the low byte and masks
// it to 0..255; red needs no mask because it is the top byte. For example, 0xFF0000FF gives red
// 255, green 0, blue 0 and alpha 255.
constexpr uint32_t Red(uint32_t rgba) { return rgba >> 24; }
constexpr uint32_t Green(uint32_t rgba) { return (rgba >> 16) & 0xFF; }
constexpr uint32_t Blue(uint32_t rgba) { return (rgba >> 8) & 0xFF; }
constexpr uint32_t Alpha(uint32_t rgba) { return rgba & 0xFF; }

// Bounding box of the pixels for which `inked` holds; empty when none.
struct InkBox {
  // The box starts inverted, with left and top far beyond any picture and right and bottom at -1,
  // so the first inked pixel sets all four edges through min and max. With no ink, count stays 0
  // and right - left is negative.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// Scans every pixel row by row and grows the box around each pixel the predicate accepts. Right
// and bottom are one past the last inked column and row, so right - left is the ink's width. For
// example, ink only at (3,5) and (7,6) gives left 3, top 5, right 8, bottom 7 and count 2.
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

// The label sits between a 50-wide control and a control that takes the rest, so it covers columns
// 50..150 of the 200-wide picture. Thirty W's cannot fit in 100 pixels, so the ink must stop at
// column 150 and still come close to it.
TEST(LabelPicture, TextStaysInsideTheLabelInItsColour) {
  const Picture picture = RenderPicture(
      "<Window size=\"200,40\"><HorizontalLayout><Control width=\"50\"/>"
      "<Label width=\"100\" text=\"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\" textcolor=\"#FF0000FF\"/><Control/>"
      "</HorizontalLayout></Window>");
  ASSERT_EQ(picture.width, 200);
  // Any pixel with nonzero alpha counts as text, because the layout gives no control a background
  // colour.
  const auto ink = FindInk(picture, [](uint32_t px) { return Alpha(px) != 0; });
  ASSERT_GT(ink.count, 50);
  EXPECT_GE(ink.left, 50);
  EXPECT_LE(ink.right, 150) << "a text too long for the label is clipped at its edge";
  EXPECT_GT(ink.right, 140) << "and reaches it";
  // The middle of the ink box should fall near row 20 of the 40-high window; the tolerance of 3
  // allows for where the glyphs sit around their line.
  const int middle = (ink.top + ink.bottom) / 2;
  EXPECT_NEAR(middle, 20, 3) << "vertically centred by default";
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.At(x, y);
      // The text colour is opaque blue, so no pixel may have red or green. With premultiplied
      // alpha, blue equals alpha at every pixel, on glyph edges as well as inside them.
      ASSERT_EQ(Red(px) | Green(px), 0u) << x << "," << y;
      ASSERT_EQ(Blue(px), Alpha(px)) << "blue text, premultiplied, at " << x << "," << y;
    }
  }
}

// A padding wider than the control leaves no room for the text, however wide it is: near the
// 32-bit limit the clip once wrapped around and let the text show.
TEST(LabelPicture, PaddingWiderThanTheControlShowsNoText) {
  // Each of the four text-drawing elements is tried with three right paddings: one far wider than
  // the 200-pixel window, and two at or near the largest signed 32-bit value, where adding the
  // padding to a coordinate could leave the 32-bit range.
  for (const char* element : {"Label", "Combo", "Edit", "Text"}) {
    for (const char* padding : {"1000", "2139095041", "2147483647"}) {
      const Picture picture = RenderPicture(std::string("<Window size=\"200,40\"><") + element +
                                            " text=\"HELLO\" textcolor=\"#FF0000FF\" textpadding=\"0,0," + padding +
                                            ",0\"/></Window>");
      ASSERT_EQ(picture.width, 200);
      // Only text pixels are blue with no red or green, so testing colour rather than alpha keeps
      // any other pixel the element draws out of the count.
      const auto text_ink = [](uint32_t px) { return Blue(px) != 0 && Red(px) == 0 && Green(px) == 0; };
      EXPECT_EQ(FindInk(picture, text_ink).count, 0) << element << " " << padding;
    }
  }
}

// The red vertical layout fills the whole 300 × 100 window, so every pixel must stay fully red and
// opaque. White text over red only raises green and blue together, so those two channels must be
// equal everywhere.
TEST(LabelPicture, WhiteTextOnRed) {
  const Picture picture = RenderPicture(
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
  // Green above 128 marks pixels at least half covered by the white text; the midpoint of their
  // box's left and right edges must be near column 150, the window's centre.
  const auto text = FindInk(picture, [](uint32_t px) { return Green(px) > 128; });
  ASSERT_GT(text.count, 20);
  EXPECT_NEAR((text.left + text.right) / 2, 150, 3) << "centred in the row";
  EXPECT_LT(text.bottom, 30) << "the label is as tall as its font plus 8, at the top";
}

// Separate ink boxes are found for each colour. The blue run must start at least 40 - 2 columns
// after the green run ends, with 2 pixels of slack. No pixel may carry both green and blue, and
// none may carry red, since neither text colour has any.
TEST(LabelPicture, MarkupColoursAndGap) {
  const Picture picture = RenderPicture(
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

namespace {

// A skin whose font.xml defines font 104; only a language with its own face applies it.
TEST(LabelPicture, LanguageAppliesTheSkinFontTable) {
  // The temporary skin's font.xml defines font 104 at size 40 and font 1 as the default at size
  // 10.
  TempFolder skin;
  skin.Write("font.xml", "<Fonts><Font id=\"104\" name=\"Arial\" size=\"40\"/><Font id=\"1\" name=\"Arial\" size=\"10\" "
                         "default=\"true\"/></Fonts>");
  const std::string layout =
      "<Window size=\"300,80\"><Label font=\"104\" text=\"Hg\" textcolor=\"#FF000000\" align=\"center\"/></Window>";
  const std::string skin_switch = "--skin_path=" + skin.Path().string();
  // Renders the same layout with the given switches plus the skin path, and returns the height of
  // the pixels that are more than half opaque. A picture that fails to decode yields 0, which the
  // checks below reject. The switches are taken by value so that the push_back changes only this
  // copy.
  const auto ink_height = [&](std::vector<std::string> switches) {
    switches.push_back(skin_switch);
    const BinaryResult result = RunLayoutRender(layout, switches);
    EXPECT_EQ(result.exit_code, 0);
    const auto picture = DecodePicture(result.output);
    if (!picture) return 0;
    const InkBox box = FindInk(*picture, [](uint32_t rgba) { return Alpha(rgba) > 128; });
    return box.bottom - box.top;
  };
  // The three renders differ only in the language switch: none, en and zh_cn.
  const int without_language = ink_height({});
  const int english = ink_height({"--language=en"});
  const int chinese = ink_height({"--language=zh_cn"});
  EXPECT_GT(without_language, 0);
  EXPECT_EQ(english, without_language) << "no language faces for en: font 104 is unknown, the base font draws";
  EXPECT_GT(chinese, 2 * without_language) << "zh_cn registers font.xml's 40-pixel font 104";
}

// Word-breaking text in a box 50 pixels high, with lines about 19 pixels apart: two lines show
// whole, and the third, which would show only in part, is left out in both text paths.
TEST(LabelPicture, MultiLineTextShowsNoPartialLastLine) {
  const char* const kText = "one two three four five six seven eight nine ten eleven twelve";
  // label names the case in the trace, window adds attributes to the Window element, and control
  // is the element under test with its own attributes. The third case differs from the second only
  // by gdiplustext on the window.
  struct Case {
    const char* label;
    const char* window;
    const char* control;
  } cases[] = {
      {"word-breaking label", "", "Label valign=\"top\" wordbreak=\"true\""},
      {"text with end ellipsis", "", "Text endellipsis=\"true\""},
      {"text with end ellipsis, string layout", " gdiplustext=\"true\"", "Text endellipsis=\"true\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Picture picture = RenderPicture(std::string("<Window size=\"120,50\"") + c.window + "><" + c.control +
                                   " text=\"" + kText + "\" textcolor=\"#FF000000\" font=\"1\"/>"
                                   "<Font id=\"1\" name=\"Arial\" size=\"16\"/></Window>");
    ASSERT_EQ(picture.height, 50);
    const auto ink = FindInk(picture, [](uint32_t px) { return Alpha(px) != 0; });
    ASSERT_GT(ink.count, 50);
    // With lines about 19 pixels apart, two whole lines end near row 38; ink at or below row 40
    // would be part of a third line.
    EXPECT_LE(ink.bottom, 40) << "nothing of a third line";
  }
}

TEST(LabelPicture, DpiScalesText) {
  const std::string layout =
      "<Window size=\"200,60\"><Label text=\"Hg\" textcolor=\"#FF000000\"/><Font id=\"1\" name=\"Arial\" size=\"20\" "
      "default=\"true\"/></Window>";
  // Returns the height of the ink more than half opaque for one dpi switch, or 0 when the output
  // does not decode.
  const auto ink_height = [&](const char* dpi) {
    const BinaryResult result = RunLayoutRender(layout, {dpi});
    const auto picture = DecodePicture(result.output);
    if (!picture) return 0;
    const InkBox box = FindInk(*picture, [](uint32_t rgba) { return Alpha(rgba) > 128; });
    return box.bottom - box.top;
  };
  const int normal = ink_height("--dpi=96");
  const int large = ink_height("--dpi=192");
  EXPECT_GT(normal, 0);
  // Doubling the DPI from 96 to 192 should double the text's height; the tolerance of 3 absorbs
  // rounding of the glyph outlines.
  EXPECT_NEAR(large, 2 * normal, 3);
}

}  // namespace
