// --warnings: what the render skipped or could not honour, one line each on standard error.

#include <gtest/gtest.h>

#include "platform/system/warning_sink.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

struct WarningCase {
  const char* label;
  std::string layout;
  std::vector<std::string> arguments;
  std::string expected;  // standard error, whole
};

// Skin files that the cases name, in a folder given as skin_path.
class WarningTable : public testing::TestWithParam<WarningCase> {
 protected:
  static void SetUpTestSuite() {
    skin_ = new TempFolder;
    skin_->Write("broken.xml", "<Include>\n  <Label></Labe>\n</Include>");
    skin_->Write("self.xml", "<Include><Include source=\"self.xml\"/></Include>");
    skin_->Write("noise.png", "not an image at all");
  }
  static void TearDownTestSuite() {
    delete skin_;
    skin_ = nullptr;
  }
  static TempFolder* skin_;
};

TempFolder* WarningTable::skin_ = nullptr;

const WarningCase kWarningCases[] = {
    {"parse error with line and column", "<Window>\n  <Label></Labe>\n</Window>", {},
     "warning: layout: line 2, column 12: parse error: Unmatched closing tag\n"},
    {"element with no class", "<Window><VerticalLayout><Buton text=\"x\"/></VerticalLayout></Window>", {},
     "warning: layout: line 1: <Buton>: no control class \"CButonUI\"; left out\n"},
    {"attribute no class reads", "<Window>\n<VerticalLayout>\n<Label textcolr=\"#FF000000\"/></VerticalLayout></Window>", {},
     "warning: layout: line 3: <Label>: attribute \"textcolr\" is not read by LabelUI (kept as a custom attribute)\n"},
    {"attribute read by the extension layer and passed on",
     "<Window><VerticalLayoutEx innershadowcolor=\"#FF000000\" bkgradientcolors=\"#FFFF0000,#FF00FF00\"/></Window>", {},
     ""},
    {"attribute the extended combo's drop-down reads", "<Window><ComboEx dropboxoffset=\"0,4\"/></Window>", {}, ""},
    {"the same attribute on a combo that does not read it", "<Window><Combo dropboxoffset=\"0,4\"/></Window>", {},
     "warning: layout: line 1: <Combo>: attribute \"dropboxoffset\" is not read by ComboUI (kept as a custom attribute)\n"},
    {"style not defined", "<Window><Label style=\"nosuch\"/></Window>", {},
     "warning: layout: line 1: <Label>: style \"nosuch\" is not defined\n"},
    {"image not found", "<Window><Label bkimage=\"missing.png\" width=\"8\" height=\"8\"/></Window>", {},
     "warning: image \"missing.png\" not found\n"},
    {"image not decodable", "<Window><Label bkimage=\"noise.png\" width=\"8\" height=\"8\"/></Window>", {},
     "warning: image \"noise.png\" could not be decoded\n"},
    {"include not found", "<Window><VerticalLayout><Include source=\"nope.xml\"/></VerticalLayout></Window>", {},
     "warning: include \"nope.xml\" not loaded: Error opening file\n"},
    {"included file does not parse", "<Window><VerticalLayout><Include source=\"broken.xml\"/></VerticalLayout></Window>",
     {}, "warning: broken.xml: line 2, column 12: parse error: Unmatched closing tag\n"},
    {"child layout not found", "<Window><VerticalLayout><ChildLayout xmlfile=\"nope.xml\"/></VerticalLayout></Window>",
     {},
     "warning: child layout \"nope.xml\" not loaded: Error opening file\n"},
    {"font id not defined", "<Window><Label font=\"7\" text=\"x\"/></Window>", {},
     "warning: font 7 is not defined; the base font is used\n"},
    {"language file and font table not found", "<Window><Label/></Window>", {"--language=ja"},
     "warning: language file \"language\\ja.xml\" not loaded (beside the program or in the skin)\n"
     "warning: font table \"font.xml\" not loaded: Error opening file; the language's fonts are left out\n"},
    {"children of a control that is not a container", "<Window><VerticalLayout><Label><Text/></Label></VerticalLayout></Window>",
     {}, "warning: layout: line 1: <Text>: its parent is not a container; left out with the elements after it\n"},
    {"a second top-level control", "<Window><Label/><Text/></Window>", {},
     "warning: layout: line 1: <Text>: not painted: only the first control of the document is\n"},
    {"picture size limit", "<Window size=\"20000,4\"><Label/></Window>", {},
     "warning: limit reached: width or height of the picture (16,384 pixels)\n"},
    {"style chain limit", "<Window><Style name=\"a\" value=\"style=&quot;a&quot;\"/><Label style=\"a\"/></Window>", {},
     "warning: limit reached: styles naming styles (style, innerstyle, class defaults) (16 levels)\n"},
    {"include depth limit", "<Window><VerticalLayout><Include source=\"self.xml\"/></VerticalLayout></Window>", {},
     "warning: limit reached: includes and child layouts within each other (16)\n"},
    {"include count limit",
     "<Window><VerticalLayout><Include source=\"nope.xml\" count=\"5000\"/></VerticalLayout></Window>", {},
     "warning: include \"nope.xml\" not loaded: Error opening file\n"
     "warning: limit reached: included and child-layout documents loaded for one window, repetitions (count) "
     "counted (4,096)\n"},
    {"no control at all", "<Window><Nothing/></Window>", {},
     "warning: layout: line 1: <Nothing>: no control class \"CNothingUI\"; left out\n"
     "warning: the document yields no control; the built-in fallback layout is rendered\n"},
    {"a document without problems", "<Window size=\"40,30\"><VerticalLayout bkcolor=\"#FF00FF00\"/></Window>", {}, ""},
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.label; }

