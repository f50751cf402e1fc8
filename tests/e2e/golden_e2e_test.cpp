// Batch pictures against goldens through the binary: approve, pass, fail with a diff picture,
// update only what changed, bad goldens, bounds, and the JUnit file read back by an XML parser.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/system/ui_string.h"
#include "skin/layout_xml.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Box(const char* colour, int width = 30) {
  return "<Window size=\"" + std::to_string(width) + ",20\"><Control bkcolor=\"" + colour + "\"/></Window>";
}

// Layout name (its stem) → the summary's comparison, or "error" for a picture not made.
std::map<std::string, nlohmann::json> Comparisons(const fs::path& out) {
  std::map<std::string, nlohmann::json> entries;
  for (const nlohmann::json& entry : nlohmann::json::parse(ReadFileBytes(out / "summary.json"))) {
    entries[fs::path(entry["layout"].get<std::string>()).stem()] = entry;
  }
  return entries;
}

class GoldenTest : public testing::Test {
 protected:
  GoldenTest() {
    layouts_.Write("blue.xml", Box("#FF2050C0"));
    layouts_.Write("red.xml", Box("#FFC02020"));
    layouts_.Write("<a&\"b>.xml", Box("#FF20A040"));
  }

  BinaryResult Batch(const std::string& out, std::vector<std::string> extra = {}) const {
    std::vector<std::string> arguments = {"batch", "--out=" + (work_.Path() / out).string(),
                                          "--golden=" + golden().string(), layouts_.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunLayoutRender(std::nullopt, arguments);
  }

  fs::path golden() const { return work_.Path() / "golden"; }

  TempFolder layouts_, work_;
};

TEST_F(GoldenTest, ApprovesComparesFailsWithADiffAndUpdatesOnlyWhatChanged) {
  EXPECT_EQ(Batch("first").exit_code, 2) << "a golden folder that does not exist is refused";
  const BinaryResult approve = Batch("first", {"--update"});
  EXPECT_EQ(approve.exit_code, 0) << approve.errors;
  for (const auto& [name, entry] : Comparisons(work_.Path() / "first")) {
    EXPECT_EQ(entry["comparison"], "new") << name;
    EXPECT_EQ(entry["updated"], true) << name;
  }
  EXPECT_EQ(ReadFileBytes(golden() / "blue.png"), ReadFileBytes(work_.Path() / "first" / "blue.png"));

  const BinaryResult same = Batch("second");
  EXPECT_EQ(same.exit_code, 0) << same.errors;
  for (const auto& [name, entry] : Comparisons(work_.Path() / "second")) EXPECT_EQ(entry["comparison"], "passed") << name;

  layouts_.Write("blue.xml", Box("#FF2060C0"));  // a colour edited slightly: past the threshold?
  layouts_.Write("red.xml", Box("#FFE0E020"));
  std::ofstream(golden() / "notes.txt") << "kept";
  const std::string green_golden = ReadFileBytes(golden() / "<a&\"b>.png");
  const std::string red_golden = ReadFileBytes(golden() / "red.png");
  const BinaryResult changed = Batch("third");
  EXPECT_EQ(changed.exit_code, 1);
  auto entries = Comparisons(work_.Path() / "third");
  EXPECT_EQ(entries["blue"]["comparison"], "passed") << "a small shift stays below the default threshold";
  EXPECT_EQ(entries["red"]["comparison"], "failed");
  EXPECT_EQ(entries["red"]["diff_pixels"], 600);
  EXPECT_EQ(entries["red"]["reason"], "600 of 600 pixels differ");
  EXPECT_TRUE(fs::exists(entries["red"]["diff"].get<std::string>()));
  EXPECT_EQ(ReadFileBytes(entries["red"]["expected"].get<std::string>()), red_golden) << "the golden as compared";
  EXPECT_FALSE(fs::exists(work_.Path() / "third" / "blue.diff.png"));
  EXPECT_NE(changed.errors.find("red.xml (default): failed against the golden: 600 of 600 pixels differ\n"),
            std::string::npos)
      << changed.errors;
  EXPECT_TRUE(fs::exists(work_.Path() / "third" / "report.html"));

  const BinaryResult update = Batch("fourth", {"--update"});
  EXPECT_EQ(update.exit_code, 0);
  EXPECT_EQ(ReadFileBytes(golden() / "red.png"), ReadFileBytes(work_.Path() / "fourth" / "red.png"));
  EXPECT_EQ(ReadFileBytes(golden() / "<a&\"b>.png"), green_golden);
  EXPECT_EQ(ReadFileBytes(golden() / "notes.txt"), "kept");
  EXPECT_EQ(update.errors, "layout-render batch: " + (layouts_.Path() / "red.xml").string() +
                               " (default): golden updated (failed)\n");
  EXPECT_EQ(Batch("fifth").exit_code, 0);
}

TEST_F(GoldenTest, BadGoldensFailTheirOwnCase) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  const std::string red = ReadFileBytes(golden() / "red.png");
  std::ofstream(golden() / "blue.png", std::ios::binary) << "not a picture";
  std::ofstream(golden() / "red.png", std::ios::binary) << red.substr(0, red.size() / 2);
  layouts_.Write("<a&\"b>.xml", Box("#FF20A040", 31));
  layouts_.Write("new.xml", Box("#FF000000"));
  EXPECT_EQ(Batch("second").exit_code, 1);
  auto entries = Comparisons(work_.Path() / "second");
  const std::string golden_text = golden().string();
  EXPECT_EQ(entries["blue"]["reason"], "the golden " + golden_text + "/blue.png is not a whole PNG picture");
  EXPECT_EQ(entries["red"]["reason"], "the golden " + golden_text + "/red.png is not a whole PNG picture");
  EXPECT_EQ(entries["<a&\"b>"]["reason"], "the size differs: golden 30 × 20, picture 31 × 20");
  EXPECT_EQ(entries["new"]["comparison"], "new");
  for (const auto& [name, entry] : entries) EXPECT_EQ(entry["outcome"], "rendered") << name;
}

