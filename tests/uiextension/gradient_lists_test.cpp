/*
 * Checks the parsers that turn comma-separated UI text into colour and float lists, and the
 * decimal reader beneath them. Each case table feeds text through ParseColorList, ParseFloatList
 * or ReadDecimal and compares the result with the expected values. On failure the input is printed
 * as UTF-8, so the failing row can be identified. The limit and allocation tests pin down the size
 * cap, and show that pieces which trim to nothing never grow the vector.
 */
#include "uiextension/views/gradient_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "uiextension/views/decimal_value.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Blank pieces vanish, but an unreadable piece such as red is kept as 0 so the colours after it
// keep their index. A six-digit colour followed by 50% gets alpha 0x7F, as 0x7F112233 shows.
TEST(ColorList, PiecesAreTrimmedAndEmptyOnesSkipped) {
  struct Case {
    const char16_t* text;
    ColorList colors;
  } cases[] = {
      {u"#FFFF0000, #FF0000FF", {0xFFFF0000, 0xFF0000FF}},
      {u"  #FFFF0000 ,\t#FF0000FF  ", {0xFFFF0000, 0xFF0000FF}},
      {u"#FFFF0000,,#FF00FF00", {0xFFFF0000, 0xFF00FF00}},
      {u",#FFFF0000,", {0xFFFF0000}},
      {u"FF112233", {0xFF112233}},
      {u"#112233 50%", {0x7F112233}},
      {u"", {}},
      {u" , ,", {}},
      // Unreadable pieces keep their place as "no colour".
      {u"#FFFF0000,red,#FF0000FF", {0xFFFF0000, 0, 0xFF0000FF}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(ParseColorList(c.text), ElementsAreArray(c.colors)) << platform::UiToUtf8(c.text);
  }
}

// Unlike colours, a bad piece is not a placeholder: x reads as 0.0 and 0.5abc as 0.5, the leading
// number. Only blank pieces are dropped.
TEST(FloatList, PiecesReadAsDecimals) {
  struct Case {
    const char16_t* text;
    FloatList values;
  } cases[] = {
      {u"0,0.3,1", {0.0f, 0.3f, 1.0f}},
      {u" 0.25 , ,0.75 ", {0.25f, 0.75f}},
      {u"x,0.5abc,-1", {0.0f, 0.5f, -1.0f}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(ParseFloatList(c.text), ElementsAreArray(c.values)) << platform::UiToUtf8(c.text);
  }
}

// The input holds ten times the cap of pieces. The last kept colour must still be a parsed value,
// not a zero placeholder.
TEST(GradientLists, HugeListsAreCutAtTheLimit) {
  UiString colors, floats;
  for (size_t i = 0; i < 10 * kMaxGradientListItems; ++i) {
    colors += u"#FF000001,";
    floats += u"0.5,";
  }
  const ColorList parsed_colors = ParseColorList(colors);
  EXPECT_EQ(parsed_colors.size(), kMaxGradientListItems);
  EXPECT_EQ(parsed_colors.back(), 0xFF000001u);
  EXPECT_EQ(ParseFloatList(floats).size(), kMaxGradientListItems);
}

// A capacity of 0 shows that nothing was reserved for the 100000 empty pieces, not merely that
// none were kept.
TEST(GradientLists, CommasAloneAllocateNothing) {
  const UiString commas(100000, u',');
  EXPECT_THAT(ParseColorList(commas), IsEmpty());
  EXPECT_EQ(ParseColorList(commas).capacity(), 0u);
}

// Overflow and inf saturate to the float maximum, with the sign kept. Text with no number, and
// nan, reads as 0, and a trailing unit such as px is ignored. A pair given one number fills its
// second value with 0.
TEST(DecimalValue, ReadsFiniteFloats) {
  constexpr float kMax = std::numeric_limits<float>::max();
  struct Case {
    const char16_t* text;
    float value;
  } cases[] = {
      {u"0.5", 0.5f}, {u" 2px", 2.0f}, {u"", 0.0f},   {u"abc", 0.0f},
      {u"1e3", 1000.0f}, {u"1e99", kMax}, {u"-1e99", -kMax}, {u"nan", 0.0f}, {u"inf", kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDecimal(c.text), c.value) << platform::UiToUtf8(c.text);
  EXPECT_THAT(ReadDecimalPair(u"1.5,-2"), ElementsAre(1.5f, -2.0f));
  EXPECT_THAT(ReadDecimalPair(u"4"), ElementsAre(4.0f, 0.0f));
}

}  // namespace
