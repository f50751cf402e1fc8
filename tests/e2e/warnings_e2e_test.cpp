// --warnings: what the render skipped or could not honour, one line each on standard error.

#include <gtest/gtest.h>

#include "platform/system/warning_sink.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

// One row of the table: label names the case, layout is the document rendered, arguments are
// appended after the switches the test adds, and expected is compared as a whole, so one extra,
// missing or reordered line fails the case.
struct WarningCase {
  const char* label;
  std::string layout;
  std::vector<std::string> arguments;
  std::string expected;  // standard error, whole; "{skin}" stands for the skin folder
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
  // Runs after the last row. The pointer is cleared so that nothing holds a deleted folder.
  static void TearDownTestSuite() {
    delete skin_;
    skin_ = nullptr;
  }
  // Static because the suite hooks are static, and so that the rows read one folder instead of
  // writing it again for each case.
  static TempFolder* skin_;
};

TempFolder* WarningTable::skin_ = nullptr;

// Warning places count lines and columns from 1, and "-" names the document given to the render.
// Attribute faults point at the attribute. For example, "<Window><Label bkimage" puts bkimage at
// column 16, since "<Window>" takes 8 columns and "<Label " takes 7 more. Element faults point at
// the '<': "<Window><VerticalLayout>" is 24 characters, so <Buton> is at column 25. Rows with an
// empty expected string check that attributes the extension layer reads raise no warning.
const WarningCase kWarningCases[] = {
    {"parse error with line and column", "<Window>\n  <Label></Labe>\n</Window>", {},
     "-:2:12: warning: parse error: Unmatched closing tag [parse-error]\n"},
    {"element with no class", "<Window><VerticalLayout><Buton text=\"x\"/></VerticalLayout></Window>", {},
     "-:1:25: warning: <Buton>: no control class \"CButonUI\"; left out [unknown-class]\n"},
    {"attribute no class reads", "<Window>\n<VerticalLayout>\n<Label textcolr=\"#FF000000\"/></VerticalLayout></Window>", {},
     "-:3:8: warning: <Label>: attribute \"textcolr\" is not read by LabelUI (kept as a custom attribute) "
     "[unknown-attribute]\n"},
    {"attribute read by the extension layer and passed on",
     "<Window><VerticalLayoutEx innershadowcolor=\"#FF000000\" bkgradientcolors=\"#FFFF0000,#FF00FF00\"/></Window>", {},
     ""},
    {"attribute the extended combo's drop-down reads", "<Window><ComboEx dropboxoffset=\"0,4\"/></Window>", {}, ""},
    {"the same attribute on a combo that does not read it", "<Window><Combo dropboxoffset=\"0,4\"/></Window>", {},
     "-:1:16: warning: <Combo>: attribute \"dropboxoffset\" is not read by ComboUI (kept as a custom attribute) "
     "[unknown-attribute]\n"},
    {"style not defined", "<Window><Label style=\"nosuch\"/></Window>", {},
     "-:1:16: warning: <Label>: style \"nosuch\" is not defined [undefined-style]\n"},
    {"image not found", "<Window><Label bkimage=\"missing.png\" width=\"8\" height=\"8\"/></Window>", {},
     "-:1:16: warning: image \"missing.png\" not found [missing-image]\n"},
    {"image not decodable", "<Window><Label bkimage=\"noise.png\" width=\"8\" height=\"8\"/></Window>", {},
     "-:1:16: warning: image \"noise.png\" could not be decoded [bad-image]\n"},
    {"include not found", "<Window><VerticalLayout><Include source=\"nope.xml\"/></VerticalLayout></Window>", {},
     "-:1:25: warning: include \"nope.xml\" not loaded: Error opening file [missing-include]\n"},
    {"included file does not parse", "<Window><VerticalLayout><Include source=\"broken.xml\"/></VerticalLayout></Window>",
     {}, "{skin}broken.xml:2:12: warning: parse error: Unmatched closing tag [parse-error]\n"},
    {"child layout not found", "<Window><VerticalLayout><ChildLayout xmlfile=\"nope.xml\"/></VerticalLayout></Window>",
     {},
     "-:1:25: warning: child layout \"nope.xml\" not loaded: Error opening file [missing-child-layout]\n"},
    {"font id not defined", "<Window><Label font=\"7\" text=\"x\"/></Window>", {},
     "-:1:9: warning: font 7 is not defined; the base font is used [undefined-font]\n"},
    {"language file and font table not found", "<Window><Label/></Window>", {"--language=ja"},
     "-: warning: language file \"language\\ja.xml\" not loaded (beside the program or in the skin) "
     "[missing-language-file]\n"
     "-: warning: font table \"font.xml\" not loaded: Error opening file; the language's fonts are left out "
     "[missing-font-table]\n"},
    {"children of a control that is not a container", "<Window><VerticalLayout><Label><Text/></Label></VerticalLayout></Window>",
     {}, "-:1:32: warning: <Text>: its parent is not a container; left out with the elements after it [not-container]\n"},
    {"a second top-level control", "<Window><Label/><Text/></Window>", {},
     "-:1:17: warning: <Text>: not painted: only the first control of the document is [extra-root]\n"},
    {"picture size limit", "<Window size=\"20000,4\"><Label/></Window>", {},
     "-: warning: limit reached: width or height of the picture (16,384 pixels) [limit-reached]\n"},
    {"style chain limit", "<Window><Style name=\"a\" value=\"style=&quot;a&quot;\"/><Label style=\"a\"/></Window>", {},
     "-:1:61: warning: limit reached: styles naming styles (style, innerstyle, class defaults) (16 levels) "
     "[limit-reached]\n"},
    {"include depth limit", "<Window><VerticalLayout><Include source=\"self.xml\"/></VerticalLayout></Window>", {},
     "{skin}self.xml:1:10: warning: limit reached: includes and child layouts within each other (16) [limit-reached]\n"},
    {"include count limit",
     "<Window><VerticalLayout><Include source=\"nope.xml\" count=\"5000\"/></VerticalLayout></Window>", {},
     "-:1:25: warning: include \"nope.xml\" not loaded: Error opening file [missing-include]\n"
     "-:1:25: warning: limit reached: included and child-layout documents loaded for one window, repetitions "
     "(count) counted (4,096) [limit-reached]\n"},
    {"no control at all", "<Window><Nothing/></Window>", {},
     "-:1:9: warning: <Nothing>: no control class \"CNothingUI\"; left out [unknown-class]\n"
     "-: warning: the document yields no control; the built-in fallback layout is rendered [no-control]\n"},
    {"colour that does not parse", "<Window><Label bkcolor=\"#ZZZZZZ\"/></Window>", {},
     "-:1:16: warning: <Label>: value \"#ZZZZZZ\" of \"bkcolor\" is not a colour (#AARRGGBB); #00000000 is used "
     "[bad-value]\n"},
    {"number with a unit", "<Window><VerticalLayout><Label width=\"12px\"/></VerticalLayout></Window>", {},
     "-:1:32: warning: <Label>: value \"12px\" of \"width\" is not a whole number; 12 is used [bad-value]\n"},
    {"boolean that is not one", "<Window><VerticalLayout><Label visible=\"yes\"/></VerticalLayout></Window>", {},
     "-:1:32: warning: <Label>: value \"yes\" of \"visible\" is not true or false; false is used [bad-value]\n"},
    {"rectangle short of a number", "<Window><VerticalLayout><Label padding=\"1,2,3\"/></VerticalLayout></Window>", {},
     "-:1:32: warning: <Label>: value \"1,2,3\" of \"padding\" is not 4 numbers; 1,2,3,0 is used [bad-value]\n"},
    {"name given twice", "<Window><VerticalLayout><Label name=\"a\"/>\n<Label name=\"a\"/></VerticalLayout></Window>", {},
     "-:2:1: warning: <Label>: name \"a\" is given at -:1:25 already [duplicate-name]\n"},
    {"a document without problems", "<Window size=\"40,30\"><VerticalLayout bkcolor=\"#FF00FF00\"/></Window>", {}, ""},
};

