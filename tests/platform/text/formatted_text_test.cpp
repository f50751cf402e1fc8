/*
 * Checks FormattedText and DrawFormattedText, which lay out UI text in a box under text_style
 * flags and draw it. FormattedText gives the lines it chose, their bounds and the needed rect;
 * DrawFormattedText draws into a TextCanvas whose ink rect and pixels the tests read. The
 * parameterised suites cover line breaks, whole-line cutting, mnemonic ampersands, ellipses,
 * alignment and scripts; every size is compared in multiples of the height of a 14 pixel Arial,
 * not in fixed pixels. The final tests check that windowed line breaking matches one layout of the
 * whole paragraph, and that the work it costs grows linearly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/system/work_counter.h"
#include "platform/text/font.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_style.h"
#include "tests/platform/text/text_canvas.h"
#include "tests/support/test_font.h"

namespace {

using platform::FormattedText;
using platform::Rect;
using namespace platform::text_style;

// Every test lays out text in this one font, so FontHeight is the line pitch used in all expected
// heights.
const platform::Font& LabelFont() { return TestFont(u"Arial", 14); }

int FontHeight() { return LabelFont().Metrics().height; }

constexpr const char16_t* kSentence = u"The quick brown fox jumps over the lazy dog";

TEST(FormattedText, SingleLineNeedsOneFontHeightAndTheTextWidth) {
  // The box is only 50 wide, yet the needed rect takes the full text width: a single line is
  // measured, not cut to the box.
  const Rect needed = FormattedText(LabelFont(), kSentence, Rect{5, 7, 50, 20}, kSingleLine).NeededRect();
  EXPECT_EQ(needed.left, 5);
  EXPECT_EQ(needed.top, 7);
  EXPECT_EQ(needed.Height(), FontHeight());
  EXPECT_EQ(needed.Width(), platform::MeasureTextExtent(LabelFont(), kSentence).cx);
  EXPECT_GT(needed.Width(), 200);
}

TEST(FormattedText, WordBreakWrapsToTheBoxWidth) {
  const FormattedText wide(LabelFont(), kSentence, Rect{0, 0, 1000, 100}, kWordBreak);
  // At 80 pixels the sentence must wrap into at least four lines, each checked to fit.
  const FormattedText narrow(LabelFont(), kSentence, Rect{0, 0, 80, 100}, kWordBreak);
  EXPECT_EQ(wide.LineCount(), 1u);
  ASSERT_GE(narrow.LineCount(), 4u);
  UiString joined;
  for (size_t i = 0; i < narrow.LineCount(); ++i) {
    EXPECT_LE(narrow.LineBounds(i).Width(), 80) << i;
    EXPECT_NE(narrow.LineText(i).back(), u' ') << "the space at a wrap belongs to no line";
    // Joining the lines with one space each rebuilds the sentence, so wrapping drops only the
    // breaking spaces and loses no letter.
    joined += (i ? u" " : u"") + narrow.LineText(i);
  }
  EXPECT_EQ(joined, kSentence);
  const Rect needed = narrow.NeededRect();
  EXPECT_EQ(needed.Height(), static_cast<int>(narrow.LineCount()) * FontHeight());
  EXPECT_LE(needed.Width(), 80);
}

TEST(FormattedText, WordWiderThanTheBoxStaysWholeUnlessEditControl) {
  const UiString text = u"a Pneumonoultramicroscopicsilicovolcanoconiosis b";
  // With word breaking alone, a word longer than the box gets a line of its own: "a", the word and
  // "b".
  const FormattedText kept(LabelFont(), text, Rect{0, 0, 60, 200}, kWordBreak);
  ASSERT_EQ(kept.LineCount(), 3u);
  EXPECT_EQ(kept.LineText(1), u"Pneumonoultramicroscopicsilicovolcanoconiosis");
  EXPECT_GT(kept.NeededRect().Width(), 60) << "the needed width grows to the longest word";

  // kEditControl lets the long word be split across lines so each one fits the 60 pixel width.
  const FormattedText split(LabelFont(), text, Rect{0, 0, 60, 200}, kWordBreak | kEditControl);
  EXPECT_GT(split.LineCount(), 3u);
  EXPECT_LE(split.NeededRect().Width(), 60);
}

// One text under one style and the number of lines it must yield in a 40 by 400 box.
struct LineCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
  size_t lines;
};

class LineCount : public testing::TestWithParam<LineCase> {};

TEST_P(LineCount, BreaksOnlyWhereTheStyleSays) {
  // The box is narrow enough that any wrapping would show, and tall enough that no line is dropped
  // for height.
  const FormattedText formatted(LabelFont(), GetParam().text, Rect{0, 0, 40, 400}, GetParam().style);
  EXPECT_EQ(formatted.LineCount(), GetParam().lines);
  EXPECT_EQ(formatted.NeededRect().Height(), static_cast<int>(GetParam().lines) * FontHeight());
}

// A "\r\n" pair counts as one break, as does a lone "\r"; a final line feed opens no new line, and
// kSingleLine overrides both breaks and kWordBreak.
constexpr LineCase kLineCases[] = {
    {"LineFeed", u"one\ntwo", 0, 2},
    {"CarriageReturnLineFeed", u"one\r\ntwo", 0, 2},
    {"CarriageReturn", u"one\rtwo", 0, 2},
    {"EmptyLineBetween", u"one\n\ntwo", 0, 3},
    {"TrailingLineFeedAddsNoLine", u"one\n", 0, 1},
    {"LongLineWithoutWordBreakIsNotWrapped", u"a line far wider than forty pixels", 0, 1},
    {"SingleLineIgnoresLineFeeds", u"one\ntwo\r\nthree", kSingleLine, 1},
    {"SingleLineIgnoresWordBreak", u"a line far wider than forty pixels", kSingleLine | kWordBreak, 1},
    {"WordBreakAndLineFeeds", u"one two three\nfour", kWordBreak, 4},
};
INSTANTIATE_TEST_SUITE_P(Styles, LineCount, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.label); });

// Lines shown in a box 80 pixels wide and a whole number of half lines high.
struct WholeLineCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
  int half_lines;
  // Each case gives the box height in half lines so that a partial last line can be asked for
  // exactly: 5 half lines are two and a half lines.
  size_t lines;  // 0: every line of the text
  bool dots;     // the last line shown ends in "..."
};

void PrintTo(const WholeLineCase& c, std::ostream* os) { *os << c.label; }

class WholeLines : public testing::TestWithParam<WholeLineCase> {};

TEST_P(WholeLines, EditControlShowsWholeLinesAndEndsTheLastInDots) {
  const WholeLineCase& c = GetParam();
  // Integer division: with a font height of 16, 5 half lines would give a box 40 high.
  const Rect box{0, 0, 80, c.half_lines * FontHeight() / 2};
  const FormattedText formatted(LabelFont(), c.text, box, c.style);
  // The same text in a box 1000 high gives the full line count that every case is compared with.
  const size_t every = FormattedText(LabelFont(), c.text, Rect{0, 0, 80, 1000}, kWordBreak).LineCount();
  ASSERT_GE(every, c.lines);
  EXPECT_EQ(formatted.LineCount(), c.lines == 0 ? every : c.lines);
  const UiString last = formatted.LineText(formatted.LineCount() - 1);
  EXPECT_EQ(last.ends_with(u"..."), c.dots) << platform::UiToUtf8(last);
  // Even after dots are added, the last line shown must still fit the 80 pixel width.
  EXPECT_LE(formatted.LineBounds(formatted.LineCount() - 1).Width(), 80);
}

// kEditControl drops the line cut by the box bottom and kEndEllipsis then marks the last one kept;
// kCalculateRect measures every line, and a box lower than a line still keeps the first.
constexpr WholeLineCase kWholeLineCases[] = {
    {"WordBreakAloneShowsThePartialLine", kSentence, kWordBreak, 5, 0, false},
    {"EditControlLeavesOutThePartialLine", kSentence, kWordBreak | kEditControl, 5, 2, false},
    {"EditControlWithEndEllipsis", kSentence, kWordBreak | kEditControl | kEndEllipsis, 5, 2, true},
    {"EndEllipsisAloneKeepsEveryLine", kSentence, kWordBreak | kEndEllipsis, 5, 0, false},
    {"MeasuringCountsEveryLine", kSentence, kWordBreak | kEditControl | kEndEllipsis | kCalculateRect, 5, 0, false},
    {"BoxLowerThanALineKeepsTheFirst", kSentence, kWordBreak | kEditControl | kEndEllipsis, 1, 1, true},
    {"TextThatFitsGetsNoDots", u"The quick", kWordBreak | kEditControl | kEndEllipsis, 5, 0, false},
    {"ExactlyTwoLinesHigh", kSentence, kWordBreak | kEditControl, 4, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Styles, WholeLines, testing::ValuesIn(kWholeLineCases),
                         [](const testing::TestParamInfo<WholeLineCase>& info) { return std::string(info.param.label); });

TEST(FormattedText, EmptyTextNeedsNoWidth) {
  // Empty text on a single line still takes one line of height but no width.
  EXPECT_EQ(FormattedText(LabelFont(), u"", Rect{3, 4, 100, 100}, kSingleLine).NeededRect(),
            (Rect{3, 4, 3, 4 + FontHeight()}));
  // With word breaking, empty text yields no lines and so a rect with neither width nor height.
  EXPECT_EQ(FormattedText(LabelFont(), u"", Rect{3, 4, 100, 100}, kWordBreak).NeededRect(), (Rect{3, 4, 3, 4}));
}

// A text with ampersands, the style flags added to kSingleLine and the text the single line must
// show.
struct PrefixCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
  const char16_t* shown;
};

class Prefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(Prefix, AmpersandsResolve) {
  const FormattedText formatted(LabelFont(), GetParam().text, Rect{0, 0, 300, 30}, kSingleLine | GetParam().style);
  EXPECT_EQ(formatted.LineText(0), GetParam().shown);
}

// "&" before a letter is dropped, "&&" shows one "&", a trailing "&" shows nothing, and kNoPrefix
// shows the text as written.
constexpr PrefixCase kPrefixCases[] = {
    {"MnemonicDropsTheAmpersand", u"&File", 0, u"File"},
    {"DoubledAmpersandIsOne", u"Save && Exit", 0, u"Save & Exit"},
    {"TrailingAmpersandShowsNothing", u"Done&", 0, u"Done"},
    {"MnemonicOnNonAscii", u"&中文", 0, u"中文"},
    {"NoPrefixKeepsEverything", u"&File && Edit", kNoPrefix, u"&File && Edit"},
};
INSTANTIATE_TEST_SUITE_P(Texts, Prefix, testing::ValuesIn(kPrefixCases),
                         [](const testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.label); });

// Ink is the bounding rect of the pixels drawn, so only the underline can move its bottom while
// the top stays put.
TEST(FormattedText, MnemonicUnderlineReachesThePicture) {
  // The underline adds ink below the baseline where "F" alone has none.
  TextCanvas plain(60, 30), marked(60, 30);
  Rect box{0, 0, 60, 30};
  platform::DrawFormattedText(plain.Context(), LabelFont(), u"F", box, kSingleLine, 0xFF000000);
  platform::DrawFormattedText(marked.Context(), LabelFont(), u"&F", box, kSingleLine, 0xFF000000);
  EXPECT_GT(marked.Ink().bottom, plain.Ink().bottom);
  EXPECT_EQ(marked.Ink().top, plain.Ink().top);
}

// A text that is too long for a 110 pixel single line, the ellipsis flag to apply, and the exact
// text expected where it is known.
struct EllipsisCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
  const char16_t* shown;  // nullptr: only checked to end in "..." and fit
};

class Ellipsis : public testing::TestWithParam<EllipsisCase> {};

TEST_P(Ellipsis, TruncatedLinesFitTheBoxAndEndInDots) {
  constexpr int kWidth = 110;
  const FormattedText formatted(LabelFont(), GetParam().text, Rect{0, 0, kWidth, 40},
                                kSingleLine | kNoPrefix | GetParam().style);
  const UiString shown = formatted.LineText(0);
  if (GetParam().shown) {
    EXPECT_EQ(shown, GetParam().shown);
  } else {
    // Without an exact text, the cut line must contain "..." and be shorter than the text plus
    // three dots, so at least one character was removed.
    EXPECT_NE(shown.find(u"..."), UiString::npos) << platform::UiToUtf8(shown);
    EXPECT_LT(shown.size(), std::u16string_view(GetParam().text).size() + 3);
  }
  // Only a case with an ellipsis flag is held to the box width; with style 0 the line stays whole
  // and overflows.
  if (GetParam().style != 0) {
    EXPECT_LE(formatted.NeededRect().Width(), kWidth);
  }
}

// kEndEllipsis may cut inside a word, kWordEllipsis stops at a word boundary, and text that fits
// stays as it is.
constexpr EllipsisCase kEllipsisCases[] = {
    {"EndCutsInsideAWord", u"Hello wonderful world of text", kEndEllipsis, nullptr},
    {"WordKeepsWholeWords", u"Hello wonderful world of text", kWordEllipsis, u"Hello wonderful..."},
    {"PathKeepsTheFileName", u"C:\\Program Files\\Vendor\\Product\\readme.txt", kPathEllipsis, nullptr},
    {"FittingTextIsUntouched", u"Short", kEndEllipsis, u"Short"},
    {"NoEllipsisWithoutTheBit", u"Hello wonderful world of text", 0, u"Hello wonderful world of text"},
};
INSTANTIATE_TEST_SUITE_P(Styles, Ellipsis, testing::ValuesIn(kEllipsisCases),
                         [](const testing::TestParamInfo<EllipsisCase>& info) { return std::string(info.param.label); });

// The folders in the middle are replaced by dots while the drive at the start and the file name at
// the end are kept.
TEST(FormattedText, PathEllipsisCutsTheFoldersNotTheFileName) {
  const FormattedText formatted(LabelFont(), u"C:\\Program Files\\Vendor\\Product\\readme.txt", Rect{0, 0, 110, 40},
                                kSingleLine | kPathEllipsis);
  const UiString shown = formatted.LineText(0);
  EXPECT_TRUE(shown.ends_with(u"...\\readme.txt")) << platform::UiToUtf8(shown);
  EXPECT_TRUE(shown.starts_with(u"C:")) << platform::UiToUtf8(shown);
}

// The box is 60 wide on a canvas 200 wide, so text drawn past the box is visible on the canvas.
TEST(FormattedText, WithoutClipTheLineOverflowsTheBox) {
  TextCanvas clipped(200, 30), unclipped(200, 30);
  Rect box{0, 0, 60, 30};
  platform::DrawFormattedText(clipped.Context(), LabelFont(), kSentence, box, kSingleLine, 0xFF000000);
  platform::DrawFormattedText(unclipped.Context(), LabelFont(), kSentence, box, kSingleLine | kNoClip, 0xFF000000);
  // Clipping keeps every inked pixel inside the box; without it the sentence runs past 150 pixels.
  EXPECT_LE(clipped.Ink().right, 60);
  EXPECT_GT(unclipped.Ink().right, 150);
}

// An alignment flag and the range, in a box 200 wide, where the ink of "Align" must begin.
struct AlignmentCase {
  const char* label;
  uint32_t style;
  int ink_left_min, ink_left_max;  // where the ink may start in a 200-wide box
};

class Alignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(Alignment, InkSitsWhereTheStyleSays) {
  TextCanvas canvas(200, 40);
  Rect box{0, 0, 200, 40};
  platform::DrawFormattedText(canvas.Context(), LabelFont(), u"Align", box, kSingleLine | GetParam().style,
                              0xFF000000);
  const Rect ink = canvas.Ink();
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.left, GetParam().ink_left_min);
  EXPECT_LE(ink.left, GetParam().ink_left_max);
  // Centred ink must leave gaps within 3 pixels of each other on the left and the right.
  if (GetParam().style & kCenter) {
    EXPECT_LE(std::abs(ink.left - (200 - ink.right)), 3);
  }
}

// The ranges allow for side bearings, since ink rarely starts exactly at the pen position.
constexpr AlignmentCase kAlignmentCases[] = {
    {"Left", kLeft, 0, 2},
    {"Centre", kCenter, 70, 90},
    {"Right", kRight, 150, 170},
};
INSTANTIATE_TEST_SUITE_P(Horizontal, Alignment, testing::ValuesIn(kAlignmentCases),
                         [](const testing::TestParamInfo<AlignmentCase>& info) { return std::string(info.param.label); });

TEST(FormattedText, VerticalAlignmentAppliesToSingleLines) {
  // Despite its name the lambda returns the whole ink rect; only its top is compared.
  const auto ink_top = [](uint32_t style) {
    TextCanvas canvas(100, 60);
    Rect box{0, 0, 100, 60};
    platform::DrawFormattedText(canvas.Context(), LabelFont(), u"Hx", box, style, 0xFF000000);
    return canvas.Ink();
  };
  const Rect top = ink_top(kSingleLine);
  const Rect middle = ink_top(kSingleLine | kVerticalCenter);
  const Rect bottom = ink_top(kSingleLine | kBottom);
  EXPECT_LT(top.top, 5);
  // In a box 60 high the line moves down by half the spare height when centred, and by all of it
  // at the bottom: with a height of 16 these would be 22 and 44.
  EXPECT_EQ(middle.top - top.top, (60 - FontHeight()) / 2);
  EXPECT_EQ(bottom.top - top.top, 60 - FontHeight());
  // Without kSingleLine the same text sits at the top even when kVerticalCenter is set.
  EXPECT_EQ(ink_top(kVerticalCenter).top, top.top) << "multi-line text ignores vertical centring";
}

TEST(FormattedText, DrawsInTheStraightColourWithCoverageAsAlpha) {
  // The colour is given as straight ARGB; solid_premultiplied is the pixel expected where the
  // stroke covers fully.
  struct ColourCase {
    uint32_t argb;
    uint32_t solid_premultiplied;  // a pixel fully inside a stroke
  };
  // Half-transparent blue 0x800000FF premultiplies to 0x80000080, since 255 scaled by an alpha of
  // 128 out of 255 is 128.
  for (const ColourCase c : {ColourCase{0xFFFF0000, 0xFFFF0000}, ColourCase{0xFF000000, 0xFF000000},
                             ColourCase{0x800000FF, 0x80000080}}) {
    TextCanvas canvas(60, 40);
    Rect box{0, 0, 60, 40};
    // A bold 32 pixel "I" has a stem wide enough that some pixels are fully covered.
    platform::Font big([] {
      platform::FontDescription d;
      d.face = u"Arial";
      d.em_pixels = 32;
      d.weight = platform::kBoldWeight;
      return d;
    }());
    platform::DrawFormattedText(canvas.Context(), big, u"I", box, kSingleLine, c.argb);
    const platform::Bitmap& pixels = canvas.Pixels();
    uint32_t strongest = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        const uint32_t p = pixels.PixelAt(x, y);
        // The pixel with the highest alpha is taken as the one fully inside the stroke.
        if ((p >> 24) > (strongest >> 24)) strongest = p;
        // Premultiplied: no channel exceeds alpha, and the hue never changes.
        EXPECT_LE((p >> 16) & 0xFF, p >> 24);
        EXPECT_LE(p & 0xFF, p >> 24);
      }
    }
    // A tolerance of 1 allows for rounding in premultiplication.
    const int alpha = static_cast<int>(strongest >> 24);
    EXPECT_NEAR(alpha, static_cast<int>(c.solid_premultiplied >> 24), 1);
    EXPECT_NEAR(static_cast<int>((strongest >> 16) & 0xFF), static_cast<int>((c.solid_premultiplied >> 16) & 0xFF), 1);
    EXPECT_NEAR(static_cast<int>(strongest & 0xFF), static_cast<int>(c.solid_premultiplied & 0xFF), 1);
  }
}

TEST(FormattedText, TransparentColourAndCalculateRectDrawNothing) {
  TextCanvas canvas(100, 30);
  Rect box{0, 0, 100, 30};
  // An alpha of 0 leaves every pixel untouched.
  platform::DrawFormattedText(canvas.Context(), LabelFont(), u"Nothing", box, kSingleLine, 0x00FF0000);
  EXPECT_EQ(canvas.InkedPixels(), 0);

  Rect measured{10, 10, 500, 500};
  // With kCalculateRect nothing is drawn; the return value is the text height and the rect is
  // rewritten to the measured extent, keeping its left and top.
  const int height =
      platform::DrawFormattedText(canvas.Context(), LabelFont(), u"Measured", measured, kCalculateRect, 0xFF000000);
  EXPECT_EQ(canvas.InkedPixels(), 0);
  EXPECT_EQ(height, FontHeight());
  EXPECT_EQ(measured, (Rect{10, 10, 10 + platform::MeasureTextExtent(LabelFont(), u"Measured").cx, 10 + FontHeight()}));
}

TEST(FormattedText, ReturnsTheOffsetToTheBottomWhenCentredVertically) {
  TextCanvas canvas(100, 50);
  Rect box{0, 10, 100, 60};
  const int offset = platform::DrawFormattedText(canvas.Context(), LabelFont(), u"x", box,
                                                 kSingleLine | kVerticalCenter, 0xFF000000);
  // The box spans 10 to 60, 50 high; the return is the distance from the box top to the bottom of
  // the centred line, the centring offset plus the font height.
  EXPECT_EQ(offset, (50 - FontHeight()) / 2 + FontHeight());
}

// A text in one script and any extra style it needs, such as right-to-left reading for Arabic.
struct ScriptCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
};

class Script : public testing::TestWithParam<ScriptCase> {};

TEST_P(Script, FallsBackToRealGlyphs) {
  const FormattedText formatted(LabelFont(), GetParam().text, Rect{0, 0, 300, 30}, kSingleLine | GetParam().style);
  // UnknownGlyphs counts characters no font could draw, so 0 means fallback found a real glyph for
  // each.
  EXPECT_EQ(formatted.UnknownGlyphs(), 0);
  TextCanvas canvas(300, 30);
  formatted.Draw(canvas.Context(), 0xFF000000);
  // More than 30 inked pixels shows that the glyphs were drawn and not only counted.
  EXPECT_GT(canvas.InkedPixels(), 30);
}

constexpr ScriptCase kScriptCases[] = {
    {"SimplifiedChinese", u"简体中文界面", 0},
    {"Japanese", u"ひらがなカタカナ", 0},
    {"Korean", u"한국어", 0},
    {"Arabic", u"مرحبا بالعالم", kRightToLeftReading},
    {"MixedLatinArabicChinese", u"Hi مرحبا 中文", 0},
    {"Thai", u"ภาษาไทย", 0},
    {"Devanagari", u"हिन्दी भाषा", 0},
};
INSTANTIATE_TEST_SUITE_P(Scripts, Script, testing::ValuesIn(kScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.label); });

TEST(FormattedText, RightToLeftEllipsisEndsTheLogicalText) {
  // The dots must end the logical text, whichever side right-to-left display puts them on.
  const FormattedText formatted(LabelFont(), u"مرحبا بالعالم مرحبا بالعالم مرحبا", Rect{0, 0, 90, 30},
                                kSingleLine | kEndEllipsis | kRightToLeftReading);
  EXPECT_TRUE(formatted.LineText(0).ends_with(u"..."));
  EXPECT_LE(formatted.NeededRect().Width(), 90);
}

}  // namespace

namespace {

std::u16string Repeated(const std::u16string& piece, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Words of many lengths, a few longer than any line, from a fixed sequence.
std::u16string MixedWords(int count) {
  std::u16string out;
  uint32_t state = 12345;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    const int length = static_cast<int>(state >> 16) % 13 == 0 ? 40 : 1 + static_cast<int>(state >> 20) % 9;
    // Letters start at an offset that follows the word index, so neighbouring words differ.
    for (int k = 0; k < length; ++k) out += static_cast<char16_t>(u'a' + (k + i) % 26);
    out += (state >> 8) % 7 == 0 ? u"  " : u" ";
  }
  return out;
}

std::vector<UiString> LinesOf(const UiString& text, int width, uint32_t style) {
  // The box is 100000 high so that no line is dropped for height and every line the wrap chose is
  // returned.
  const FormattedText formatted(LabelFont(), text, Rect{0, 0, width, 100000}, style);
  std::vector<UiString> lines;
  for (size_t i = 0; i < formatted.LineCount(); ++i) lines.push_back(formatted.LineText(i));
  return lines;
}

// A long paragraph is wrapped a window of text at a time; its lines must be those that one
// layout of the whole paragraph gives, in every script and width.
TEST(FormattedText, LongParagraphsBreakWhereOneLayoutWould) {
  // The texts cover repeated short words, mixed lengths with overlong words, Chinese with no
  // spaces, mixed Arabic and Latin, and one run far wider than any line.
  const UiString texts[] = {
      Repeated(u"a ", 3000),
      MixedWords(1500),
      Repeated(u"中文字符的排版测试，", 300),
      Repeated(u"مرحبا بالعالم hello world ", 200),
      Repeated(u"x", 3000) + u" " + Repeated(u"yz ", 500),
  };
  for (const UiString& text : texts) {
    for (const int width : {5, 37, 120, 333}) {
      for (const uint32_t style : {kWordBreak, kWordBreak | kEditControl | kNoClip}) {
        // The run with SIZE_MAX is taken as the one-layout reference; the run with 0 is the
        // windowed one that must match it line by line.
        platform::SetFirstWrapWindowForTesting(SIZE_MAX);
        const std::vector<UiString> whole = LinesOf(text, width, style);
        platform::SetFirstWrapWindowForTesting(0);
        const std::vector<UiString> windowed = LinesOf(text, width, style);
        // More than three lines, so the texts really wrap at every width tried.
        ASSERT_GT(whole.size(), 3u);
        ASSERT_EQ(windowed, whole) << "width " << width << ", style " << style << ", text of " << text.size();
      }
    }
  }
}

// Breaking lines shapes each part of the text a bounded number of times, so a text twice as
// long costs twice the work, not four times.
TEST(FormattedText, WrappingWorkGrowsLinearlyWithTheText) {
  const auto work = [](int words) {
    platform::WorkCounter::Reset();
    // A box 5 pixels wide puts each "a" on a line of its own, so the line count equals the word
    // count.
    const FormattedText formatted(LabelFont(), Repeated(u"a ", words), Rect{0, 0, 5, 5}, kWordBreak);
    EXPECT_EQ(formatted.LineCount(), static_cast<size_t>(words));
    return platform::WorkCounter::Get(platform::WorkKind::kTextLineMeasurement);
  };
  const uint64_t small = work(10000), large = work(20000);
  // 10000 words of "a " are 20000 code units, the floor for shaping each at least once.
  EXPECT_GE(small, 20000u) << "every byte is shaped at least once";
  // Doubling the text may cost up to two and a half times the work, which leaves room for noise,
  // while quadratic wrapping would cost about four times.
  EXPECT_LE(large, small * 5 / 2);
}

}  // namespace
