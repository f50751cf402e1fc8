/*
 * Tests the text path used by the extension. SkiaTextLayout strips ampersand mnemonics and breaks
 * text into lines. DrawSkiaText renders into the canvas pushed on CanvasRegistry, or with the
 * measuring flag only writes the computed size back into the rectangle. Lines are (start, length)
 * pairs indexing the shown text. Inked wraps one draw call with its own window, paint manager and
 * bitmap, and reports the first and last rows or columns holding any ink.
 */
#include "uiextension/views/skia_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"
#include "uiextension/views/canvas_registry.h"

namespace {

using testing::ElementsAre;
using Lines = std::vector<std::pair<int32_t, int32_t>>;

constexpr uint32_t kCenter = 0x1, kRight = 0x2, kSingleLine = 0x20, kCalcRect = 0x400, kNoPrefix = 0x800,
                   kEndEllipsis = 0x8000;

// Arial at the given size in opaque black with anti-aliasing. The line-break test measures glyph
// widths with the same typeface.
SkiaTextPaint PaintOf(float size) {
  SkiaTextPaint paint;
  paint.typeface = platform::Typeface::MakeFromName("Arial", 0);
  paint.size = size;
  paint.paint.color = 0xFF000000;
  paint.paint.anti_alias = true;
  return paint;
}

struct MnemonicCase {
  const char* label;
  const char16_t* text;
  uint32_t style;
  const char16_t* shown;
  std::vector<int32_t> underlined;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) { *os << c.label; }

// Underlined positions index the shown text after the ampersands are removed, so in &a&b&& they
// are 0 and 1.
const MnemonicCase kMnemonicCases[] = {
    {"ampersand underlines the next character", u"&Save", 0, u"Save", {0}},
    {"double ampersand is a literal one", u"A&&B", 0, u"A&B", {}},
    {"a final ampersand stays", u"Save&", 0, u"Save&", {}},
    {"no prefix keeps the text", u"&Save", kNoPrefix, u"&Save", {}},
    {"several", u"&a&b&&", 0, u"ab&", {0, 1}},
};

class Mnemonics : public testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, AreTakenOutAndUnderlined) {
  const SkiaTextPaint paint = PaintOf(12);
  const SkiaTextLayout layout(GetParam().text, {0, 0, 200, 20}, paint, GetParam().style | kSingleLine);
  EXPECT_EQ(layout.Text(), GetParam().shown);
  EXPECT_EQ(layout.Underlined(), GetParam().underlined);
}

INSTANTIATE_TEST_SUITE_P(Texts, Mnemonics, testing::ValuesIn(kMnemonicCases),
                         LabelName());

TEST(SkiaTextLines, BreakAtLineEndsAndInsideWords) {
  const SkiaTextPaint paint = PaintOf(12);
  // CR LF counts as a single break, so in a\r\nb the second line starts at 3, after both
  // characters. A lone LF and a lone CR each break as well, and an empty line between two breaks
  // has length 0.
  EXPECT_EQ(SkiaTextLayout(u"a\r\nb", {0, 0, 200, 100}, paint, 0).Lines(), (Lines{{0, 1}, {3, 1}}));
  EXPECT_EQ(SkiaTextLayout(u"a\r\n\r\nb", {0, 0, 200, 100}, paint, 0).Lines(), (Lines{{0, 1}, {3, 0}, {5, 1}}));
  EXPECT_EQ(SkiaTextLayout(u"a\nb\rc", {0, 0, 200, 100}, paint, 0).Lines(), (Lines{{0, 1}, {2, 1}, {4, 1}}));

  // A narrow rectangle breaks at the last character that fits, words or not.
  const platform::TextRun run(*paint.typeface, 12, u"abcdefgh");
  // four is the width of the first four glyphs, so a rectangle a hundredth wider holds exactly
  // four characters per line.
  const float four = run.PrefixWidth(4);
  const SkiaTextLayout narrow(u"abcdefgh", {0, 0, four + 0.01f, 100}, paint, 0);
  EXPECT_EQ(narrow.Lines(), (Lines{{0, 4}, {4, 4}}));
  EXPECT_TRUE(SkiaTextLayout(u"abc", {0, 0, 0.5f, 100}, paint, 0).Lines().empty()) << "nothing fits: nothing left";
  EXPECT_EQ(SkiaTextLayout(u"a b c d", {0, 0, 0, 0}, paint, kCalcRect).Lines(), (Lines{{0, 7}}))
      << "measuring without a width breaks at 10000 pixels";
}

