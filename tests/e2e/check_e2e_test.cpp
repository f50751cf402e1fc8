// layout-render check: each layout (and variant) built, laid out and painted without a
// picture; its warnings as text, JSON or SARIF, and an exit status a CI step can act on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/check_report.h"
#include "platform/system/warning_code.h"
#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

using Json = nlohmann::json;

constexpr char kFaulty[] =
    "<Window size=\"60,40\">\n"
    "  <VerticalLayout bkcolor=\"#ZZZZZZ\">\n"
    "    <Include source=\"parts/row.xml\"/>\n"
    "    <Button textcolr=\"#FF000000\" font=\"7\" text=\"x\"/>\n"
    "  </VerticalLayout>\n"
    "</Window>\n";
constexpr char kRow[] = "<Include>\n  <Label bkimage=\"gone.png\" height=\"8\"/>\n</Include>\n";
// No warning is expected from this layout, so a check of it alone exits 0 with empty output.
constexpr char kClean[] = "<Window size=\"40,30\"><VerticalLayout bkcolor=\"#FF00FF00\"/></Window>\n";

// A skin folder holding the layouts; the check runs in it, so that places are relative.
class CheckCommand : public testing::Test {
 protected:
  // The tests write fresh files into their own folder. row.xml goes into a "parts" subfolder so
  // the Include's relative source finds it from the skin folder.
  void SetUp() override {
    folder_.Write("faulty.xml", kFaulty);
    folder_.Write("parts/row.xml", kRow);
    folder_.Write("clean.xml", kClean);
  }
  // The shell changes into the skin folder first, so the binary reports places such as
  // "faulty.xml" rather than absolute paths. "exec" replaces the shell, so the exit status seen is
  // the binary's own.
  BinaryResult Check(const std::vector<std::string>& arguments) const {
    std::string command = "cd '" + folder_.Path().string() + "' && exec '" + kLayoutRenderBinary + "' check";
    // Each argument is wrapped in single quotes, so values holding commas or "=" reach the binary
    // as one word.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    // std::nullopt means no standard input is supplied; the check reads only the files named.
    return RunProgram("/bin/sh", std::nullopt, {"-c", command});
  }
  TempFolder folder_;
};

TEST_F(CheckCommand, TellsEachWarningAtItsPlaceAndFailsTheStep) {
  const BinaryResult result = Check({"faulty.xml", "clean.xml"});
  // Status 1 means warnings were found; the errors text is printed only to explain a failing
  // assertion.
  EXPECT_EQ(result.exit_code, 1) << result.errors;
  EXPECT_EQ(result.output,
            "faulty.xml:2:19: warning: <VerticalLayout>: value \"#ZZZZZZ\" of \"bkcolor\" is not a colour (#AARRGGBB); "
            "#00000000 is used [bad-value]\n"
            "parts/row.xml:2:10: warning: image \"gone.png\" not found [missing-image]\n"
            "faulty.xml:4:5: warning: font 7 is not defined; the base font is used [undefined-font]\n"
            "faulty.xml:4:13: warning: <Button>: attribute \"textcolr\" is not read by ButtonUI (kept as a custom "
            "attribute) [unknown-attribute]\n");
  const BinaryResult clean = Check({"clean.xml"});
  EXPECT_EQ(clean.exit_code, 0) << clean.errors;
  EXPECT_EQ(clean.output, "");
}

TEST_F(CheckCommand, IgnoredCodesAndTheWarningBudgetDecideTheStatus) {
  // With three of the four codes ignored, only the undefined-font line is left.
  EXPECT_EQ(Check({"--ignore=bad-value,missing-image,unknown-attribute", "faulty.xml"}).output,
            "faulty.xml:4:5: warning: font 7 is not defined; the base font is used [undefined-font]\n");
  // With all four codes ignored, nothing remains to report, so the step passes.
  EXPECT_EQ(Check({"--ignore=bad-value,missing-image,unknown-attribute,undefined-font", "faulty.xml"}).exit_code, 0);
  // faulty.xml gives 4 warnings. A budget of 4 passes and a budget of 3 fails, so the status is 1
  // only when the count exceeds the budget.
  EXPECT_EQ(Check({"--max-warnings=4", "faulty.xml"}).exit_code, 0);
  EXPECT_EQ(Check({"--max-warnings=3", "faulty.xml"}).exit_code, 1);

  const struct {
    std::vector<std::string> arguments;
    const char* refusal;
  } refused[] = {
      {{}, "layout-render check: no layout given (files, folders or --list=FILE)\n"},
      {{"--format=xml", "faulty.xml"}, "layout-render check: --format takes text, json or sarif\n"},
      {{"--ignore=missing-imag", "faulty.xml"},
       "layout-render check: unknown warning code \"missing-imag\" in --ignore (the codes are listed in the "
       "documentation)\n"},
      {{"--max-warnings=many", "faulty.xml"}, "layout-render check: --max-warnings takes a whole number\n"},
      {{"--dpi=500", "faulty.xml"}, "layout-render check: DPI \"500\" is not a whole number from 96 to 192\n"},
  };
  // Refused usage gives status 2, which is distinct from 1 for warnings. The message goes to
  // standard error and nothing goes to standard output. A misspelt code in --ignore is refused
  // rather than skipped.
  for (const auto& c : refused) {
    const BinaryResult result = Check(c.arguments);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.errors, c.refusal);
    EXPECT_EQ(result.output, "");
  }
}

