// The binary's answers to missing, empty and malformed input.

#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include "tests/support/picture.h"
#include "tests/support/run_binary.h"

namespace {

// input is nullopt when the binary gets no standard input at all. output is the exact text
// expected on standard output; standard error must stay empty.
struct MessageCase {
  const char* label;
  std::optional<std::string> input;
  int exit_code;
  const char* output;
};

// A byte order mark, text before the root element and nesting 300 deep are each answered with the
// same parse message as mismatched tags.
const MessageCase kMessageCases[] = {
    {"no standard input", std::nullopt, 1, "no stdin data\n"},
    {"empty standard input", std::string(), 1, "UI XML data is empty!\n"},
    {"malformed document", std::string("<Window><A></B></Window>"), 1, "UI XML Data parse error\n"},
    {"byte order mark before document", std::string("\xEF\xBB\xBF<Window/>"), 1, "UI XML Data parse error\n"},
    {"text before document", std::string("x<Window/>"), 1, "UI XML Data parse error\n"},
    {"nesting beyond the limit", Repeat("<A>", 300) + Repeat("</A>", 300), 1, "UI XML Data parse error\n"},
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }

class MessageTable : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageTable, ExitCodeAndExactOutput) {
  const MessageCase& c = GetParam();
  const BinaryResult result = RunLayoutRender(c.input);
  EXPECT_EQ(result.exit_code, c.exit_code) << c.label;
  EXPECT_EQ(result.output, c.output) << c.label;
  EXPECT_EQ(result.errors, "") << c.label;
}

INSTANTIATE_TEST_SUITE_P(Inputs, MessageTable, testing::ValuesIn(kMessageCases),
                         LabelName());

// Well-formed documents that yield no control are replaced by the built-in 390 × 272 layout.
TEST(RenderCommandE2E, DocumentsWithoutControlsRenderTheFallbackLayout) {
  // Invalid UTF-8 in an attribute, a NUL after a complete element, and a comment-only document.
  // The explicit length 20 (9 bytes of element, 1 NUL, 10 bytes after it) keeps the NUL and
  // everything after it in the input.
  const std::string inputs[] = {
      std::string("<Window text=\"\xC3\x28\xFF\"/>"),
      std::string("<Window/>\0garbage<<<", 20),
      std::string("<!-- nothing -->"),
  };
  for (const auto& input : inputs) {
    const BinaryResult result = RunLayoutRender(input);
    ASSERT_EQ(result.exit_code, 0) << input;
    const auto picture = DecodePicture(result.output);
    ASSERT_TRUE(picture.has_value()) << input;
    EXPECT_EQ(picture->width, 390) << input;
    EXPECT_EQ(picture->height, 272) << input;
    // Row 136 is half of 272, the fallback's middle row.
    EXPECT_EQ(picture->At(30, 136), 0xFF0000FFu) << "the fallback's red background, " << input;
  }
}

// 100000 unclosed tags, far past the 300-deep nesting rejected in the table above, must still end
// with exit 1 and the parse message.
TEST(RenderCommandE2E, DeeplyNestedInputEndsCleanly) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<A>";
  const BinaryResult result = RunLayoutRender(deep);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.output, "UI XML Data parse error\n");
}

TEST(RenderCommandE2E, LargeInputIsReadWhole) {
  // Many blocks of standard input; a parse error at the very end proves all of it was read.
  std::string big = "<Window>";
  // Item is no control class, so nothing but parsing happens.
  while (big.size() < 3 * 1024 * 1024) big += "<Item text=\"some text &amp; more\"/>";
  const BinaryResult ok = RunLayoutRender(big + "</Window>");
  EXPECT_EQ(ok.exit_code, 0);
  const BinaryResult bad = RunLayoutRender(big + "</Window x>");
  EXPECT_EQ(bad.output, "UI XML Data parse error\n");
}

TEST(RenderCommandE2E, SwitchesDoNotChangeTheMessages) {
  // Switches written with --, / and - prefixes, one of them naming a folder that does not exist,
  // must leave the empty-input message unchanged.
  const BinaryResult result =
      RunLayoutRender(std::string(), {"--button_state=hover", "/language=ja", "-skin_path=/nonexistent"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.output, "UI XML data is empty!\n");
}

}  // namespace