// Renders text into a pushed canvas and tells where ink landed.
class Inked {
 public:
  // Registers font 0 as 16-pixel Arial and pushes the bitmap as the current canvas just for this
  // draw, so the ink lands only here. The rectangle is kept after the call because measuring
  // writes the computed size back into it.
  Inked(const char16_t* text, platform::Rect rect, uint32_t style, int width = 200, int height = 60)
      : bitmap_(width, height) {
    window_.Resize(width, height);
    manager_.Init(&window_);
    manager_.RegisterFont(0, u"Arial", 16, false, false, false, false);
    CanvasRegistry::GetInstance().PushCanvas(bitmap_.Pixels(), width, height);
    DrawSkiaText(&manager_, text, rect, 0xFF000000, 0, style);
    CanvasRegistry::GetInstance().PopCanvas();
    rect_ = rect;
  }
  // First and last columns (and rows) with ink, or -1.
  std::pair<int, int> Columns() const { return Extent(true); }
  std::pair<int, int> Rows() const { return Extent(false); }
  const platform::Rect& ResultRect() const { return rect_; }

 private:
  // With columns true, x is the outer loop and y the inner. The inner loop stops at the first
  // inked pixel, so each line is checked only until ink is found. Any nonzero alpha counts as ink.
  std::pair<int, int> Extent(bool columns) const {
    int first = -1, last = -1;
    const int outer = columns ? bitmap_.Width() : bitmap_.Height(), inner = columns ? bitmap_.Height() : bitmap_.Width();
    for (int a = 0; a < outer; ++a) {
      for (int b = 0; b < inner; ++b) {
        if ((columns ? bitmap_.PixelAt(a, b) : bitmap_.PixelAt(b, a)) >> 24) {
          if (first < 0) first = a;
          last = a;
          break;
        }
      }
    }
    return {first, last};
  }
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  platform::Bitmap bitmap_;
  platform::Rect rect_;
};

// The same word drawn three ways. The width check shows that alignment shifts the text without
// changing its size.
TEST(DrawSkiaText, AlignsLeftCentreAndRight) {
  const auto left = Inked(u"Wide", {0, 0, 200, 40}, kSingleLine).Columns();
  const auto centre = Inked(u"Wide", {0, 0, 200, 40}, kSingleLine | kCenter).Columns();
  const auto right = Inked(u"Wide", {0, 0, 200, 40}, kSingleLine | kRight).Columns();
  ASSERT_GE(left.first, 0);
  EXPECT_LT(left.first, 3);
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 100, 3);
  EXPECT_GT(right.second, 195);
  EXPECT_NEAR(right.second - right.first, left.second - left.first, 1);
}

// With an end ellipsis the ink stops inside the 60-pixel rectangle. With the measuring flag
// nothing is drawn, and the right edge shrinks to the fitted text, between 30 and 60.
TEST(DrawSkiaText, EndEllipsisFitsTheRectangleAndMeasuringDrawsNothing) {
  Inked cut(u"A long line of text", {0, 0, 60, 40}, kSingleLine | kEndEllipsis);
  ASSERT_GE(cut.Columns().first, 0);
  EXPECT_LT(cut.Columns().second, 60);
  Inked measured(u"A long line of text", {0, 0, 60, 40}, kSingleLine | kEndEllipsis | kCalcRect);
  EXPECT_EQ(measured.Columns().first, -1) << "measuring draws nothing";
  EXPECT_LE(measured.ResultRect().right, 60);
  EXPECT_GT(measured.ResultRect().right, 30);
}

TEST(DrawSkiaText, ATooLowRectangleShowsTheLinesThatFitAndOneMoreCutByTheClip) {
  // Three lines of a 16-pixel font (about 18 pixels each) in 30 pixels: the first fits, the
  // second is cut by the clip, the third is not drawn.
  Inked three(u"one\ntwo\nsix", {0, 0, 200, 30}, 0);
  EXPECT_GE(three.Rows().first, 0);
  EXPECT_EQ(three.Rows().second, 29) << "ink reaches the clip";
  Inked measured(u"one\ntwo\nsix", {0, 0, 200, 30}, kCalcRect);
  EXPECT_GT(measured.ResultRect().bottom, 30);
  EXPECT_LT(measured.ResultRect().bottom, 45) << "two lines counted, not three";
}

// Comparing against the same word drawn without a prefix isolates the underline: its lowest row
// lies one to three rows below the letters' lowest row.
TEST(DrawSkiaText, MnemonicUnderlineSitsOnePixelBelowTheBaseline) {
  const auto plain = Inked(u"Save", {0, 0, 200, 40}, kSingleLine | kNoPrefix).Rows();
  const auto underlined = Inked(u"&Save", {0, 0, 200, 40}, kSingleLine).Rows();
  EXPECT_GT(underlined.second, plain.second) << "the underline lies below the letters";
  EXPECT_LE(underlined.second, plain.second + 3);
}

}  // namespace