// Google Test calls this to print a parameter, so a failing row shows its label in the failure
// message.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.label; }

// One element deeper than the parser takes: the limit, and the parse error where the
// 257th start tag's name begins.
TEST(WarningsE2E, NestingTooDeepNamesTheLimit) {
  // Each "<A>" takes 3 columns, so the 257th start tag begins at column 3 × 256 + 1 = 769 and its
  // name at 770. The limit line comes before the parse error, and standard output carries only the
  // parse failure text.
  const BinaryResult result = RunLayoutRender(Repeat("<A>", 300) + Repeat("</A>", 300), {"--warnings"});
  EXPECT_EQ(result.output, "UI XML Data parse error\n");
  EXPECT_EQ(result.errors,
            "-: warning: limit reached: element nesting depth of a document (256) [limit-reached]\n"
            "-:1:770: warning: parse error: Element nesting too deep [parse-error]\n");
}

// Renders each row twice: once for the warning lines, once without the switch for the outputs that
// must not change.
TEST_P(WarningTable, LayoutGivesItsWarningLines) {
  const WarningCase& c = GetParam();
  // --warnings goes first so that erasing the first argument later removes only it and keeps the
  // skin path and the row's own arguments.
  std::vector<std::string> arguments = {"--warnings", "--skin_path=" + skin_->Path().string()};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const BinaryResult with = RunLayoutRender(c.layout, arguments);
  std::string expected = c.expected;
  // The search starts again from the front after each replacement. 6 is the length of "{skin}",
  // and the path gets a "/" so that it joins the file name as the render prints it.
  for (size_t at; (at = expected.find("{skin}")) != std::string::npos;) {
    expected.replace(at, 6, skin_->Path().string() + "/");
  }
  EXPECT_EQ(with.errors, expected);

  // Standard output and the exit code are the same with and without the switch, and without
  // it nothing goes to standard error.
  arguments.erase(arguments.begin());
  const BinaryResult without = RunLayoutRender(c.layout, arguments);
  EXPECT_EQ(without.errors, "");
  EXPECT_EQ(without.exit_code, with.exit_code);
  EXPECT_EQ(without.output, with.output);
}

