/*
 * Checks StringLayout's line breaking, ellipsis trimming, alignment, smoothing, clipping and
 * outline drawing. Most checks use LineCount, LineText and Measure. The drawing checks paint into
 * a TextCanvas and read its ink box or pixel counts. The outline tests draw through a
 * DeviceContext inside a PaintBudget render. They compare the work that PaintBudget::Spent reports
 * and whether the budget stopped the drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/geometry/paint_budget.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/text/font.h"
#include "platform/text/string_layout.h"
#include "tests/platform/text/text_canvas.h"
#include "tests/support/test_font.h"

namespace {

using platform::LayoutRect;
using platform::StringAlignment;
using platform::StringFormat;
using platform::StringLayout;

const platform::Font& LabelFont() { return TestFont(u"Segoe UI", 14); }

// The distance from one line's top to the next. The tests expect a block of n lines to measure n ×
// Pitch() high.
double Pitch() { return LabelFont().Metrics().height + LabelFont().Metrics().external_leading; }

constexpr const char16_t* kSentence = u"The quick brown fox jumps over the lazy dog";

TEST(StringLayout, WrapsUnlessNoWrapAndStacksLinesAtTheLineSpacing) {
  // The box is 90 wide with a height of 0. The sentence must still wrap into three or more lines,
  // so a zero height sets no line limit here.
  const StringLayout wrapped(LabelFont(), kSentence, LayoutRect{0, 0, 90, 0}, StringFormat{});
  ASSERT_GE(wrapped.LineCount(), 3u);
  EXPECT_LE(wrapped.Measure().width, 90.0);
  EXPECT_DOUBLE_EQ(wrapped.Measure().height, static_cast<double>(wrapped.LineCount()) * Pitch());

  StringFormat no_wrap;
  no_wrap.no_wrap = true;
  const StringLayout single(LabelFont(), kSentence, LayoutRect{0, 0, 90, 0}, no_wrap);
  EXPECT_EQ(single.LineCount(), 1u);
  // Without wrapping, the measured width is allowed far past the 90-wide box.
  EXPECT_GT(single.Measure().width, 200.0);
  EXPECT_EQ(StringLayout(LabelFont(), u"one\ntwo", LayoutRect{0, 0, 90, 0}, no_wrap).LineCount(), 2u)
      << "line feeds still break";
}

TEST(StringLayout, WordsWiderThanTheLineAreSplit) {
  // A single word with no break opportunity must still be broken inside the word to fit 60 pixels.
  const StringLayout layout(LabelFont(), u"Pneumonoultramicroscopicsilicovolcanoconiosis", LayoutRect{0, 0, 60, 0},
                            StringFormat{});
  EXPECT_GT(layout.LineCount(), 2u);
  EXPECT_LE(layout.Measure().width, 60.0);
}

TEST(StringLayout, EllipsisTrimsTheLastShownLine) {
  StringFormat format;
  format.ellipsis = true;
  // Two lines' room: the second shown line ends in "…" because more text follows.
  const StringLayout tall(LabelFont(), kSentence, LayoutRect{0, 0, 90, 2 * Pitch()}, format);
  ASSERT_EQ(tall.LineCount(), 2u);
  EXPECT_TRUE(tall.LineText(1).ends_with(u"\u2026")) << platform::UiToUtf8(tall.LineText(1));
  EXPECT_LE(tall.Measure().width, 90.0);

  // Two and a half lines' room: the line that would show in part is left out, so the dots
  // stay in sight.
  const StringLayout partial(LabelFont(), kSentence, LayoutRect{0, 0, 90, 2.5 * Pitch()}, format);
  ASSERT_EQ(partial.LineCount(), 2u);
  EXPECT_TRUE(partial.LineText(1).ends_with(u"\u2026")) << platform::UiToUtf8(partial.LineText(1));
  format.ellipsis = false;
  EXPECT_EQ(StringLayout(LabelFont(), kSentence, LayoutRect{0, 0, 90, 2.5 * Pitch()}, format).LineCount(), 2u)
      << "whole lines only, with or without ellipsis";
  // Even half a line's room gives one line.
  EXPECT_EQ(StringLayout(LabelFont(), kSentence, LayoutRect{0, 0, 90, 0.5 * Pitch()}, format).LineCount(), 1u)
      << "the first line always";
  format.ellipsis = true;

  format.no_wrap = true;
  // no_wrap together with ellipsis trims the single line itself to the box width.
  const StringLayout single(LabelFont(), kSentence, LayoutRect{0, 0, 90, 40}, format);
  ASSERT_EQ(single.LineCount(), 1u);
  EXPECT_TRUE(single.LineText(0).ends_with(u"\u2026"));
  EXPECT_LE(single.Measure().width, 90.0);

  // Text that already fits is returned unchanged, with no ellipsis added.
  const StringLayout fits(LabelFont(), u"Short", LayoutRect{0, 0, 90, 40}, format);
  EXPECT_EQ(fits.LineText(0), u"Short");
}

TEST(StringLayout, AlignsLinesAndTheBlock) {
  struct Case {
    StringAlignment alignment;
    StringAlignment line_alignment;
  };
  // Draws "Align" into a 200 × 80 canvas with the given horizontal and vertical alignment, and
  // returns the box of the pixels it inked.
  const auto ink_of = [](Case c) {
    StringFormat format;
    format.alignment = c.alignment;
    format.line_alignment = c.line_alignment;
    TextCanvas canvas(200, 80);
    StringLayout(LabelFont(), u"Align", LayoutRect{0, 0, 200, 80}, format).Draw(canvas.Context(), 0xFF202020);
    return canvas.Ink();
  };
  const platform::Rect near = ink_of({StringAlignment::kNear, StringAlignment::kNear});
  const platform::Rect centre = ink_of({StringAlignment::kCenter, StringAlignment::kCenter});
  const platform::Rect far = ink_of({StringAlignment::kFar, StringAlignment::kFar});
  ASSERT_FALSE(near.IsEmpty());
  EXPECT_LE(near.left, 2);
  // Centred text leaves equal margins, within 3 pixels: left margin `centre.left` against right
  // margin `200 - centre.right`.
  EXPECT_LE(std::abs(centre.left - (200 - centre.right)), 3);
  EXPECT_GE(far.right, 197);
  // Vertical centring moves the line down by half the spare height. For a Pitch of 20 that is (80
  // − 20) / 2 = 30 pixels below the top-aligned line.
  EXPECT_NEAR(centre.top - near.top, (80 - Pitch()) / 2, 1.0);
  EXPECT_NEAR(far.top - near.top, 80 - Pitch(), 1.0);
}

TEST(StringLayout, AliasedGlyphsCoverWholePixels) {
  const auto coverage = [](platform::TextSmoothing smoothing) {
    TextCanvas canvas(200, 30);
    StringLayout(LabelFont(), u"Wide Hamburg", LayoutRect{0, 0, 200, 30}, StringFormat{})
        .Draw(canvas.Context(), 0xFF000000, smoothing);
    const platform::Bitmap& pixels = canvas.Pixels();
    int partial = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
      // Counts pixels whose alpha is neither 0 nor 255, that is, pixels only partly covered. `%
      // 255` maps both 0 and 255 to 0.
      for (int x = 0; x < pixels.Width(); ++x) partial += (pixels.PixelAt(x, y) >> 24) % 255 != 0;
    }
    return std::pair{canvas.InkedPixels(), partial};
  };
  const auto [aliased_ink, aliased_partial] = coverage(platform::TextSmoothing::kAliased);
  const auto [smooth_ink, smooth_partial] = coverage(platform::TextSmoothing::kAntialiased);
  EXPECT_GT(aliased_ink, 40);
  EXPECT_EQ(aliased_partial, 0);
  EXPECT_GT(smooth_partial, 10);
  // Both smoothing modes must ink a similar number of pixels, within half of the antialiased
  // count. This shows aliasing changes the edges rather than dropping glyphs.
  EXPECT_NEAR(aliased_ink, smooth_ink, smooth_ink / 2) << "the same glyphs, edges aside";
}

TEST(StringLayout, ClipsToTheRectangleUnlessNoClip) {
  StringFormat format;
  format.no_wrap = true;
  TextCanvas clipped(300, 30), unclipped(300, 30);
  // The unwrapped sentence runs far past the 50-pixel box. With clipping, no ink may fall beyond x
  // = 50.
  StringLayout(LabelFont(), kSentence, LayoutRect{0, 0, 50, 30}, format).Draw(clipped.Context(), 0xFF000000);
  format.no_clip = true;
  StringLayout(LabelFont(), kSentence, LayoutRect{0, 0, 50, 30}, format).Draw(unclipped.Context(), 0xFF000000);
  EXPECT_LE(clipped.Ink().right, 50);
  EXPECT_GT(unclipped.Ink().right, 200);
}

}  // namespace

namespace {

// Repeats "W " count times, so 100 words are 200 characters.
UiString Words(int count) {
  UiString text;
  for (int i = 0; i < count; ++i) text += u"W ";
  return text;
}

constexpr uint32_t kRed = 0xFFFF0000;

// Draws `count` words outlined `width` wide in a `side` square box, as a new render, and
// returns the paint work charged.
int64_t DrawOutlinedWords(platform::Bitmap& bitmap, int count, uint32_t outline, double width) {
  // The bitmap's width is used for both sides of the layout box, so callers pass square bitmaps.
  const double side = bitmap.Width();
  const StringLayout layout(LabelFont(), Words(count), LayoutRect{0, 0, side, side}, StringFormat{});
  platform::DeviceContext dc(bitmap);
  // Spent() below is read while this render object is still in scope.
  const platform::PaintBudget::Render render;
  dc.DrawWithCairo({{0, 0, bitmap.Width(), bitmap.Height()}},
                   [&](cairo_t* cr) { layout.DrawOutlined(cr, 0xFF000000, outline, width); });
  return platform::PaintBudget::Spent();
}

// The charge for the outline alone: the same text drawn with an invisible outline is taken off.
int64_t OutlineWork(int count, double width) {
  platform::Bitmap bitmap(400, 400);
  // Outline 0 is fully transparent. Subtracting the second draw's charge leaves only what the
  // visible outline added. Both draws use the same bitmap, which changes only the pixels, not the
  // charge.
  return DrawOutlinedWords(bitmap, count, kRed, width) - DrawOutlinedWords(bitmap, count, 0, width);
}

bool AnyPixelOf(const platform::Bitmap& bitmap, uint32_t argb) {
  const uint8_t* p = bitmap.Pixels();
  for (int i = 0; i < bitmap.Width() * bitmap.Height(); ++i, p += 4) {
    // Rebuilds the ARGB value from the bytes stored blue, green, red, alpha in memory, so it can
    // be compared with constants such as kRed.
    if ((uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]) == argb) return true;
  }
  return false;
}

// The stroke is charged by the outlines and the stroke's width, not by the characters: a thin
// one grows with the text, one wide enough to reach across it with the square of the text.
TEST(StringLayout, OutlineWorkGrowsWithTheTextAndTheWidth) {
  const int64_t thin = OutlineWork(100, 2);
  ASSERT_GT(thin, 0);
  // A 2-pixel stroke over 200 words costs about twice what it costs over 100 words, within 25%.
  EXPECT_NEAR(static_cast<double>(OutlineWork(200, 2)), 2.0 * thin, 0.25 * thin);
  const int64_t wide = OutlineWork(100, 400);
  EXPECT_GT(wide, 10 * thin) << "a wide stroke's joins cross each other";
  // A 400-pixel stroke costs about four times as much when the text doubles, within 50%.
  EXPECT_NEAR(static_cast<double>(OutlineWork(200, 400)), 4.0 * wide, 0.5 * wide);
}

// An ordinary outline draws; a hostile one (a stroke wider than the box over a page of text,
// which would take minutes) is refused by the default budget before it strokes anything.
TEST(StringLayout, AWideOutlineOverMuchTextIsStoppedByTheBudget) {
  platform::Bitmap ordinary(400, 400);
  DrawOutlinedWords(ordinary, 100, kRed, 2);
  EXPECT_FALSE(platform::PaintBudget::Stopped());
  EXPECT_TRUE(AnyPixelOf(ordinary, kRed));

  platform::Bitmap hostile(1000, 1000);
  // 3000 words in a 1000-pixel square with a 1000-pixel stroke. The budget must stop this before
  // any red or black pixel is drawn.
  DrawOutlinedWords(hostile, 3000, kRed, 1000);
  EXPECT_TRUE(platform::PaintBudget::Stopped());
  EXPECT_FALSE(AnyPixelOf(hostile, kRed));
  EXPECT_FALSE(AnyPixelOf(hostile, 0xFF000000)) << "the text is not drawn without its outline either";
}

}  // namespace
