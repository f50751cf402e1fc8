// Emoji draw in colour, from the colour emoji family, wherever text is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/support/picture.h"
#include "tests/support/test_names.h"

namespace {

struct EmojiCase {
  const char* label;
  const char* window;   // attributes of the 160 × 48 window
  const char* control;  // one control with the text "%s" in black, filling it
};

const EmojiCase kEmojiCases[] = {
    {"label", "", R"(<Label font="0" text="%s" textcolor="#FF000000"/>)"},
    {"label in the face named for emoji", "", R"(<Label font="1" text="%s" textcolor="#FF000000"/>)"},
    {"marked-up text", "", R"(<Text font="0" showhtml="true" text="{b}%s{/b}" textcolor="#FF000000"/>)"},
    {"vector text", "", R"(<RoundButton textfont="0" text="%s" textcolor="#FF000000"/>)"},
    {"text of a window drawing with gdiplustext", R"(gdiplustext="true")",
     R"(<Label font="0" text="%s" textcolor="#FF000000"/>)"},
};

void PrintTo(const EmojiCase& c, std::ostream* os) { *os << c.label; }

std::string Layout(const EmojiCase& c, const std::string& text) {
  std::string control = c.control;
  control.replace(control.find("%s"), 2, text);
  return std::string(R"(<Window size="160,48" )") + c.window +
         R"(><Font id="0" name="Segoe UI" size="28"/><Font id="1" name="Segoe UI Emoji" size="28"/>)"
         R"(<HorizontalLayout bkcolor="#FFFFFFFF">)" + control + "</HorizontalLayout></Window>";
}

// Pixels far from grey: one channel well above another.
int ColourfulPixels(const Picture& picture) {
  int count = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t px = picture.At(x, y);
      const int r = static_cast<int>(px >> 24), g = static_cast<int>((px >> 16) & 0xFF);
      const int b = static_cast<int>((px >> 8) & 0xFF);
      if (std::max({r, g, b}) - std::min({r, g, b}) > 80) ++count;
    }
  }
  return count;
}

class Emoji : public testing::TestWithParam<EmojiCase> {};

TEST_P(Emoji, DrawsInColourWhereLettersStayBlack) {
  // A grinning face, a party popper and a heart asked for as emoji (U+FE0F).
  const Picture emoji = RenderPicture(Layout(GetParam(), "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89\xE2\x9D\xA4\xEF\xB8\x8F"));
  EXPECT_GT(ColourfulPixels(emoji), 200);
  const Picture letters = RenderPicture(Layout(GetParam(), "Wow"));
  EXPECT_EQ(ColourfulPixels(letters), 0);
}

INSTANTIATE_TEST_SUITE_P(WhereTextIsDrawn, Emoji, testing::ValuesIn(kEmojiCases), LabelName());

}  // namespace
