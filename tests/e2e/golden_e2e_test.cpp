// Batch pictures against goldens through the binary: approve, pass, fail with a diff picture,
// update only what changed, bad goldens, bounds, warnings, and JUnit as a consumer reads it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/pixel_compare.h"
#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Builds a window `width` pixels wide and 20 high, filled by one control of `colour`; at the
// default width that is 30 × 20 = 600 pixels, the count the reasons below quote.
std::string Box(const char* colour, int width = 30) {
  return "<Window size=\"" + std::to_string(width) + ",20\"><Control bkcolor=\"" + colour + "\"/></Window>";
}

// Layout name (its stem) → the summary's comparison, or "error" for a picture not made.
std::map<std::string, nlohmann::json> Comparisons(const fs::path& out) {
  // Keyed by the layout's stem, so "blue.xml" is found as "blue"; two layouts with the same stem
  // in different folders would share one key, and the later entry wins.
  std::map<std::string, nlohmann::json> entries;
  // summary.json is a JSON array with one object per layout, each naming its layout file under
  // "layout".
  for (const nlohmann::json& entry : nlohmann::json::parse(ReadFileBytes(out / "summary.json"))) {
    entries[fs::path(entry["layout"].get<std::string>()).stem()] = entry;
  }
  return entries;
}

// The layouts live in their own folder and the goldens under work_, so a batch over the layouts
// folder never sees goldens or outputs; the third layout's name holds the characters that need
// escaping in HTML, XML and JSON.
class GoldenTest : public testing::Test {
 protected:
  GoldenTest() {
    layouts_.Write("blue.xml", Box("#FF2050C0"));
    layouts_.Write("red.xml", Box("#FFC02020"));
    layouts_.Write("<a&\"b>.xml", Box("#FF20A040"));
  }

