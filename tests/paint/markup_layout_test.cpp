// Marked-up text watched through what it draws: runs with their fonts, colours and places,
// image frames, link rectangles and the measured rectangle.

#include "paint/markup_layout.h"

#include <gtest/gtest.h>

#include "tests/support/png_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "paint/paint_manager.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_style.h"
#include "skin/resource_index.h"
#include "skin/skin_location.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace platform::text_style;

// A drawn run copied out of the canvas call; the font record is held by value, so later checks
// read it as it was when the run was drawn.
struct DrawnRun {
  UiString text;
  platform::Point origin;
  int32_t width;
  FontRecord font;
  uint32_t color;
  std::optional<uint32_t> background;
};

// A canvas that draws nothing and keeps every run and image in call order, so tests can compare
// layout results without pixels.
class RecordingCanvas : public MarkupCanvas {
 public:
  void DrawRun(const MarkupRun& run) override {
    // Copies the pointed-to font record, which lets the replaced-font test read metrics even after
    // the table entry has changed.
    runs.push_back({UiString(run.text), run.origin, run.width, *run.font, run.color, run.background});
  }
  void DrawImage(const MarkupImage& image) override { images.push_back(image); }

  std::vector<DrawnRun> runs;
  std::vector<MarkupImage> images;
};

// "text(biu)#RRGGBB[sel]": flags, colour and selection only where they differ from plain black.
std::string Describe(const std::vector<DrawnRun>& runs) {
  std::string out;
  for (const DrawnRun& run : runs) {
    if (!out.empty()) out += '|';
    out += platform::UiToUtf8(run.text);
    std::string flags;
    if (run.font.bold) flags += 'b';
    if (run.font.italic) flags += 'i';
    if (run.font.underline) flags += 'u';
    if (!flags.empty()) out += "(" + flags + ")";
    if (run.color != 0xFF000000u) {
      char color[8];
      // Masking drops the alpha byte, so only the six hex digits of RGB are printed; eight bytes
      // hold "#", six digits and the terminator.
      std::snprintf(color, sizeof color, "#%06X", run.color & 0xFFFFFFu);
      out += color;
    }
    if (run.background) out += "[sel]";
  }
  return out;
}

class MarkupLayoutTest : public testing::Test {
 protected:
  static constexpr int32_t kFont = 0;

  // Font id 0 is registered before any test draws, since Draw and Measure pass kFont as the
  // default font and Width and LineHeight look it up.
  MarkupLayoutTest() {
    manager_.Init(&window_);
    manager_.RegisterFont(kFont, u"Arial", 14, false, false, false, false);
  }

  // Lays the text out into a fresh recording canvas and returns it, so each call's runs start
  // empty.
  RecordingCanvas Draw(UiStringView text, platform::Rect box, uint32_t style = 0, uint32_t color = 0xFF000000u,
                       MarkupLinks* links = nullptr) {
    RecordingCanvas canvas;
    LayOutMarkupText(manager_, box, text, color, links, kFont, style, &canvas);
    return canvas;
  }
  platform::Rect Measure(UiStringView text, platform::Rect box, uint32_t style = 0, MarkupLinks* links = nullptr) {
    // kCalculateRect with a null canvas measures without drawing; the returned box is the one the
    // layout call has updated, as MeasuredRectangle shows.
    LayOutMarkupText(manager_, box, text, 0xFF000000u, links, kFont, style | kCalculateRect, nullptr);
    return box;
  }
  int32_t Width(UiStringView text) const {
    return platform::MeasureTextExtent(*manager_.FontRecordById(kFont)->font, text).cx;
  }
  // One line of the test font: cell height plus external leading; DescribeLines divides by this to
  // turn a y origin into a line index.
  int32_t LineHeight() const {
    const platform::TextMetrics& m = manager_.FontRecordById(kFont)->Metrics();
    return m.height + m.external_leading;
  }
  // "text@line" for text in the test font, whose cells start at the top of their line.
  std::string DescribeLines(const std::vector<DrawnRun>& runs) const {
    std::string out;
    for (const DrawnRun& run : runs) {
      if (!out.empty()) out += '|';
      out += platform::UiToUtf8(run.text) + "@" + std::to_string(run.origin.y / LineHeight());
    }
    return out;
  }

  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
};

