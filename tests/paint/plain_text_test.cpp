// Plain text: the icon reference rule, the right-to-left language, the layered path's alpha
// and the measured rectangles of both paths.

#include <gtest/gtest.h>

#include <algorithm>

#include "paint/icon_reference.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/text/formatted_text.h"
#include "platform/text/string_layout.h"
#include "platform/text/text_style.h"
#include "skin/resource_index.h"
#include "tests/support/test_names.h"

namespace {

using namespace platform::text_style;

// The reference must start with lowercase "&#x", and only the first one counts. At most four hex
// digits are read, and a space before ';' is skipped. When the digits cannot be read the result is
// '\0', whereas text with no reference gives an empty optional.
TEST(IconCharacterReference, FirstReferenceOnly) {
  struct {
    const char16_t* text;
    std::optional<char16_t> icon;
  } const cases[] = {
      {u"&#xe600;", u'\xE600'},
      {u"Home &#xe600;", u'\xE600'},
      {u"&#xe600;&#xe601;", u'\xE600'},
      {u"&#x41 ;", u'A'},      // the space goes, then the ";"
      {u"&#xe6000;", u'\xE600'},  // four characters at most
      {u"&#xzz;", u'\0'},
      {u"&#x", u'\0'},
      {u"Home", std::nullopt},
      {u"&#X41;", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IconCharacterReference(c.text), c.icon) << platform::UiToUtf8(c.text);
}

// Each test gets a manager bound to a window, with Arial 14 registered as font 0. The destructor
// resets the global resource language so a right-to-left setting does not reach later tests.
class PlainTextTest : public testing::Test {
 protected:
  static constexpr int32_t kFont = 0;

  PlainTextTest() {
    manager_.Init(&window_);
    manager_.RegisterFont(kFont, u"Arial", 14, false, false, false, false);
  }
  ~PlainTextTest() override { CResourceIndex::GetInstance().SetLanguage(u""); }

  // With kCalculateRect, PaintPlainText writes the text's extent into the rectangle, keeping its
  // top-left at 10,20. The device context here has no bitmap behind it.
  platform::Rect Measure(UiStringView text, uint32_t style) {
    platform::DeviceContext dc;
    platform::Rect rect{10, 20, 400, 200};
    PaintPlainText(dc, &manager_, rect, text, 0xFF000000u, kFont, style | kCalculateRect);
    return rect;
  }
  // Each call draws into a fresh 120 × 30 bitmap, so SamePixels can compare any two results.
  platform::Bitmap Paint(UiStringView text, uint32_t color, uint32_t style = kSingleLine) {
    platform::Bitmap bitmap(120, 30);
    platform::DeviceContext dc(bitmap);
    platform::Rect rect{0, 0, 120, 30};
    PaintPlainText(dc, &manager_, rect, text, color, kFont, style);
    return bitmap;
  }
  const platform::Font& Font() const { return *manager_.FontRecordById(kFont)->font; }

  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
};

uint32_t HighestAlpha(const platform::Bitmap& bitmap) {
  uint32_t highest = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) highest = std::max(highest, bitmap.PixelAt(x, y) >> 24);
  }
  return highest;
}

// Compares the raw pixel bytes and assumes both bitmaps have the same size and row layout.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  return std::equal(a.Pixels(), a.Pixels() + a.RowBytes() * a.Height(), b.Pixels());
}

// On the single-line formatted path the measured rectangle is its top-left plus the font's extent.
// MeasureTextExtent gives a zero size when the manager is null.
TEST_F(PlainTextTest, MeasuredRectangleOfTheFormattedPath) {
  const platform::Size extent = platform::MeasureTextExtent(Font(), u"abc");
  EXPECT_EQ(Measure(u"abc", kSingleLine), (platform::Rect{10, 20, 10 + extent.cx, 20 + extent.cy}));
  platform::DeviceContext dc;
  EXPECT_EQ(MeasureTextExtent(dc, &manager_, u"abc", kFont), extent);
  EXPECT_EQ(MeasureTextExtent(dc, nullptr, u"abc", kFont), (platform::Size{0, 0}));
}

// A reference anywhere in the text replaces the whole string. "Home &#xe600;" measures and paints
// exactly like the icon character alone.
TEST_F(PlainTextTest, IconReferenceDrawsOnlyItsCharacter) {
  const int32_t icon = platform::MeasureTextExtent(Font(), u"\xE600").cx;
  EXPECT_EQ(Measure(u"Home &#xe600;", kSingleLine).Width(), icon);
  EXPECT_EQ(Measure(u"&#xe600;", kSingleLine).Width(), icon);
  EXPECT_TRUE(SamePixels(Paint(u"Home &#xe600;", 0xFF000000u), Paint(u"\xE600", 0xFF000000u)));
}

// The formatted path ignores the colour's alpha. Both 0x80 and 0x00 give fully opaque ink.
TEST_F(PlainTextTest, FormattedTextIsOpaqueWhateverTheAlpha) {
  EXPECT_EQ(HighestAlpha(Paint(u"Wide", 0x80FF0000u)), 255u);
  EXPECT_EQ(HighestAlpha(Paint(u"Wide", 0x00FF0000u)), 255u);
}