  // Every run covers the whole layouts folder; `extra` goes after the folder argument, and a
  // repeated `out` name writes into the same folder again.
  BinaryResult Batch(const std::string& out, std::vector<std::string> extra = {}) const {
    std::vector<std::string> arguments = {"batch", "--out=" + (work_.Path() / out).string(),
                                          "--golden=" + golden().string(), layouts_.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunLayoutRender(std::nullopt, arguments);
  }

  // The fixture never creates this folder; only a run with --update makes it.
  fs::path golden() const { return work_.Path() / "golden"; }

  TempFolder layouts_, work_;
};

TEST_F(GoldenTest, ApprovesComparesFailsWithADiffAndUpdatesOnlyWhatChanged) {
  // Exit code 2 marks a refused run, as opposed to 1 for a run whose pictures fail.
  EXPECT_EQ(Batch("first").exit_code, 2) << "a golden folder that does not exist is refused";
  // With no goldens yet, every picture is "new", and --update writes all of them.
  const BinaryResult approve = Batch("first", {"--update"});
  EXPECT_EQ(approve.exit_code, 0) << approve.errors;
  for (const auto& [name, entry] : Comparisons(work_.Path() / "first")) {
    EXPECT_EQ(entry["comparison"], "new") << name;
    EXPECT_EQ(entry["updated"], true) << name;
  }
  // Approval copies the rendered picture into the golden folder byte for byte.
  EXPECT_EQ(ReadFileBytes(golden() / "blue.png"), ReadFileBytes(work_.Path() / "first" / "blue.png"));

  const BinaryResult same = Batch("second");
  EXPECT_EQ(same.exit_code, 0) << same.errors;
  for (const auto& [name, entry] : Comparisons(work_.Path() / "second")) EXPECT_EQ(entry["comparison"], "passed") << name;

  // Blue's green channel moves by 0x10, which the default threshold absorbs; red becomes yellow,
  // so every one of its 600 pixels differs. notes.txt is a file in the golden folder that no
  // layout makes.
  layouts_.Write("blue.xml", Box("#FF2060C0"));  // a colour edited slightly: past the threshold?
  layouts_.Write("red.xml", Box("#FFE0E020"));
  std::ofstream(golden() / "notes.txt") << "kept";
  // Both goldens are read before the failing run, so the later checks can prove which ones an
  // update rewrites.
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
  // The file named under "expected" holds the golden exactly as it was before this run.
  EXPECT_EQ(ReadFileBytes(entries["red"]["expected"].get<std::string>()), red_golden) << "the golden as compared";
  // A passing picture gets no diff picture.
  EXPECT_FALSE(fs::exists(work_.Path() / "third" / "blue.diff.png"));
  EXPECT_NE(changed.errors.find("red.xml (default): failed against the golden: 600 of 600 pixels differ\n"),
            std::string::npos)
      << changed.errors;
  EXPECT_TRUE(fs::exists(work_.Path() / "third" / "report.html"));

  // A plain --update rewrites only the failed golden: green's bytes stay the same, and the stray
  // notes.txt is left alone.
  const BinaryResult update = Batch("fourth", {"--update"});
  EXPECT_EQ(update.exit_code, 0);
  EXPECT_EQ(ReadFileBytes(golden() / "red.png"), ReadFileBytes(work_.Path() / "fourth" / "red.png"));
  EXPECT_EQ(ReadFileBytes(golden() / "<a&\"b>.png"), green_golden);
  EXPECT_EQ(ReadFileBytes(golden() / "notes.txt"), "kept");
  // After the update, red counts as passed in the summary line, and only red gets a "golden
  // updated" line, which names its earlier result.
  EXPECT_EQ(update.errors, "layout-render batch: " + (layouts_.Path() / "red.xml").string() +
                               " (default): golden updated (failed)\nlayout-render batch: 3 passed, 0 failed, 0 new; report: " +
                               (work_.Path() / "fourth" / "report.html").string() + "\n");
  // The freshly written goldens now match.
  EXPECT_EQ(Batch("fifth").exit_code, 0);
}

// Each broken golden fails only its own layout: the run exits 1, yet every entry still has the
// outcome "rendered" and a reason of its own.
TEST_F(GoldenTest, BadGoldensFailTheirOwnCase) {
  // These five layouts exist only to get goldens, which are then swapped for things that are not
  // pictures.
  for (const char* name : {"folder", "fifo", "loop", "device", "lfs"}) layouts_.Write(name + std::string(".xml"), Box("#FF000000"));
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  // What a golden may be instead of a picture; none of it is waited on or read past a bound.
  for (const char* name : {"folder", "fifo", "loop", "device", "lfs"}) fs::remove(golden() / (name + std::string(".png")));
  fs::create_directory(golden() / "folder.png");
  ASSERT_EQ(::mkfifo((golden() / "fifo.png").c_str(), 0600), 0);
  // A link that points to itself, so opening it fails with a loop error rather than reaching a
  // file.
  fs::create_symlink("loop.png", golden() / "loop.png");
  // A device that yields zero bytes without end, so reading it has to stop at a bound.
  fs::create_symlink("/dev/zero", golden() / "device.png");
  // A text pointer of the kind Git LFS leaves in place of a picture that has not been fetched; its
  // reason gets its own hint.
  std::ofstream(golden() / "lfs.png") << "version https://git-lfs.github.com/spec/v1\noid sha256:4d7a\nsize 1234\n";
  const std::string red = ReadFileBytes(golden() / "red.png");
  std::ofstream(golden() / "blue.png", std::ios::binary) << "not a picture";
  // Keeping only the first half of a valid PNG gives a picture cut short, and that is reported the
  // same way as garbage bytes.
  std::ofstream(golden() / "red.png", std::ios::binary) << red.substr(0, red.size() / 2);
  // The widened layout keeps its colour, so across the 30 × 20 = 600 pixels both pictures cover,
  // none differ; the size change alone makes it fail.
  layouts_.Write("<a&\"b>.xml", Box("#FF20A040", 31));
  layouts_.Write("new.xml", Box("#FF000000"));
  EXPECT_EQ(Batch("second").exit_code, 1);
  auto entries = Comparisons(work_.Path() / "second");
  const std::string golden_text = golden().string();
  EXPECT_EQ(entries["blue"]["reason"], "the golden " + golden_text + "/blue.png is not a whole PNG picture");
  EXPECT_EQ(entries["red"]["reason"], "the golden " + golden_text + "/red.png is not a whole PNG picture");
  for (const char* name : {"folder", "fifo", "loop", "device"}) {
    EXPECT_EQ(entries[name]["reason"], "the golden " + golden_text + "/" + name + ".png is not a whole PNG picture");
  }
  EXPECT_EQ(entries["lfs"]["reason"], "the golden " + golden_text +
                                          "/lfs.png is not a whole PNG picture (it is a Git LFS pointer: fetch the "
                                          "pictures, for example with \"git lfs pull\")");
  EXPECT_EQ(entries["<a&\"b>"]["reason"],
            "the size differs: golden 30 × 20, picture 31 × 20; 0 of 600 pixels of the common area differ");
  EXPECT_EQ(entries["<a&\"b>"]["comparison"], "failed");
  // For a golden that cannot be read, and for a layout with no golden, "diff_pixels" is absent or
  // null: no pixels were counted.
  EXPECT_TRUE(entries["blue"]["diff_pixels"].is_null()) << "nothing counted";
  EXPECT_TRUE(entries["new"]["diff_pixels"].is_null());
  EXPECT_EQ(entries["new"]["comparison"], "new");
  for (const auto& [name, entry] : entries) EXPECT_EQ(entry["outcome"], "rendered") << name;
}

TEST_F(GoldenTest, UpdateModesAndGoldensNoLayoutMakes) {
  // On the first run every golden is missing, so "missing" writes all of them.
  ASSERT_EQ(Batch("first", {"--update=missing"}).exit_code, 0);
  const std::string blue = ReadFileBytes(golden() / "blue.png"), red = ReadFileBytes(golden() / "red.png");
  layouts_.Write("blue.xml", Box("#FF2060C0"));  // passes within the threshold, though its bytes differ
  layouts_.Write("red.xml", Box("#FF000000"));
  layouts_.Write("new.xml", Box("#FF000000"));
  // "missing" writes new.png but leaves the failed red.png as it was, so the run still exits 1.
  EXPECT_EQ(Batch("second", {"--update=missing"}).exit_code, 1) << "the failure is not approved";
  EXPECT_EQ(ReadFileBytes(golden() / "red.png"), red);
  EXPECT_TRUE(fs::exists(golden() / "new.png"));
  // A plain --update approves the failure, but it keeps blue's golden, which passes even though
  // its bytes differ.
  EXPECT_EQ(Batch("third", {"--update"}).exit_code, 0);
  EXPECT_NE(ReadFileBytes(golden() / "red.png"), red);
  EXPECT_EQ(ReadFileBytes(golden() / "blue.png"), blue) << "what passes stays";
  // "all" rewrites even the passing golden with this run's bytes.
  EXPECT_EQ(Batch("fourth", {"--update=all"}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(golden() / "blue.png"), ReadFileBytes(work_.Path() / "fourth" / "blue.png"));
  // An update mode the binary does not know is refused with exit code 2.
  EXPECT_EQ(Batch("fifth", {"--update=some"}).exit_code, 2);

  // Once red.xml is gone, red.png is a golden that no layout makes: it is listed, but by itself it
  // does not fail the run.
  fs::remove(layouts_.Path() / "red.xml");
  const BinaryResult listed = Batch("sixth");
  EXPECT_EQ(listed.exit_code, 0) << listed.errors;
  const std::string red_golden = (golden() / "red.png").string();
  EXPECT_NE(listed.errors.find("obsolete golden " + red_golden + ": no layout makes it\n"), std::string::npos) << listed.errors;
  EXPECT_NE(listed.errors.find("0 new, 1 obsolete goldens; report: "), std::string::npos) << listed.errors;
  // The report carries the obsolete list as JSON data inside the page.
  EXPECT_NE(ReadFileBytes(work_.Path() / "sixth" / "report.html").find("\"obsolete\":[\"" + red_golden + "\"]"),
            std::string::npos);
  // --prune over a single layout file is refused, since the other goldens might belong to layouts
  // not named.
  const BinaryResult part = RunLayoutRender(std::nullopt, {"batch", "--out=" + (work_.Path() / "part").string(),
                                                           "--golden=" + golden().string(), "--prune",
                                                           (layouts_.Path() / "blue.xml").string()});
  EXPECT_EQ(part.exit_code, 2) << "a part of the layouts cannot tell which goldens are obsolete";
  EXPECT_TRUE(fs::exists(red_golden));
  // Over the whole folder, --prune deletes the obsolete golden and keeps the ones layouts still
  // make.
  EXPECT_EQ(Batch("seventh", {"--prune"}).exit_code, 0);
  EXPECT_FALSE(fs::exists(red_golden));
  EXPECT_TRUE(fs::exists(golden() / "blue.png"));
}

// A picture that changed size still shows what else changed, over the area both cover, and
// the golden it was compared with.
TEST_F(GoldenTest, ASizeChangeIsComparedOverTheCommonArea) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  const std::string golden_bytes = ReadFileBytes(golden() / "blue.png");
  layouts_.Write("blue.xml",
                 "<Window size=\"34,20\"><VerticalLayout bkcolor=\"#FF2050C0\"><Control float=\"true\" pos=\"3,3,5,4\" "
                 "bkcolor=\"#FFFFFFFF\"/></VerticalLayout></Window>");  // 4 pixels wider, two pixels white
  EXPECT_EQ(Batch("second").exit_code, 1);
  nlohmann::json blue = Comparisons(work_.Path() / "second")["blue"];
  EXPECT_EQ(blue["reason"], "the size differs: golden 30 × 20, picture 34 × 20; 2 of 600 pixels of the common area differ");
  EXPECT_EQ(blue["diff_pixels"], 2);
  EXPECT_EQ(ReadFileBytes(blue["expected"].get<std::string>()), golden_bytes);
  // The diff picture covers only the common area: the golden's 30 × 20, not the new 34 × 20.
  const std::optional<RgbaImage> diff = DecodePngPicture(ReadFileBytes(blue["diff"].get<std::string>()));
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->width, 30);
  EXPECT_EQ(diff->height, 20);
}