const platform::Rect kWide{0, 0, 400, 200};

struct TagCase {
  const char* label;
  const char16_t* markup;
  const char* drawn;
  uint32_t color = 0xFF000000u;
};

// Expected strings use Describe's form, with a new run wherever a tag changes state. In the
// colour-0 link case, the link is drawn in #0000FF and the text after it in plain black.
const TagCase kTagCases[] = {
    {"angle brackets", u"a<b>b</b>c", "a|b(b)|c"},
    {"braces", u"a{b}b{/b}c", "a|b(b)|c"},
    {"bracket with two letters is text", u"a<bc>d", "a|<bc>d"},
    {"escapes", u"<{>x{<}y{>}<}>", "{|x|<|y|>|}"},
    {"italic and underline", u"{i}i{/i}{u}u{/u}", "i(i)|u(u)"},
    {"bold inside bold closes early", u"{b}a{b}b{/b}c{/b}d", "a(b)|b(b)|c|d"},
    {"colour without alpha", u"{c #FF0000}r{/c}k", "r#FF0000|k"},
    {"colour beyond the signed range is white", u"{c #FFFF0000}w", "w#FFFFFF"},
    {"colours nest", u"{c #FF0000}{c #00FF00}g{/c}r{/c}k", "g#00FF00|r#FF0000|k"},
    {"link keeps the call's colour", u"{a x}l{/a}t", "l(u)#123456|t#123456", 0xFF123456u},
    {"link of colour 0 takes the window's", u"{a x}l{/a}t", "l(u)#0000FF|t", 0},
    {"selected text", u"{s}x{/s}y", "x[sel]|y"},
    {"raw text", u"{r}{b}x{/r}y", "{b}x|y"},
    {"unknown tags", u"{q}x{/q}y{q z}", "x|y"},
    {"stray closing tags", u"{/b}{/c}{/a}{/p}x", "x"},
    {"capital closing tag is a tag", u"a</B>b", "a|b"},
    {"capital closing tag has no effect", u"{b}x{/B}y{/b}z", "x(b)|y(b)|z"},
    {"a closing s toggles like an opening one", u"{/s}x{s}y", "x[sel]|y"},
    {"unterminated tag is text", u"a{b", "a|{b"},
    {"tag without an end takes the rest", u"a{b x", "a"},
    {"spaces between tags", u"{b}a{/b} {i}b{/i}", "a(b)| |b(i)"},
};

TEST_F(MarkupLayoutTest, TagsSwitchFontsAndColours) {
  // The cases run in one test, so each failure is labelled with its case.
  for (const TagCase& c : kTagCases) {
    EXPECT_EQ(Describe(Draw(c.markup, kWide, 0, c.color).runs), c.drawn) << c.label;
  }
}

struct LineCase {
  const char* label;
  const char16_t* markup;
  uint32_t style;
  const char* drawn;
};

// Expected strings use DescribeLines' "text@line" form; with kSingleLine, the n tag no longer
// breaks and the first line feed ends the text.
const LineCase kLineCases[] = {
    {"line feed", u"a\nb", 0, "a@0|b@1"},
    {"empty line", u"a\n\nb", 0, "a@0|b@2"},
    {"n tag", u"a{n}b", 0, "a@0|b@1"},
    {"n tag on a single line", u"a{n}b", kSingleLine, "a@0|b@0"},
    {"single line ends at the first line feed", u"a\nb", kSingleLine, "a@0"},
    {"paragraph at the start of a line", u"{p}a{/p}b", 0, "a@0|b@1"},
    {"paragraph after text", u"a{p}b{/p}", 0, "a@0|b@1"},
};

TEST_F(MarkupLayoutTest, LineBreaks) {
  for (const LineCase& c : kLineCases) {
    EXPECT_EQ(DescribeLines(Draw(c.markup, kWide, c.style).runs), c.drawn) << c.label;
  }
}

