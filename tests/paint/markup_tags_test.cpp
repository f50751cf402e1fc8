/*
 * Checks the markup scanner on short UTF-16 strings. It covers tag and escape recognition at a
 * position, where text runs end, and reading a tag's colour and font arguments. The recognisers
 * return an empty optional when no tag starts at the given index. ReadTagColor and ReadFontRequest
 * take the position by reference and move it forward as they read.
 */
#include "paint/markup_tags.h"

#include <gtest/gtest.h>

#include "platform/system/ui_string.h"

namespace {

using markup::ClosingTagAt;
using markup::EscapeAt;
using markup::OpeningTagAt;

// An empty field means that kind of tag must not be found at index 0. `escape` holds the one
// character that a bracket pair such as "<{>" stands for.
struct TagCase {
  const char16_t* text;
  std::optional<char16_t> opening;
  std::optional<char16_t> closing;
  std::optional<UiStringView> escape;
};

const TagCase kTagCases[] = {
    {u"<b>", u'b', {}, {}},
    {u"{b}", u'b', {}, {}},
    {u"<b}", u'b', {}, {}},
    {u"{c #FF0000}", u'c', {}, {}},
    {u"<bc>", {}, {}, {}},   // a letter and another letter is text
    {u"<B>", {}, {}, {}},    // tags are lower case
    {u"<b", {}, {}, {}},     // the text ends before the tag does
    {u"</b>", {}, u'b', {}},
    {u"{/q", {}, u'q', {}},  // a closing tag needs no end to be one
    {u"</B>", {}, u'B', {}},  // only opening tags must be lower case
    {u"{/Z}", {}, u'Z', {}},
    {u"</1>", {}, {}, {}},
    {u"</\u00e9>", {}, {}, {}},  // letters are ASCII letters
    {u"</>", {}, {}, {}},
    {u"<{>", {}, {}, u"{"},
    {u"<}>", {}, {}, u"}"},
    {u"{<}", {}, {}, u"<"},
    {u"{>}", {}, {}, u">"},
    {u"<>", {}, {}, {}},
    {u"", {}, {}, {}},
};

// All three recognisers are asked about every case at index 0, so each string must match at most
// one of them. The text is printed as UTF-8 when a check fails.
TEST(MarkupTags, RecognisedAtTheirFirstCharacter) {
  for (const TagCase& c : kTagCases) {
    const UiStringView text = c.text;
    EXPECT_EQ(OpeningTagAt(text, 0), c.opening) << platform::UiToUtf8(text);
    EXPECT_EQ(ClosingTagAt(text, 0), c.closing) << platform::UiToUtf8(text);
    EXPECT_EQ(EscapeAt(text, 0), c.escape) << platform::UiToUtf8(text);
  }
}

TEST(MarkupTags, RunsEndBeforeTheNextBracketOrLineFeed) {
  EXPECT_EQ(markup::TextRunEnd(u"ab<c", 0, false), 2u);
  EXPECT_EQ(markup::TextRunEnd(u"<bc>d{", 0, false), 5u) << "a bracket that formed no tag starts the run";
  EXPECT_EQ(markup::TextRunEnd(u"ab\ncd", 0, false), 2u);
  EXPECT_EQ(markup::TextRunEnd(u"abc", 1, false), 3u);
  // In raw mode (last argument true), brackets are text until the "{/r}" end marker. "<b>x</b>" is
  // 8 characters, so the run stops at 8, and it is empty when the marker starts at the given
  // index.
  EXPECT_EQ(markup::TextRunEnd(u"<b>x</b>{/r}", 0, true), 8u) << "raw text runs to its end marker";
  EXPECT_EQ(markup::TextRunEnd(u"</r>", 0, true), 0u);
  // Starting inside the tag at index 2, the result 7 is the index just past '}'.
  EXPECT_EQ(markup::SkipPastTagEnd(u"{b xyz}rest", 2), 7u);
  EXPECT_EQ(markup::SkipPastTagEnd(u"{b xyz", 2), 6u) << "an unterminated tag takes the rest";
}

TEST(MarkupTags, ColourIsASignedHexadecimalNumber) {
  struct {
    const char16_t* text;
    uint32_t color;
  } const cases[] = {
      {u" #FF0000}", 0x00FF0000u},
      {u" #FFFF0000}", 0x7FFFFFFFu},  // beyond the signed range: its largest value
      {u"#-1}", 0xFFFFFFFFu},
      {u"#-FFFFFFFFF}", 0x80000000u},
      {u" 0x12}", 0x12u},
      {u" #zz}", 0u},
  };
  // The position restarts at 0 for each case. "#FFFF0000" exceeds INT32_MAX and is held at
  // 0x7FFFFFFF, "#-1" comes back as its two's complement 0xFFFFFFFF, and "-FFFFFFFFF" is held at
  // INT32_MIN (0x80000000). An unreadable number gives 0.
  for (const auto& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(markup::ReadTagColor(c.text, pos), c.color) << platform::UiToUtf8(c.text);
  }
}

// A leading number is taken as a font id and leaves the face empty. Otherwise the first word is
// the face and a number is the size. "Bold", "ITALIC" and "underline" all set their flags whatever
// their case. Reading stops on the closing '}', and a missing size defaults to 10.
TEST(MarkupTags, FontRequests) {
  size_t pos = 0;
  const UiStringView by_id = u" 12 bold>";
  const markup::FontRequest id = markup::ReadFontRequest(by_id, pos);
  EXPECT_EQ(id.id, 12);
  EXPECT_TRUE(id.face.empty());

  pos = 0;
  const UiStringView described = u" Arial 14 Bold ITALIC underline}x";
  const markup::FontRequest face = markup::ReadFontRequest(described, pos);
  EXPECT_FALSE(face.id.has_value());
  EXPECT_EQ(face.face, u"Arial");
  EXPECT_EQ(face.size, 14);
  EXPECT_TRUE(face.bold && face.italic && face.underline);
  EXPECT_EQ(described[pos], u'}');

  pos = 0;
  const markup::FontRequest plain = markup::ReadFontRequest(u"Tahoma>", pos);
  EXPECT_EQ(plain.size, 10) << "no size: 10";
  EXPECT_FALSE(plain.bold || plain.italic || plain.underline);
}

}  // namespace