// Right-to-left order applies only when the language is exactly "arabic" in lowercase. "Arabic"
// paints the same as the default language.
TEST_F(PlainTextTest, ArabicLanguageReadsRightToLeft) {
  const platform::Bitmap english = Paint(u"ab.", 0xFF000000u);
  CResourceIndex::GetInstance().SetLanguage(u"Arabic");
  EXPECT_TRUE(SamePixels(Paint(u"ab.", 0xFF000000u), english)) << "the language code compares exactly";
  CResourceIndex::GetInstance().SetLanguage(u"arabic");
  EXPECT_FALSE(SamePixels(Paint(u"ab.", 0xFF000000u), english)) << "the full stop moves to the left";
}

// The layered path and the string-layout path both top out at alpha 254. A fully covered red pixel
// therefore reads premultiplied 0xFEFE0000.
TEST_F(PlainTextTest, LayeredWindowsDrawAtAlpha254) {
  for (const bool layered : {true, false}) {
    manager_.SetLayered(layered);
    manager_.SetUseGdiplusText(!layered);
    const platform::Bitmap red = Paint(u"Wide", 0xFFFF0000u);
    EXPECT_EQ(HighestAlpha(red), 254u);
    bool full_coverage = false;
    for (int y = 0; y < red.Height(); ++y) {
      for (int x = 0; x < red.Width(); ++x) full_coverage |= red.PixelAt(x, y) == 0xFEFE0000u;
    }
    EXPECT_TRUE(full_coverage) << "fully covered pixels are red at alpha 254";
  }
}

struct HintCase {
  const char* label;
  int32_t hint;
  bool aliased;
};

// Only hints 1 and 2 expect aliased glyphs. Hints 0 and 3 to 5, and the out-of-range 6, expect
// anti-aliased edges.
const HintCase kHintCases[] = {
    {"0 system default", 0, false},
    {"1 single bit per pixel grid fit", 1, true},
    {"2 single bit per pixel", 2, true},
    {"3 anti-alias grid fit", 3, false},
    {"4 anti-alias", 4, false},
    {"5 ClearType-like draws grey", 5, false},
    {"out of range is the default", 6, false},
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.label; }

class RenderingHint : public PlainTextTest, public testing::WithParamInterface<HintCase> {};

// A pixel counts as inked when its alpha is non-zero. It counts as partial when its alpha is
// neither 0 nor 254, the value a fully covered pixel has on this path.
TEST_P(RenderingHint, DecidesWhetherStringLayoutGlyphsAreAntiAliased) {
  manager_.SetUseGdiplusText(true);
  manager_.SetGdiplusTextRenderingHint(GetParam().hint);
  const platform::Bitmap text = Paint(u"Wide Hamburg", 0xFF000000u);
  int inked = 0, partial = 0;
  for (int y = 0; y < text.Height(); ++y) {
    for (int x = 0; x < text.Width(); ++x) {
      const uint32_t alpha = text.PixelAt(x, y) >> 24;
      inked += alpha != 0;
      partial += alpha != 0 && alpha != 254;
    }
  }
  EXPECT_GT(inked, 40);
  if (GetParam().aliased) {
    EXPECT_EQ(partial, 0) << "every pixel wholly covered or untouched";
  } else {
    EXPECT_GT(partial, 10) << "anti-aliased edges";
  }
}

INSTANTIATE_TEST_SUITE_P(PlainText, RenderingHint, testing::ValuesIn(kHintCases), LabelName());

// Style 0 on a layered manager goes through StringLayout. The measured size is the layout size
// truncated, plus one on each axis. The icon reference is measured as literal text there, so it
// comes out wider than the icon character.
TEST_F(PlainTextTest, MeasuredRectangleOfTheLayeredPath) {
  manager_.SetLayered(true);
  const platform::StringLayout layout(Font(), u"abc", {10, 20, 390, 180}, {});
  const platform::LayoutSize size = layout.Measure();
  EXPECT_EQ(Measure(u"abc", 0), (platform::Rect{10, 20, 10 + static_cast<int32_t>(size.width) + 1,
                                                20 + static_cast<int32_t>(size.height) + 1}));
  EXPECT_EQ(Measure(u"&#xe600;", 0).Width(), Measure(u"&#xe600;", kSingleLine).Width())
      << "the icon rule belongs to the formatted path only";
  EXPECT_GT(Measure(u"&#xe600;", 0).Width(), platform::MeasureTextExtent(Font(), u"\xE600").cx + 1);
}

// The red background is filled before the white text is drawn. Every pixel therefore keeps alpha
// and red at 0xFF, and only green and blue rise where glyphs land.
TEST_F(PlainTextTest, TextOnColourFillsFirst) {
  platform::Bitmap bitmap(80, 20);
  platform::DeviceContext dc(bitmap);
  PaintPlainTextOnColor(dc, &manager_, {0, 0, 80, 20}, u"WWW", 0xFFFFFFFFu, kFont, kSingleLine | kVerticalCenter,
                        0xFFFF0000u);
  EXPECT_EQ(bitmap.PixelAt(79, 0), 0xFFFF0000u);
  int whitish = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 80; ++x) {
      const uint32_t px = bitmap.PixelAt(x, y);
      ASSERT_EQ(px & 0xFFFF0000u, 0xFFFF0000u) << "opaque red under white text at " << x << "," << y;
      whitish += ((px >> 8) & 0xFF) > 200;
    }
  }
  EXPECT_GT(whitish, 10);
}

}  // namespace