// Warnings fail a picture past --max-warnings, show wherever its outcome is told, and keep a
// broken render from being approved.
TEST_F(GoldenTest, TooManyWarningsFailAndAreNeverApproved) {
  // Each misspelled element gives one warning, two in all.
  layouts_.Write("warned.xml",
                 "<Window size=\"30,20\"><VerticalLayout bkcolor=\"#FF2050C0\"><Buton/><Labl/></VerticalLayout></Window>");
  // With more warnings than allowed, this picture's golden is not written, while the other
  // layouts' goldens are.
  const BinaryResult refused = Batch("first", {"--update", "--max-warnings=1"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_FALSE(fs::exists(golden() / "warned.png")) << "not approved";
  EXPECT_TRUE(fs::exists(golden() / "blue.png")) << "the others are";
  EXPECT_NE(refused.errors.find("warned.xml (default): new against the golden: no golden picture; more warnings than "
                                "--max-warnings=1 allows, so the golden was not updated (2 warnings)\n"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(Comparisons(work_.Path() / "first")["warned"]["too_many_warnings"], true);

  // Within the limit, this --update approves warned.png, so the next run compares it against a
  // matching golden.
  const BinaryResult within = Batch("second", {"--update", "--max-warnings=2"});
  EXPECT_EQ(within.exit_code, 0) << within.errors;
  // The picture now matches its golden, yet two warnings over a limit of 0 still fail it.
  const BinaryResult over = Batch("third", {"--max-warnings=0"});
  EXPECT_EQ(over.exit_code, 1);
  EXPECT_NE(over.errors.find("warned.xml (default): more warnings than --max-warnings=0 allows (2 warnings)\n"),
            std::string::npos)
      << over.errors;
  // The warnings' text, as the single render tells them, in the report and in JUnit.
  const std::string page = ReadFileBytes(work_.Path() / "third" / "report.html");
  const std::string junit = ReadFileBytes(work_.Path() / "third" / "junit.xml");
  for (const std::string* file : {&page, &junit}) {
    // The warning text names the unknown element as the class it was looked up under.
    EXPECT_NE(file->find("CButonUI"), std::string::npos) << *file;
  }
  EXPECT_NE(junit.find("<system-out>"), std::string::npos);
}

TEST_F(GoldenTest, DifferingPixelsWithinTheBoundsPass) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  // Two pixels (pos 3,3,5,4 gives 2 × 1) out of 600 turn white.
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
  // Two pixels are 2/600 ≈ 0.0033 of the picture: a ratio bound of 0.002 fails and 0.004 passes; a
  // pixel bound of 2 passes, so a count equal to the bound is allowed. A threshold of 1 lets even
  // white on blue count as the same.
  for (const auto& c : cases) {
    const std::string label = c.bounds.empty() ? "none" : c.bounds[0];
    // Every case writes into the same "run" folder and ignores the exit code, so each check reads
    // the summary of its own run.
    Batch("run", c.bounds);
    EXPECT_EQ(Comparisons(work_.Path() / "run")["blue"]["comparison"], c.comparison) << label;
  }
}

// JUnit as CI systems read it: render errors apart from failures, the pictures attached,
// and a command that makes the failed picture again.
TEST_F(GoldenTest, JunitTellsErrorsFromFailuresAndReproducesACase) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  // Red turns black and fails, new.xml has no golden, and broken.xml is malformed XML, so it
  // becomes a render error rather than a failure.
  layouts_.Write("red.xml", Box("#FF000000"));
  layouts_.Write("new.xml", Box("#FF000000"));
  layouts_.Write("broken.xml", "<Window><A></B></Window>");
  // With one shard of one, the suite keeps the plain name, unlike the shard in the last test.
  Batch("second", {"--shard=1/1"});
  const fs::path junit_path = work_.Path() / "second" / "junit.xml";
  // In the page, the name is data for the script, never markup.
  const std::string page = ReadFileBytes(work_.Path() / "second" / "report.html");
  EXPECT_EQ(page.find("<a&"), std::string::npos);
  EXPECT_NE(page.find(R"(\u003ca&\"b>.png)"), std::string::npos);

  // Read by a JUnit consumer of its own: Debian's python3-junitparser.
  const char* script = R"PY(
import sys
from junitparser import JUnitXml
for suite in JUnitXml.fromfile(sys.argv[1]):
    print("suite", suite.name, suite.tests, suite.failures, suite.errors)
    for case in suite:
        kinds = ",".join(type(r).__name__ + ":" + (r.type or "") for r in case.result) or "passed"
        attached = sum(line.startswith("[[ATTACHMENT|") for line in (case.system_out or "").splitlines())
        print("case", case.name, kinds, attached)
)PY";
  // The script prints each suite's counts of tests, failures and errors, and for each case its
  // result types and how many [[ATTACHMENT| lines it has.
  const BinaryResult parsed = RunProgram("/usr/bin/python3", std::nullopt, {"-c", script, junit_path.string()});
  ASSERT_EQ(parsed.exit_code, 0) << parsed.errors << " (scripts/bootstrap installs python3-junitparser)";
  // Five cases: two failures (red failed, new with no golden), one error (broken), and blue
  // passing within the threshold; red carries three attachments and new one.
  EXPECT_EQ(parsed.output,
            "suite layout-render batch 5 2 1\n"
            "case <a&\"b>.png passed 0\n"
            "case blue.png passed 0\n"
            "case broken.png Error:error 0\n"
            "case new.png Failure:new 1\n"
            "case red.png Failure:failed 3\n");

  // The reproducing command makes the same picture alone.
  const std::string system_out = ReadFileBytes(junit_path);
  // Searching from red.png's case finds that case's command, not an earlier case's; 25 is the
  // length of the prefix "reproduce: layout-render ".
  const size_t start = system_out.find("reproduce: layout-render ", system_out.find("name=\"red.png\""));
  ASSERT_NE(start, std::string::npos) << system_out;
  const size_t end = system_out.find('\n', start);
  std::string command = system_out.substr(start + 25, end - start - 25);
  // "&amp;" is turned back last, so that text such as "&amp;lt;" becomes "&lt;" and not "<".
  for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"&apos;", "'"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (size_t at; (at = command.find(escaped)) != std::string::npos;) command.replace(at, escaped.size(), plain);
  }
  const fs::path red = work_.Path() / "second" / "red.png";
  const std::string batch_picture = ReadFileBytes(red);
  // Deleting the batch's picture first proves that the command alone writes it again.
  fs::remove(red);
  // The command is shell text with its own quoting, so it runs through /bin/sh behind the binary's
  // path.
  const BinaryResult again = RunProgram("/bin/sh", std::nullopt, {"-c", std::string(kLayoutRenderBinary) + " " + command});
  EXPECT_EQ(again.exit_code, 0) << command << "\n" << again.errors;
  EXPECT_EQ(ReadFileBytes(red), batch_picture) << command;
}

TEST_F(GoldenTest, EachShardsSuiteHasItsOwnName) {
  ASSERT_EQ(Batch("first", {"--update"}).exit_code, 0);
  // The exit code is not checked here; only the suite name that the shard puts in junit.xml is.
  Batch("second", {"--shard=2/3"});
  EXPECT_NE(ReadFileBytes(work_.Path() / "second" / "junit.xml").find("<testsuite name=\"layout-render batch (shard 2 of 3)\""),
            std::string::npos);
}

}  // namespace
