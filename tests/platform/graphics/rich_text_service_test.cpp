// The rich-text service's stand-in: what it shows, how it lays out and where it draws.

#include "platform/graphics/rich_text_service.h"

#include <gtest/gtest.h>

#include "platform/graphics/device_context.h"
#include "platform/text/password_mask.h"
#include "platform/text/text_style.h"
#include "tests/support/test_font.h"

namespace {

using namespace platform::text_style;
using platform::Rect;
using platform::RichTextAlignment;
using platform::RichTextProperties;

// Every test uses the same 16-pixel test font, so ink bounds can be measured against its line
// height.
const platform::Font& BoxFont() { return TestFont(u"Arial", 16); }

// Bounding box of the pixels with any alpha.
Rect InkOf(const platform::Bitmap& bitmap) {
  // Each pixel with non-zero alpha joins as a 1 × 1 rect, so right and bottom end one past the
  // last inked pixel.
  Rect ink;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.PixelAt(x, y) >> 24) ink = ink.Union({x, y, x + 1, y + 1});
    }
  }
  return ink;
}

// Draws text into a fresh, all-zero bitmap through the service and returns the inked bounds; host
// is the box the service lays out in.
Rect DrawnInk(UiStringView text, const RichTextProperties& properties, const Rect& host, int width = 300,
              int height = 120) {
  platform::Bitmap bitmap(width, height);
  platform::DeviceContext dc(bitmap);
  platform::RichTextService service(BoxFont(), properties);
  service.SetText(text);
  service.Draw(dc, host);
  return InkOf(bitmap);
}

// Masks one character per code point: a surrogate pair gives one mask, and each lone surrogate
// gives one.
TEST(PasswordMask, OneMaskPerCharacter) {
  EXPECT_EQ(platform::MaskCharacters(u"abc", u'*'), u"***");
  EXPECT_EQ(platform::MaskCharacters(u"a\U0001D11Eb", u'#'), u"###") << "a surrogate pair is one character";
  EXPECT_EQ(platform::MaskCharacters(u"\xD800x\xDC00", u'*'), u"***") << "lone surrogates count one each";
  EXPECT_EQ(platform::MaskCharacters(u"", u'*'), u"");
}

// Every case has kNoPrefix. When multi_line is off, kSingleLine is set and word_wrap is ignored.
// kWordBreak appears only with multi-line wrapping, and left alignment adds no flag.
TEST(RichTextService, LayoutStyleFollowsTheProperties) {
  struct Case {
    RichTextAlignment alignment;
    bool multi_line;
    bool word_wrap;
    uint32_t style;
  };
  const Case cases[] = {
      {RichTextAlignment::kLeft, false, true, kNoPrefix | kSingleLine},
      {RichTextAlignment::kCenter, false, false, kNoPrefix | kSingleLine | kCenter},
      {RichTextAlignment::kRight, true, false, kNoPrefix | kRight},
      {RichTextAlignment::kLeft, true, true, kNoPrefix | kWordBreak},
  };
  for (const Case& c : cases) {
    RichTextProperties properties;
    properties.alignment = c.alignment;
    properties.multi_line = c.multi_line;
    properties.word_wrap = c.word_wrap;
    EXPECT_EQ(platform::RichTextService(BoxFont(), properties).LayoutStyle(), c.style);
  }
}

TEST(RichTextService, ShowsPasswordsMasked) {
  RichTextProperties properties;
  platform::RichTextService service(BoxFont(), properties);
  // '&' is shown as it is, not treated as a prefix marker.
  service.SetText(u"pa&ss");
  EXPECT_EQ(service.ShownText(), u"pa&ss");
  properties.password_char = u'*';
  // Changing the properties re-masks text that was already set.
  service.SetProperties(properties);
  EXPECT_EQ(service.ShownText(), u"*****");
  EXPECT_EQ(service.Text(), u"pa&ss") << "the text itself is kept";
}

TEST(RichTextService, DrawsInsideThePaddingFromTheTop) {
  RichTextProperties properties;
  // The checks read the padding as left 10, top 20 and right 30, so the right side of the content
  // ends at 300 − 30 = 270.
  properties.padding = {10, 20, 30, 5};
  properties.color = 0xFF0000FF;
  const Rect host{0, 0, 300, 120};
  const Rect ink = DrawnInk(u"Hello, world", properties, host);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.left, 10);
  // A few pixels of slack allow for the glyph's side bearing.
  EXPECT_LT(ink.left, 14);
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 20 + BoxFont().Metrics().height + 1) << "one line at the top, not centred";

  properties.alignment = RichTextAlignment::kRight;
  const Rect right = DrawnInk(u"Hello, world", properties, host);
  EXPECT_LE(right.right, 270);
  EXPECT_GT(right.right, 265) << "right-aligned against the padding";
}

TEST(RichTextService, WrapsOnlyWhenMultiLine) {
  const UiString text = u"several short words that need more than one line in a narrow box";
  const Rect host{0, 0, 120, 120};
  RichTextProperties properties;
  const int line = BoxFont().Metrics().height;
  // By default the text stays on one line and is clipped at the host's right edge.
  EXPECT_LE(DrawnInk(text, properties, host).Height(), line) << "single line: one line, cut at the edge";
  EXPECT_LE(DrawnInk(text, properties, host).right, 120);
  properties.multi_line = true;
  properties.word_wrap = true;
  // Wrapping needs both multi_line and word_wrap.
  EXPECT_GT(DrawnInk(text, properties, host).Height(), 3 * line) << "wrapped to the box width";
  properties.word_wrap = false;
  EXPECT_LE(DrawnInk(u"one\ntwo", properties, host).Height(), 2 * line);
  EXPECT_GT(DrawnInk(u"one\ntwo", properties, host).Height(), line) << "line feeds still break";
}

TEST(RichTextService, NothingOutsideTheHostOrForNothing) {
  RichTextProperties properties;
  properties.padding = {0, 0, 0, 0};
  // The text is far wider than 60 pixels, so the ink bounds show the clipping to the host.
  const Rect ink = DrawnInk(u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", properties, {20, 10, 80, 40});
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 80);
  EXPECT_LE(ink.bottom, 40);
  EXPECT_TRUE(DrawnInk(u"", properties, {0, 0, 100, 40}).IsEmpty());
  properties.padding = {60, 0, 60, 0};
  // 60 + 60 of padding exceeds the 100-pixel host, leaving no room for content.
  EXPECT_TRUE(DrawnInk(u"text", properties, {0, 0, 100, 40}).IsEmpty()) << "padding wider than the host";
}

}  // namespace
