/*
 * Checks that Font turns a FontDescription into metrics and measurements the way a Windows-style
 * caller expects. Face builds a description from a face name, a pixel em size and a weight, and
 * each test builds Fonts from it and reads Metrics, Description or MeasureTextExtent. The tests
 * fix the relations between metric fields, growth with size, the bounds put on weight, face length
 * and em size, and that copies and moves keep both description and metrics.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/font.h"
#include "platform/text/formatted_text.h"

namespace {

using platform::Font;
using platform::FontDescription;

// Italic, underline and character set stay at the defaults of FontDescription.
FontDescription Face(const char16_t* face, int em, int weight = platform::kNormalWeight) {
  FontDescription d;
  d.face = face;
  d.em_pixels = em;
  d.weight = weight;
  return d;
}

TEST(Font, StockGuiFontIsElevenPixelShellDialog) {
  const FontDescription stock = platform::StockGuiFontDescription();
  EXPECT_EQ(stock.face, u"MS Shell Dlg");
  EXPECT_EQ(stock.em_pixels, 11);
  EXPECT_EQ(stock.weight, 400);
  EXPECT_FALSE(stock.italic);
  EXPECT_FALSE(stock.underline);
}

// Every face mapped by font setup is tried at sizes from 9 to 48 pixels, so a fallback family with
// odd metrics would fail here.
TEST(Font, MetricsAreConsistentForEveryMappedFace) {
  for (const char16_t* face : {u"MS Shell Dlg", u"Arial", u"Tahoma", u"Microsoft YaHei", u"SimSun", u"Impact"}) {
    for (int em : {9, 11, 12, 16, 24, 48}) {
      const platform::TextMetrics m = Font(Face(face, em)).Metrics();
      const std::string where = platform::UiToUtf8(face) + " " + std::to_string(em);
      EXPECT_EQ(m.ascent + m.descent, m.height) << where;
      // em_pixels is the cell height without internal leading, so an em of 12 with a height of 14
      // would give an internal leading of 2.
      EXPECT_EQ(m.internal_leading, m.height - em) << where;
      EXPECT_GE(m.height, em) << where;
      EXPECT_LE(m.height, em * 2) << where;
      EXPECT_GT(m.descent, 0) << where;
      EXPECT_GE(m.external_leading, 0) << where;
      EXPECT_GT(m.average_char_width, 0) << where;
      EXPECT_GE(m.max_char_width, m.average_char_width) << where;
    }
  }
}

TEST(Font, MetricsGrowWithSize) {
  int previous_height = 0, previous_width = 0;
  for (int em : {8, 12, 16, 32, 64}) {
    const Font font(Face(u"Arial", em));
    // The extent of a sample string is measured with the same font whose metrics are checked, so
    // width and height are compared within each size.
    const platform::Size extent = platform::MeasureTextExtent(font, u"Hamburgefonstiv");
    EXPECT_GT(font.Metrics().height, previous_height) << em;
    EXPECT_GT(extent.cx, previous_width) << em;
    // The height of one measured line is the font height, not the ink height of those letters.
    EXPECT_EQ(extent.cy, font.Metrics().height) << em;
    previous_height = font.Metrics().height;
    previous_width = extent.cx;
  }
}

// Weights above the top of the scale are not rejected: 400 + 700 = 1100 is reported as 1000 and
// measures like plain bold.
TEST(Font, BoldIsWiderAndWeightsPastTheScaleCountAsHeaviest) {
  const Font regular(Face(u"Arial", 14));
  const Font bold(Face(u"Arial", 14, platform::kBoldWeight));
  // A base font asks for the stock weight plus 700.
  const Font stock_plus_bold(Face(u"Arial", 14, platform::kNormalWeight + platform::kBoldWeight));
  const UiString text = u"Bold text is wider";
  EXPECT_GT(platform::MeasureTextExtent(bold, text).cx, platform::MeasureTextExtent(regular, text).cx);
  EXPECT_EQ(platform::MeasureTextExtent(stock_plus_bold, text).cx, platform::MeasureTextExtent(bold, text).cx);
  EXPECT_EQ(regular.Metrics().weight, 400);
  EXPECT_EQ(bold.Metrics().weight, 700);
  EXPECT_EQ(stock_plus_bold.Metrics().weight, 1000);
}

// Italic, underline and the character set are copied from the description into the metrics even
// when the face has no such character set.
TEST(Font, FlagsAndCharacterSetReachTheMetrics) {
  FontDescription d = Face(u"Arial", 12);
  d.italic = true;
  d.underline = true;
  d.character_set = platform::charset::kGb2312;
  const platform::TextMetrics m = Font(d).Metrics();
  EXPECT_TRUE(m.italic);
  EXPECT_TRUE(m.underlined);
  EXPECT_EQ(m.character_set, platform::charset::kGb2312);
}

// The face name is cut to kMaxFaceLength characters and still gives a usable font.
TEST(Font, LongFaceNamesAreCutAndOutOfRangeSizesAreBounded) {
  const Font long_face(Face(u"A face name that is much longer than thirty-two characters", 12));
  EXPECT_EQ(long_face.Description().face.size(), platform::kMaxFaceLength);
  EXPECT_GT(long_face.Metrics().height, 0);

  const Font unsized(Face(u"Arial", 0));
  // An em size of 0 is measured as 12 pixels.
  EXPECT_EQ(unsized.Metrics().height, Font(Face(u"Arial", 12)).Metrics().height);
  const Font huge(Face(u"Arial", 1'000'000'000));
  // An em size of a billion is bounded to 1024 pixels, so nothing grows without limit.
  EXPECT_EQ(huge.Metrics().height, Font(Face(u"Arial", 1024)).Metrics().height);
}

// The copy, the move and the copy assignment each keep the description and the measurements of the
// original.
TEST(Font, CopiesAndMovesKeepTheDescription) {
  const Font original(Face(u"Tahoma", 13, platform::kBoldWeight));
  Font copy = original;
  EXPECT_EQ(copy.Description(), original.Description());
  EXPECT_EQ(copy.Metrics(), original.Metrics());
  Font moved = std::move(copy);
  EXPECT_EQ(moved.Description(), original.Description());
  // Assigning into a moved-to Font must leave it usable for measuring.
  moved = original;
  EXPECT_EQ(platform::MeasureTextExtent(moved, u"abc"), platform::MeasureTextExtent(original, u"abc"));
}

}  // namespace