TEST_F(MarkupLayoutTest, RunsBreakAtTheRightEdge) {
  // The box is exactly as wide as "hello wor", so the "l" of "world" is the first character that
  // crosses the right edge.
  const platform::Rect narrow{0, 0, Width(u"hello wor"), 200};
  EXPECT_EQ(DescribeLines(Draw(u"hello world", narrow, kWordBreak).runs), "hello @0|world@1")
      << "word break cuts after the last character that is not a letter";
  EXPECT_EQ(DescribeLines(Draw(u"hello world", narrow, 0).runs), "hello worl@0|d@1")
      << "a run at the left edge keeps the character that crossed it";

  // The x tag of width 0 splits "cdef" into its own run without moving it, so that run does not
  // start at the left edge; "e" crosses and moves to the next line with "f".
  const platform::Rect after_tag{0, 0, Width(u"ab") + Width(u"cd"), 200};
  EXPECT_EQ(DescribeLines(Draw(u"ab{x 0}cdef", after_tag, 0).runs), "ab@0|cd@0|ef@1")
      << "a run further right drops it";
}

TEST_F(MarkupLayoutTest, EndEllipsisOnASingleLine) {
  const uint32_t style = kSingleLine | kEndEllipsis;
  // With the crossing "f" kept, "abcdef" loses two characters, leaving "abcd". In the second call
  // the run after "ab" drops "f" and then two more, leaving "c".
  const int32_t width = Width(u"abcde");  // "f" crosses the edge
  EXPECT_EQ(Describe(Draw(u"abcdefghij", {0, 0, width, 100}, style).runs), "abcd")
      << "the crossing character stays, then two go";
  EXPECT_EQ(Describe(Draw(u"ab{x 0}cdefghij", {0, 0, Width(u"ab") + Width(u"cde"), 100}, style).runs), "ab|c")
      << "further right the crossing character goes and two more";

  // A box one pixel shorter than a line makes the line taller than the box, which is when the dots
  // are added; they start where the first run ends, on the same line.
  const RecordingCanvas low = Draw(u"abcdefghij", {0, 0, width, LineHeight() - 1}, style);
  ASSERT_EQ(Describe(low.runs), "abcd|...") << "dots only when the line is taller than the box";
  EXPECT_EQ(low.runs[1].origin.x, low.runs[0].width);
  EXPECT_EQ(low.runs[1].origin.y, 0);
}

TEST_F(MarkupLayoutTest, ParagraphSpacingAndFontsSetTheLineHeight) {
  // A paragraph spacing of 10 pushes the first line down by 10; the next line starts one plain
  // line height below that.
  const RecordingCanvas spaced = Draw(u"{p 10}a{/p}b", kWide);
  ASSERT_EQ(spaced.runs.size(), 2u);
  EXPECT_EQ(spaced.runs[0].origin.y, 10) << "text sits at the bottom of its line";
  EXPECT_EQ(spaced.runs[1].origin.y, 10 + LineHeight());

  // The 30-point B makes the line taller; the smaller runs before and after it sit at its bottom,
  // big − LineHeight() down.
  const RecordingCanvas mixed = Draw(u"a{f Arial 30}B{/f}c", kWide);
  ASSERT_EQ(mixed.runs.size(), 3u);
  const int32_t big = mixed.runs[1].font.Metrics().height + mixed.runs[1].font.Metrics().external_leading;
  EXPECT_EQ(mixed.runs[1].origin.y, 0);
  EXPECT_EQ(mixed.runs[0].origin.y, big - LineHeight());
  EXPECT_EQ(mixed.runs[2].origin.y, big - LineHeight());

  // The y tag sets a 40-pixel line, so the run sits at 40 − LineHeight().
  const RecordingCanvas tall = Draw(u"{y 40}a", kWide);
  EXPECT_EQ(tall.runs.at(0).origin.y, 40 - LineHeight());
}

TEST_F(MarkupLayoutTest, MeasuredRectangle) {
  // The measured rectangle keeps the box's left and top and spans the widest line and every line's
  // height; empty text still measures one line high and zero wide.
  EXPECT_EQ(Measure(u"abc", {5, 7, 400, 200}), (platform::Rect{5, 7, 5 + Width(u"abc"), 7 + LineHeight()}));
  EXPECT_EQ(Measure(u"a\nbb", kWide), (platform::Rect{0, 0, Width(u"bb"), 2 * LineHeight()}));
  EXPECT_EQ(Measure(u"{x 30}", kWide).right, 30);
  EXPECT_EQ(Measure(u"a\nb", kWide, kSingleLine).bottom, LineHeight());
  EXPECT_EQ(Measure(u"", kWide), (platform::Rect{0, 0, 0, LineHeight()}));
}