// Every variant is rendered; a warning they share is told once, with the variants that gave it.
// At 144 DPI the render looks for the image's 150 % file, named where the markup names the image.
TEST_F(CheckCommand, JsonListsTheVariantsThatGaveEachFinding) {
  // Two button states times two DPIs gives 4 renders of the one layout.
  const BinaryResult result = Check({"--format=json", "--button_state=normal,hover", "--dpi=96,144", "faulty.xml"});
  EXPECT_EQ(result.exit_code, 1) << result.errors;
  const Json report = Json::parse(result.output);
  EXPECT_EQ(report["layouts"], 1);
  EXPECT_EQ(report["renders"], 4);
  // There are five findings against four in the text run, because the 144 DPI renders add a
  // separate missing-image finding for the 150 % file name.
  ASSERT_EQ(report["findings"].size(), 5u) << report.dump(1);
  const Json& image = report["findings"][2];  // the included file's, where its Include stands
  EXPECT_EQ(image["file"], "parts/row.xml");
  EXPECT_EQ(image["line"], 2);
  EXPECT_EQ(image["column"], 10);
  EXPECT_EQ(image["code"], "missing-image");
  EXPECT_EQ(image["message"], "image \"gone.png\" not found");
  EXPECT_EQ(image["variants"], Json::array({"normal, 96 dpi", "hover, 96 dpi"}));
  const Json& variant = report["findings"][1];  // at the same place
  EXPECT_EQ(variant["message"], "image \"gone@150.png\" not found");
  EXPECT_EQ(variant["line"], 2);
  EXPECT_EQ(variant["column"], 10);
  EXPECT_EQ(variant["variants"], Json::array({"normal, 144 dpi", "hover, 144 dpi"}));
  // A finding given by all four renders lists them state by state, then DPI within each state.
  EXPECT_EQ(report["findings"][3]["variants"],
            Json::array({"normal, 96 dpi", "normal, 144 dpi", "hover, 96 dpi", "hover, 144 dpi"}));
}

// The log validates against the SARIF 2.1.0 schema, and its results point into the files.
TEST_F(CheckCommand, SarifLogValidatesAgainstTheSchema) {
  const BinaryResult result = Check({"--format=sarif", "faulty.xml"});
  EXPECT_EQ(result.exit_code, 1) << result.errors;
  const std::string schema = std::string(kFixturesFolder) + "/sarif/sarif-schema-2.1.0.json";
  // The report is piped to Python on standard input and the schema path is passed as argv[1]. The
  // Draft 4 validator's messages are printed, and the script exits 1 if there are any. This needs
  // python3 with the jsonschema module.
  const BinaryResult validation = RunProgram(
      "/usr/bin/python3", result.output,
      {"-c",
       "import json, sys, jsonschema\n"
       "schema = json.load(open(sys.argv[1]))\n"
       "errors = [e.message for e in jsonschema.Draft4Validator(schema).iter_errors(json.load(sys.stdin))]\n"
       "print('\\n'.join(errors)); sys.exit(1 if errors else 0)\n",
       schema});
  EXPECT_EQ(validation.exit_code, 0) << validation.output << validation.errors;

  const Json log = Json::parse(result.output);
  const Json& run = log["runs"][0];
  EXPECT_EQ(log["version"], "2.1.0");
  // There is one result per warning, in the same order as the text output.
  ASSERT_EQ(run["results"].size(), 4u);
  const Json& image = run["results"][1];
  EXPECT_EQ(image["ruleId"], "missing-image");
  // ruleIndex must point into the driver's rules array at the rule whose id equals ruleId.
  EXPECT_EQ(run["tool"]["driver"]["rules"][image["ruleIndex"].get<int>()]["id"], "missing-image");
  const Json& location = image["locations"][0]["physicalLocation"];
  EXPECT_EQ(location["artifactLocation"]["uri"], "parts/row.xml");
  // Whole-object equality means the region carries only the start line and column.
  EXPECT_EQ(location["region"], (Json{{"startLine", 2}, {"startColumn", 10}}));
}

// A code a tool may meet has its line in the documentation, and the SARIF rules carry them all.
TEST(CheckCodes, EveryCodeIsDocumentedAndARule) {
  // A code counts as documented when the page has a table row starting with "| `id` | ".
  const std::string page = ReadFileBytes(std::string(kExamplesFolder) + "/../docs/diagnostics.md");
  // A log built from no findings still lists every rule.
  const Json rules = Json::parse(CheckSarif({}))["runs"][0]["tool"]["driver"]["rules"];
  ASSERT_EQ(rules.size(), platform::WarningCodes().size());
  for (const platform::WarningCodeInfo& info : platform::WarningCodes()) {
    const std::string id(info.id);
    EXPECT_NE(page.find("| `" + id + "` | "), std::string::npos) << id;
    // Rules are ordered by code value, so a code's numeric value is its rule index.
    EXPECT_EQ(rules[static_cast<size_t>(info.code)]["id"], id);
  }
}

TEST(CheckExamples, TheExamplesAreClean) {
  // A folder argument checks every layout in it; any warning would fail this test.
  const BinaryResult result = RunLayoutRender(std::nullopt, {"check", kExamplesFolder});
  EXPECT_EQ(result.exit_code, 0) << result.output << result.errors;
  EXPECT_EQ(result.output, "");
}

}  // namespace