// One test is instantiated for each row of kWarningCases, in table order.
INSTANTIATE_TEST_SUITE_P(Layouts, WarningTable, testing::ValuesIn(kWarningCases), LabelName());

// Many faults print a bounded number of lines and then the count of the rest.
TEST(WarningsE2E, ManyWarningsAreCappedAndCounted) {
  // Each unknown element gives one unknown-class warning at its own column, so 3000 faults far
  // exceed the line cap.
  constexpr size_t kUnknown = 3000;
  std::string layout = "<Window><VerticalLayout>";
  for (size_t i = 0; i < kUnknown; ++i) layout += "<Unknown" + std::to_string(i) + "/>";
  layout += "</VerticalLayout></Window>";
  const BinaryResult result = RunLayoutRender(layout, {"--warnings"});
  // Unknown elements are warned about and left out, and the render still ends with exit code 0.
  ASSERT_EQ(result.exit_code, 0);

  std::vector<std::string> lines;
  // Splits standard error at each '\n'. Text after the last newline would be dropped, but every
  // warning line ends in one.
  for (size_t start = 0, end; (end = result.errors.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(result.errors.substr(start, end - start));
  }
  // The capped warning lines plus one summary line.
  ASSERT_EQ(lines.size(), platform::WarningSink::kMaxLines + 1);
  // Column 25 again, because "<Window><VerticalLayout>" is 24 characters.
  EXPECT_EQ(lines.front(), "-:1:25: warning: <Unknown0>: no control class \"CUnknown0UI\"; left out [unknown-class]");
  EXPECT_EQ(lines.back(),
            "warning: " + std::to_string(kUnknown - platform::WarningSink::kMaxLines) + " more warnings not shown");
}

// The same fault met again at the same place (a part included many times) is told once, at
// its place in the included file; at another place it is told again.
TEST(WarningsE2E, RepeatedFaultIsToldOncePerPlace) {
  // Its own folder, so row.xml stays out of the shared table skin. It goes when the test ends.
  const TempFolder skin;
  skin.Write("row.xml", "<Include>\n  <Label bkimage=\"gone.png\" height=\"4\"/>\n</Include>");
  const std::string layout =
      "<Window><VerticalLayout>\n<Include source=\"row.xml\" count=\"20\"/>\n"
      "<Label bkimage=\"gone.png\" height=\"4\"/></VerticalLayout></Window>";
  // An included file is named in warnings by the skin path, a "/" and its name.
  const std::string row = skin.Path().string() + "/row.xml";
  // Exactly two lines: the twenty repetitions of row.xml share one place and are told once, while
  // the direct Label is another place.
  EXPECT_EQ(RunLayoutRender(layout, {"--warnings", "--skin_path=" + skin.Path().string()}).errors,
            row + ":2:10: warning: image \"gone.png\" not found [missing-image]\n"
            "-:3:8: warning: image \"gone.png\" not found [missing-image]\n");
}

}  // namespace