TEST_F(MarkupLayoutTest, AlignmentPlacesTheMeasuredText) {
  const int32_t width = Width(u"abc");
  const platform::Rect box{0, 0, 100, 40};
  // The box is 100 × 40, so the centred run starts half its width left of x = 50 and half a line
  // above y = 20.
  const RecordingCanvas centred = Draw(u"abc", box, kSingleLine | kCenter | kVerticalCenter);
  ASSERT_EQ(centred.runs.size(), 1u);
  EXPECT_EQ(centred.runs[0].origin.x, 50 - width / 2);
  EXPECT_EQ(centred.runs[0].origin.y, 20 - LineHeight() / 2);

  EXPECT_EQ(Draw(u"abc", box, kSingleLine | kRight | kBottom).runs.at(0).origin,
            (platform::Point{100 - width, 40 - LineHeight()}));
  // Without kSingleLine, centring is computed as (100 − width) / 2.
  EXPECT_EQ(Draw(u"abc", box, kCenter).runs.at(0).origin.x, (100 - width) / 2) << "each run of a text block";
}

TEST_F(MarkupLayoutTest, XTagAdvancesScaled) {
  // DPI 144 scales by 1.5, so the x tag's 10 becomes a 15-pixel gap after the first run.
  manager_.ApplyDpi(144);
  const RecordingCanvas drawn = Draw(u"a{x 10}b", kWide);
  ASSERT_EQ(drawn.runs.size(), 2u);
  EXPECT_EQ(drawn.runs[1].origin.x, drawn.runs[0].width + 15);
}

TEST_F(MarkupLayoutTest, FontTagsUseTheTableOrCreateFont30000) {
  // Before any font tag, the variant id resolves to the base font record.
  EXPECT_EQ(manager_.FontRecordById(kMarkupVariantFontId), manager_.BaseFontRecord());
  const RecordingCanvas created = Draw(u"{f Arial 14 bold}x{/f}", kWide);
  ASSERT_EQ(created.runs.size(), 1u);
  EXPECT_EQ(created.runs[0].font.face, u"Arial");
  EXPECT_EQ(created.runs[0].font.size, 14);
  EXPECT_TRUE(created.runs[0].font.bold);
  const FontRecord* registered = manager_.FontRecordById(kMarkupVariantFontId);
  // A font tag that matches no table font creates one and registers it under the variant id, so
  // the run's font and the table entry are the same object.
  EXPECT_EQ(registered->font, created.runs[0].font.font);

  manager_.RegisterFont(7, u"Tahoma", 20, false, false, false, false);
  EXPECT_EQ(Draw(u"{f 7}x", kWide).runs.at(0).font.font, manager_.FontRecordById(7)->font);
  // A tag naming the face and size of a registered font reuses that font instead of creating
  // another.
  EXPECT_EQ(Draw(u"{f Tahoma 20}x", kWide).runs.at(0).font.font, manager_.FontRecordById(7)->font)
      << "a matching font of the table is taken";

  // A second created font replaces the first in the table while the first is still open.
  const RecordingCanvas replaced = Draw(u"{f Arial 14 bold}a{f Tahoma 12}b{/f}c", kWide);
  ASSERT_EQ(replaced.runs.size(), 3u);
  EXPECT_EQ(replaced.runs[1].font.face, u"Tahoma");
  EXPECT_EQ(replaced.runs[2].font.face, u"Arial");
  // After {/f} the text goes back to the first created font, which must still measure with a real
  // height although the table entry now holds Tahoma.
  EXPECT_GT(replaced.runs[2].font.Metrics().height, 0);
}

