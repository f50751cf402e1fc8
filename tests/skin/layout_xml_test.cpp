/*
 * Checks CLayoutXml::Load on UTF-16 text, starting with a table of documents that either load or
 * fail with a given parser message. Further tests cover the node tree in document order, entity
 * decoding, and attribute lookup by index and name. They also cover the 64-attribute and nesting
 * limits, the error location, reloading, and LoadFromMem in each encoding. Each table case runs as
 * its own test, and a case that should fail must also leave no valid root.
 */
#include "skin/layout_xml.h"

#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "skin/nesting_limit.h"

namespace {

// One parse case: a label used in test output, the text, and the expected message or null.
struct ParseCase {
  const char* label;
  const char16_t* text;
  const char16_t* error;  // nullptr: loads
};

// The error messages are the parser's own diagnostics; the render command only reports that
// the document did not parse, but a wrong message here means a wrong branch was taken.
const ParseCase kParseCases[] = {
    {"single element", u"<Window/>", nullptr},
    {"leading white space", u"\r\n  <Window />", nullptr},
    {"declaration and comment", u"<?xml version=\"1.0\"?><!-- c --><Window></Window>", nullptr},
    {"unclosed first element and child", u"<Window><Label>", nullptr},
    {"one unclosed level too many", u"<Window><Label><Button>", u"Expected end-tag start"},
    {"end tag differs in case", u"<Window></window>", u"Unmatched closing tag"},
    {"white space inside end tag", u"<Window></ Window >", nullptr},
    {"end tag not closed", u"<Window></Window x>", u"Unmatched closing tag"},
    {"stray end tag after root", u"<Window/></Other> anything at all <", nullptr},
    {"comment with arrow inside", u"<!-- a -> b --><Window/>", u"Expected start tag"},
    {"doctype swallows the rest", u"<!DOCTYPE x><Window>", nullptr},
    {"single quoted value", u"<Window size='1'/>", u"Expected attribute value"},
    {"attribute without value", u"<Window size/>", u"Error while parsing attributes"},
    {"dash in attribute name", u"<Window my-size=\"1\"/>", u"Error while parsing attributes"},
    {"unterminated value", u"<Window size=\"1", u"Error while parsing attribute string"},
    {"name runs to the end", u"<Window", u"Error parsing element name"},
    {"start tag not closed", u"<Window size=\"1\" /x", u"Expected start-tag closing"},
    {"text after a child", u"<Window><A/>text</Window>", u"Expected start tag"},
    {"text before the first child", u"<Window>text<A/></Window>", nullptr},
    {"byte order mark before root", u"\uFEFF<Window/>", u"Expected start tag"},
    {"character before root", u"x<Window/>", u"Expected start tag"},
    {"unclosed grandchild at end", u"<A><B></B><C>", nullptr},
    {"no element at all", u"  <!-- only a comment -->  ", nullptr},
    {"non-latin names", u"<窗口 名字=\"值\"/>", nullptr},
};

// gtest finds this overload by argument lookup and prints a case as its label instead of its raw
// bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class ParseTable : public testing::TestWithParam<ParseCase> {};

// A failing case must give exactly the table's message. A loading case that fails prints the
// message it did give.
TEST_P(ParseTable, LoadsOrFailsWithMessage) {
  const ParseCase& c = GetParam();
  CLayoutXml xml;
  const bool loaded = xml.Load(c.text);
  if (c.error == nullptr) {
    EXPECT_TRUE(loaded) << c.label << ": " << platform::UiToUtf8(xml.GetLastErrorMessage());
  } else {
    EXPECT_FALSE(loaded) << c.label;
    EXPECT_EQ(xml.GetLastErrorMessage(), c.error) << c.label;
    EXPECT_FALSE(xml.GetRoot().IsValid()) << "a failed load leaves the document empty";
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, ParseTable, testing::ValuesIn(kParseCases),
                         LabelName());

TEST(LayoutXml, BuildsTreeInDocumentOrder) {
  CLayoutXml xml;
  // A second top-level element after the root is kept and is reached as the root's sibling.
  ASSERT_TRUE(xml.Load(u"<Window size=\"400,300\"><A x=\"1\"><B/></A><C/></Window><Second/>"));
  const CLayoutXmlNode root = xml.GetRoot();
  EXPECT_EQ(root.GetName(), u"Window");
  // Attribute names match without regard to case, so SIZE finds size.
  EXPECT_EQ(root.GetAttributeValue(u"SIZE"), u"400,300");
  const CLayoutXmlNode a = root.GetChild();
  EXPECT_EQ(a.GetName(), u"A");
  EXPECT_EQ(a.GetChild().GetName(), u"B");
  EXPECT_FALSE(a.GetChild().HasChildren());
  EXPECT_EQ(a.GetSibling().GetName(), u"C");
  EXPECT_FALSE(a.GetSibling().GetSibling().IsValid());
  EXPECT_EQ(root.GetSibling().GetName(), u"Second");
  EXPECT_EQ(a.GetChild().GetParent().GetName(), u"A");
}

// Entities are decoded once, so &amp;lt; becomes &lt; and not <. Numeric references such as &#65;
// stay as written, and a lone & is kept.
TEST(LayoutXml, DecodesEntitiesOneLevelDeep) {
  CLayoutXml xml;
  ASSERT_TRUE(xml.Load(
      u"<A a=\"&lt;b&gt;\" q=\"&quot;x&apos;\" n=\"&#65;\" twice=\"&amp;lt;\" amp=\"a & b\" "
      u"end=\"&quot;\">x &amp; y</A>"));
  const CLayoutXmlNode node = xml.GetRoot();
  EXPECT_EQ(node.GetAttributeValue(u"a"), u"<b>");
  EXPECT_EQ(node.GetAttributeValue(u"q"), u"\"x'");
  EXPECT_EQ(node.GetAttributeValue(u"n"), u"&#65;");
  EXPECT_EQ(node.GetAttributeValue(u"twice"), u"&lt;");
  EXPECT_EQ(node.GetAttributeValue(u"amp"), u"a & b");
  EXPECT_EQ(node.GetAttributeValue(u"end"), u"\"") << "a decoded quote does not end the value";
  EXPECT_EQ(node.GetValue(), u"x & y");
}

TEST(LayoutXml, AttributeAccessByIndexAndName) {
  CLayoutXml xml;
  ASSERT_TRUE(xml.Load(u"<A first=\"1\"  Second = \"two\" empty=\"\" />"));
  const CLayoutXmlNode node = xml.GetRoot();
  // Spaces around '=' are allowed, and an empty value still counts as an attribute.
  ASSERT_EQ(node.GetAttributeCount(), 3);
  EXPECT_TRUE(node.HasAttributes());
  EXPECT_EQ(node.GetAttributeName(1), u"Second");
  EXPECT_EQ(node.GetAttributeValue(1), u"two");
  EXPECT_EQ(node.GetAttributeValue(2), u"");
  // An index past the end, or a negative one, answers an empty string.
  EXPECT_EQ(node.GetAttributeName(3), u"");
  EXPECT_EQ(node.GetAttributeValue(-1), u"");
  EXPECT_TRUE(node.HasAttribute(u"second"));
  EXPECT_FALSE(node.HasAttribute(u"third"));

  // The buffer overload copies at most size characters. "two" into 4 gives "two" plus a
  // terminator; into 2 it gives "tw" and leaves the third x untouched.
  char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
  ASSERT_TRUE(node.GetAttributeValue(u"second", buffer, 4));
  EXPECT_EQ(UiString(buffer, 4), UiString(u"two\0", 4)) << "a shorter value is terminated";
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  ASSERT_TRUE(node.GetAttributeValue(u"second", buffer, 2));
  EXPECT_EQ(UiString(buffer, 3), u"twx") << "a value that fills the size gets no terminator";
  EXPECT_FALSE(node.GetAttributeValue(u"missing", buffer, 4));
}

// All 65 attributes parse, but only the first 64 are mapped, so a64 is found and a65 is not.
TEST(LayoutXml, MapsAtMost64Attributes) {
  UiString text = u"<A";
  for (int i = 1; i <= 65; ++i) {
    text += u" a" + platform::AsciiToUi(std::to_string(i)) + u"=\"v\"";
  }
  text += u"/>";
  CLayoutXml xml;
  ASSERT_TRUE(xml.Load(text));
  const CLayoutXmlNode node = xml.GetRoot();
  EXPECT_EQ(node.GetAttributeCount(), 64);
  EXPECT_TRUE(node.HasAttribute(u"a64"));
  EXPECT_FALSE(node.HasAttribute(u"a65"));
}

TEST(LayoutXml, InvalidHandlesAnswerEmpty) {
  CLayoutXml xml;
  // A document with no element loads, but its root is invalid and every accessor answers empty or
  // zero.
  ASSERT_TRUE(xml.Load(u"<!-- nothing -->"));
  const CLayoutXmlNode root = xml.GetRoot();
  EXPECT_FALSE(root.IsValid());
  EXPECT_EQ(root.GetName(), u"");
  EXPECT_FALSE(root.GetChild().IsValid());
  EXPECT_EQ(root.GetAttributeCount(), 0);
  EXPECT_FALSE(root.HasAttribute(u"x"));
}

TEST(LayoutXml, TextEndsAtNul) {
  CLayoutXml xml;
  // The NUL ends the text, so the '<' after it, which alone would fail the load, is never parsed.
  const char16_t text[] = u"<A/>\0<";
  ASSERT_TRUE(xml.Load(UiStringView(text, 6)));
  EXPECT_EQ(xml.GetRoot().GetName(), u"A");
}

TEST(LayoutXml, ErrorLocationIsTextAtFailure) {
  CLayoutXml xml;
  // The location is the text from the failure onward, cut short: 68 characters follow the child
  // here, and 49 are kept.
  ASSERT_FALSE(xml.Load(u"<Window><A/>this text is after a child element and is far longer than the limit"));
  EXPECT_EQ(xml.GetLastErrorMessage(), u"Expected start tag");
  EXPECT_EQ(xml.GetLastErrorLocation().size(), 49u);
  EXPECT_TRUE(xml.GetLastErrorLocation().starts_with(u"this text"));
}

// Opens depth levels of <A>, then closes them all.
UiString Nested(int depth) {
  UiString text;
  for (int i = 0; i < depth; ++i) text += u"<A>";
  for (int i = 0; i < depth; ++i) text += u"</A>";
  return text;
}

TEST(LayoutXml, NestingDepthIsBounded) {
  CLayoutXml xml;
  // kMaxElementDepth levels load, and one level more fails with its own message.
  EXPECT_TRUE(xml.Load(Nested(kMaxElementDepth)));
  EXPECT_FALSE(xml.Load(Nested(kMaxElementDepth + 1)));
  EXPECT_EQ(xml.GetLastErrorMessage(), u"Element nesting too deep");
  // Far deeper than any stack would take if each level recursed.
  EXPECT_FALSE(xml.Load(Nested(200000)));
}

TEST(LayoutXml, LoadFromMemDecodings) {
  CLayoutXml xml;
  // An invalid UTF-8 byte becomes U+FFFD instead of failing the load.
  const std::string utf8 = "\xEF\xBB\xBF<A t=\"\xE4\xB8\xAD\xFF\"/>";
  ASSERT_TRUE(xml.LoadFromMem(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(),
                              CLayoutXml::Encoding::Utf8));
  EXPECT_EQ(xml.GetRoot().GetAttributeValue(u"t"), u"中\uFFFD");

  // UTF-16 input is read in whichever byte order its mark gives; with no mark the load fails.
  const uint8_t le[] = {0xFF, 0xFE, '<', 0, 'B', 0, '/', 0, '>', 0};
  ASSERT_TRUE(xml.LoadFromMem(le, sizeof le, CLayoutXml::Encoding::Utf16));
  EXPECT_EQ(xml.GetRoot().GetName(), u"B");
  const uint8_t be[] = {0xFE, 0xFF, 0, '<', 0, 'C', 0, '/', 0, '>'};
  ASSERT_TRUE(xml.LoadFromMem(be, sizeof be, CLayoutXml::Encoding::Utf16));
  EXPECT_EQ(xml.GetRoot().GetName(), u"C");
  const uint8_t no_mark[] = {'<', 0, 'B', 0, '/', 0, '>', 0};
  EXPECT_FALSE(xml.LoadFromMem(no_mark, sizeof no_mark, CLayoutXml::Encoding::Utf16));

  // Ansi input maps bytes above 0x7F to the characters the expectation shows.
  const std::string ansi = "<A t=\"\x80\xE9\"/>";
  ASSERT_TRUE(xml.LoadFromMem(reinterpret_cast<const uint8_t*>(ansi.data()), ansi.size(),
                              CLayoutXml::Encoding::Ansi));
  EXPECT_EQ(xml.GetRoot().GetAttributeValue(u"t"), u"€é");
}

TEST(LayoutXml, ReloadReplacesDocument) {
  CLayoutXml xml;
  ASSERT_TRUE(xml.Load(u"<A/>"));
  // A failed load drops the document loaded before it, and a later load works again.
  EXPECT_FALSE(xml.Load(u"<B"));
  EXPECT_FALSE(xml.GetRoot().IsValid());
  ASSERT_TRUE(xml.Load(u"<C/>"));
  EXPECT_EQ(xml.GetRoot().GetName(), u"C");
}

}  // namespace