TEST_F(GoldenTest, DifferingPixelsWithinTheBoundsPass) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  layouts_.Write("blue.xml",
                 "<Window size=\"30,20\"><VerticalLayout bkcolor=\"#FF2050C0\"><Control float=\"true\" pos=\"3,3,5,4\" "
                 "bkcolor=\"#FFFFFFFF\"/></VerticalLayout></Window>");  // two pixels turned white
  const struct {
    std::vector<std::string> bounds;
    const char* comparison;
  } cases[] = {{{}, "failed"},
               {{"--max-diff-pixels=1"}, "failed"},
               {{"--max-diff-pixels=2"}, "passed"},
               {{"--max-diff-ratio=0.002"}, "failed"},
               {{"--max-diff-ratio=0.004"}, "passed"},
               {{"--threshold=1"}, "passed"}};
  for (const auto& c : cases) {
    const std::string label = c.bounds.empty() ? "none" : c.bounds[0];
    Batch("run", c.bounds);
    EXPECT_EQ(Comparisons(work_.Path() / "run")["blue"]["comparison"], c.comparison) << label;
  }
}

TEST_F(GoldenTest, JunitCountsFailuresAndEscapesNames) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  layouts_.Write("red.xml", Box("#FF000000"));
  Batch("second");
  CLayoutXml junit;
  ASSERT_TRUE(junit.Load(platform::Utf8ToUi(ReadFileBytes(work_.Path() / "second" / "junit.xml"))));
  const CLayoutXmlNode suites = junit.GetRoot();
  EXPECT_EQ(suites.GetName(), u"testsuites");
  const CLayoutXmlNode suite = suites.GetChild();
  EXPECT_EQ(suite.GetAttributeValue(u"tests"), u"3");
  EXPECT_EQ(suite.GetAttributeValue(u"failures"), u"1");
  std::map<std::u16string, bool> failed;
  for (CLayoutXmlNode test = suite.GetChild(); test.IsValid(); test = test.GetSibling()) {
    failed[std::u16string(test.GetAttributeValue(u"name"))] = test.GetChild().IsValid();
  }
  EXPECT_EQ(failed, (std::map<std::u16string, bool>{{u"<a&\"b>.png", false}, {u"blue.png", false}, {u"red.png", true}}));
  // In the page, the name is data for the script, never markup.
  const std::string page = ReadFileBytes(work_.Path() / "second" / "report.html");
  EXPECT_EQ(page.find("<a&"), std::string::npos);
  EXPECT_NE(page.find(R"(\u003ca&\"b>.png)"), std::string::npos);
}

}  // namespace