TEST_F(MarkupLayoutTest, LinkRectangles) {
  std::array<platform::Rect, 4> rects{};
  std::array<UiString, 4> texts;
  // MarkupLinks writes into the caller's arrays and stops at the capacity given as its third
  // member; count reports how many entries were filled.
  MarkupLinks links{rects, texts, 4};
  Draw(u"{a one}first{/a} and {a two}second{/a}", kWide, 0, 0xFF000000u, &links);
  ASSERT_EQ(links.count, 2);
  EXPECT_EQ(texts[0], u"one");
  EXPECT_EQ(texts[1], u"two");
  EXPECT_EQ(rects[0], (platform::Rect{0, 0, Width(u"first"), LineHeight()}));
  // The second link starts after "first" and " and "; the expected left edge adds the widths of "
  // " and "and ".
  const int32_t second_left = Width(u"first") + Width(u" ") + Width(u"and ");
  EXPECT_EQ(rects[1], (platform::Rect{second_left, 0, second_left + Width(u"second"), LineHeight()}));

  MarkupLinks measured{rects, texts, 4};
  Measure(u"{a one}first{/a}", kWide, 0, &measured);
  EXPECT_EQ(measured.count, 1) << "measuring records links too";

  MarkupLinks small{rects, texts, 1};
  Draw(u"{a one}1{/a}{a two}2{/a}", kWide, 0, 0xFF000000u, &small);
  EXPECT_EQ(small.count, 1) << "no more rectangles than the capacity";
}

TEST_F(MarkupLayoutTest, WrappedLinkGetsARectanglePerLine) {
  std::array<platform::Rect, 4> rects{};
  std::array<UiString, 4> texts;
  MarkupLinks links{rects, texts, 4};
  // The box fits "aaaa bb" but not "aaaa bbbb", so word breaking moves "bbbb" to the second line
  // and the link gets one rectangle per line, both with the same text.
  const platform::Rect box{0, 0, Width(u"aaaa bb"), 200};
  Draw(u"{a wrap}aaaa bbbb{/a}", box, kWordBreak, 0xFF000000u, &links);
  ASSERT_EQ(links.count, 2);
  EXPECT_EQ(texts[0], u"wrap");
  EXPECT_EQ(texts[1], u"wrap");
  // The first rectangle includes the space after "aaaa".
  EXPECT_EQ(rects[0], (platform::Rect{0, 0, Width(u"aaaa "), LineHeight()}));
  EXPECT_EQ(rects[1], (platform::Rect{0, LineHeight(), Width(u"bbbb"), 2 * LineHeight()}));
}

class MarkupImageTest : public MarkupLayoutTest {
 protected:
  void SetUp() override {
    SkinLocation::Instance().Reset();
    // The same setup as the image painting tests: reset the skin location and point it at a fresh
    // folder before the strip is written.
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    // 64 × 16: four 16 × 16 frames, the third one blue, the others red.
    std::vector<uint8_t> rgba(64 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Green stays 0 from the vector's zero fill; each pixel sets only red, blue and alpha.
        uint8_t* px = &rgba[static_cast<size_t>((y * 64 + x) * 4)];
        const bool third = x >= 32 && x < 48;
        px[0] = third ? 0 : 255;
        px[2] = third ? 255 : 0;
        px[3] = 255;
      }
    }
    skin_.Write("icons.png", PngOf(64, 16, rgba));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  TempFolder skin_;
};

TEST_F(MarkupImageTest, FrameOfAnImageStrip) {
  const platform::Rect third{32, 0, 48, 16};
  for (const char16_t* markup : {u"{i icons.png 4 2}", u"<i file='icons.png' 4 2>"}) {
    const RecordingCanvas drawn = Draw(markup, kWide);
    ASSERT_EQ(drawn.images.size(), 1u) << platform::UiToUtf8(markup);
    // Four frames, index 2 counted from zero: the third 16-pixel slice, x 32 to 48.
    EXPECT_EQ(drawn.images[0].source, third);
    EXPECT_EQ(drawn.images[0].target, (platform::Rect{0, 0, 16, 16})) << "the image sets the line height";
  }
  EXPECT_EQ(Draw(u"{i icons.png 4 9}", kWide).images.at(0).source, (platform::Rect{0, 0, 16, 16}))
      << "an index outside the strip is the first frame";
  // With no frame count, the whole 64 × 16 strip is the source.
  EXPECT_EQ(Draw(u"{i icons.png}", kWide).images.at(0).source, (platform::Rect{0, 0, 64, 16}));

  const RecordingCanvas missing = Draw(u"a{i none.png}b", kWide);
  EXPECT_TRUE(missing.images.empty());
  EXPECT_EQ(Describe(missing.runs), "a|b");
  // A missing image draws nothing and takes no space, so b starts where a ends.
  EXPECT_EQ(missing.runs[1].origin.x, missing.runs[0].width);
}