// One element deeper than the parser takes: the limit, and the parse error where the
// 257th start tag's name begins.
TEST(WarningsE2E, NestingTooDeepNamesTheLimit) {
  const BinaryResult result = RunLayoutRender(Repeat("<A>", 300) + Repeat("</A>", 300), {"--warnings"});
  EXPECT_EQ(result.output, "UI XML Data parse error\n");
  EXPECT_EQ(result.errors,
            "warning: limit reached: element nesting depth of a document (256)\n"
            "warning: layout: line 1, column 770: parse error: Element nesting too deep\n");
}

TEST_P(WarningTable, LayoutGivesItsWarningLines) {
  const WarningCase& c = GetParam();
  std::vector<std::string> arguments = {"--warnings", "--skin_path=" + skin_->Path().string()};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const BinaryResult with = RunLayoutRender(c.layout, arguments);
  EXPECT_EQ(with.errors, c.expected);

  // Standard output and the exit code are the same with and without the switch, and without
  // it nothing goes to standard error.
  arguments.erase(arguments.begin());
  const BinaryResult without = RunLayoutRender(c.layout, arguments);
  EXPECT_EQ(without.errors, "");
  EXPECT_EQ(without.exit_code, with.exit_code);
  EXPECT_EQ(without.output, with.output);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WarningTable, testing::ValuesIn(kWarningCases), LabelName());

// Many faults print a bounded number of lines and then the count of the rest.
TEST(WarningsE2E, ManyWarningsAreCappedAndCounted) {
  constexpr size_t kUnknown = 3000;
  std::string layout = "<Window><VerticalLayout>";
  for (size_t i = 0; i < kUnknown; ++i) layout += "<Unknown" + std::to_string(i) + "/>";
  layout += "</VerticalLayout></Window>";
  const BinaryResult result = RunLayoutRender(layout, {"--warnings"});
  ASSERT_EQ(result.exit_code, 0);

  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = result.errors.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(result.errors.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), platform::WarningSink::kMaxLines + 1);
  EXPECT_EQ(lines.front(), "warning: layout: line 1: <Unknown0>: no control class \"CUnknown0UI\"; left out");
  EXPECT_EQ(lines.back(),
            "warning: " + std::to_string(kUnknown - platform::WarningSink::kMaxLines) + " more warnings not shown");
}

// The same fault met again (an image drawn by many controls) is told once.
TEST(WarningsE2E, RepeatedFaultIsToldOnce) {
  std::string layout = "<Window><VerticalLayout>";
  for (int i = 0; i < 20; ++i) layout += "<Label bkimage=\"gone.png\" height=\"4\"/>";
  layout += "</VerticalLayout></Window>";
  EXPECT_EQ(RunLayoutRender(layout, {"--warnings"}).errors, "warning: image \"gone.png\" not found\n");
}

}  // namespace