TEST_F(MarkupImageTest, ImageThatDoesNotFitStartsTheNextLine) {
  const platform::Rect box{0, 0, Width(u"ab") + 8, 200};
  const RecordingCanvas drawn = Draw(u"ab{i icons.png 4 2}c", box);
  ASSERT_EQ(drawn.images.size(), 1u);
  // Second line, vertically centred in a line at least as tall as the image.
  const int32_t line = std::max(LineHeight(), 16);
  const int32_t bottom = LineHeight() + line - (line - 16) / 2;
  EXPECT_EQ(drawn.images[0].target, (platform::Rect{0, bottom - 16, 16, bottom}));
  EXPECT_EQ(DescribeLines(drawn.runs), "ab@0|c@1");
  EXPECT_EQ(Measure(u"ab{i icons.png 4 2}", box).bottom, LineHeight() + std::max(LineHeight(), 16));
}

TEST_F(MarkupImageTest, ImagePixelsLandInTheLine) {
  platform::Bitmap bitmap(40, 20);
  platform::DeviceContext dc(bitmap);
  platform::Rect box{0, 0, 40, 20};
  // Unlike Draw, PaintMarkupText renders into a real bitmap, so the frame's pixels can be read
  // back.
  PaintMarkupText(dc, &manager_, box, u"{i icons.png 4 2}", 0xFF000000u, nullptr, kFont, 0);
  EXPECT_EQ(bitmap.PixelAt(8, 8), 0xFF0000FFu) << "the third frame";
  // Pixel 20 lies right of the 16-pixel frame and keeps the bitmap's initial zero.
  EXPECT_EQ(bitmap.PixelAt(20, 8), 0u) << "nothing right of the frame";
}

// Hostile texts end, and what they measure stays inside the box's left and top.
TEST_F(MarkupLayoutTest, HostileTextsEnd) {
  // Twenty thousand repeats of nested opening tags that are never closed.
  const std::u16string deep = [] {
    std::u16string s;
    for (int i = 0; i < 20000; ++i) s += u"{b}{c #FF0000}{p 3}";
    return s + u"x\nx";
  }();
  const std::u16string brackets(10000, u'<');
  const std::u16string long_run(20000, u'w');
  const std::u16string feeds = [] {
    std::u16string s;
    for (int i = 0; i < 5000; ++i) s += u"{y -20}\n";
    return s;
  }();
  const std::u16string huge_face = u"{f " + std::u16string(5000, u'a') + u" 2147483647 bold}x";
  const std::u16string inputs[] = {
      deep, brackets, long_run, feeds, huge_face,
      u"{x 2147483647}{x 2147483647}{x 2147483647}x",
      u"{x -2147483648}{x -2147483648}x",
      u"{y 2147483647}x\n{y 2147483647}x",
      u"{p 2147483647}x{/p}{p -2147483648}y",
      u"{i icons.png 2147483647 -5}{i icons.png -3 99}",
      u"{c #FFFFFFFFFFFFFFFFFFFF}x{a}{a}{a}",
      u"{r}unterminated raw <b> {b}",
      u"\xD800\xD800{b}\xDC00",
  };
  // Every input is measured and then drawn under three style sets, including into a box one pixel
  // wide; the draws only have to finish.
  for (const uint32_t style : {0u, kWordBreak | kEndEllipsis, kSingleLine | kCenter | kVerticalCenter | kEndEllipsis}) {
    for (const std::u16string& text : inputs) {
      const platform::Rect measured = Measure(text, {3, 4, 60, 9999}, style);
      // Extreme advances, sizes and line feeds must not move the measured left or top or push the
      // right past the box.
      EXPECT_EQ(measured.left, 3);
      EXPECT_EQ(measured.top, 4);
      EXPECT_LE(measured.right, 60);
      Draw(text, {3, 4, 60, 90}, style);
      Draw(text, {0, 0, 1, 90}, style);
    }
  }
}

}  // namespace
