// "layout-render batch" through the binary: pictures identical to single renders, faults that
// fail one picture alone, the summary, refusals and the progress line.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>

#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Parses summary.json from the batch's out folder; the tests read it as an array with one object
// per variant, carrying layout, state, dpi, outcome, reason and file paths.
nlohmann::json Summary(const fs::path& out) { return nlohmann::json::parse(ReadFileBytes(out / "summary.json")); }

// Replaces every occurrence of from, resuming just past the inserted text so a to that contains
// from is not rescanned: Replaced("a-a", "a", "ab") gives "ab-ab". Callers here always pass a
// non-empty from.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// Runs one batch over the examples folder and the reference scene with two button states and two
// DPIs. It then re-renders every variant alone and requires the same bytes for picture, tree and
// warnings. The clock variable is set for the whole test, so batch and single runs both inherit
// it.
TEST(BatchE2E, PicturesTreesAndWarningsAreTheSingleRendersBytes) {
  const ScopedEnv clock("SOURCE_DATE_EPOCH", "1700000000");
  const TempFolder out;
  const std::string examples = kExamplesFolder;
  const BinaryResult batch =
      RunLayoutRender(std::nullopt, {"batch", "--out=" + out.Path().string(), "--button_state=hover,select",
                                     "--dpi=96,144", "--language=ja", "--tree", "--warnings", "--jobs=2", examples,
                                     examples + "/../bench/layouts/reference_scene.xml"});
  ASSERT_EQ(batch.exit_code, 0) << batch.errors;
  // A layout that another layout pulls in is skipped, and that notice must be the first line of
  // standard error.
  EXPECT_TRUE(batch.errors.starts_with("layout-render batch: skipped " + examples +
                                       "/parts/details.xml: a part that another layout pulls in\n"))
      << batch.errors;
  const nlohmann::json summary = Summary(out.Path());
  size_t layouts = 0;  // the reference scene, and every example below the folder but the part
  // Every .xml under the folder is counted, the part included; the part is not rendered but the
  // reference scene outside the folder is, so the count still comes out one per rendered layout.
  for (const auto& entry : fs::recursive_directory_iterator(examples)) layouts += entry.path().extension() == ".xml";
  // Four variants per layout: hover and select, each at 96 and at 144 DPI.
  ASSERT_EQ(summary.size(), layouts * 4u);
  size_t warned = 0;
  for (const nlohmann::json& entry : summary) {
    const std::string layout = entry["layout"];
    SCOPED_TRACE(layout + " " + entry["state"].get<std::string>() + " " + std::to_string(entry["dpi"].get<int>()));
    ASSERT_EQ(entry["outcome"], "rendered");
    EXPECT_TRUE(entry["reason"].is_null());
    EXPECT_EQ(entry["language"], "ja");
    EXPECT_GT(entry["ms"].get<double>(), 0.0);
    // Counts entries that had warnings, so the last check can show the compared warning files are
    // not all empty.
    warned += entry["warnings"].get<size_t>() > 0;
    const TempFolder single_out;
    const fs::path picture = single_out.Path() / "single.png", tree = single_out.Path() / "single.json";
    // The single run reads the layout from standard input, so the skin path is given as the
    // layout's own folder with a trailing slash, and every other switch matches the entry's
    // variant.
    const BinaryResult single = RunLayoutRender(
        ReadFileBytes(layout), {"--skin_path=" + fs::path(layout).parent_path().string() + "/",
                           "--button_state=" + entry["state"].get<std::string>(),
                           "--dpi=" + std::to_string(entry["dpi"].get<int>()), "--language=ja", "--warnings",
                           "--output=" + picture.string(), "--tree=" + tree.string()});
    ASSERT_EQ(single.exit_code, 0);
    EXPECT_EQ(ReadFileBytes(entry["output"].get<std::string>()), ReadFileBytes(picture));
    // The single render reads standard input ("-"); the batch names the layout by its path.
    EXPECT_EQ(ReadFileBytes(entry["tree"].get<std::string>()),
              Replaced(ReadFileBytes(tree), "\"file\": \"-\"", "\"file\": \"" + layout + "\""));
    // Single-run warning lines begin with "-:". A newline is put in front so the first line also
    // matches "\n-:", and substr(1) drops it again: "-:3: x\n" becomes "L:3: x\n" for layout L.
    EXPECT_EQ(ReadFileBytes(entry["warnings_file"].get<std::string>()),
              Replaced("\n" + single.errors, "\n-:", "\n" + layout + ":").substr(1));
  }
  EXPECT_GT(warned, 0u) << "the warnings compared are real ones";
}

TEST(BatchE2E, AFaultFailsItsOwnPictureAndTheOthersLand) {
  // Turns on the binary's test faults, which the test:crash and test:hang comments in the layouts
  // below call for.
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  const TempFolder layouts, out;
  layouts.Write("ok.xml", "<Window size=\"40,30\"><Control bkcolor=\"#FF336699\"/></Window>");
  layouts.Write("crash.xml", "<Window size=\"40,30\"><!--test:crash--><Control/></Window>");
  layouts.Write("hang.xml", "<Window size=\"40,30\"><!--test:hang--><Control/></Window>");
  layouts.Write("empty.xml", "");
  layouts.Write("malformed.xml", "<Window><A></B></Window>");
  // Each render gets a one-second time limit and a 256 MiB memory limit; missing.xml is named but
  // never written.
  std::vector<std::string> arguments = {"batch", "--out=" + out.Path().string(), "--timeout=1", "--memory=256",
                                        layouts.Path().string(), (layouts.Path() / "missing.xml").string()};
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer's build sets no memory limit
  // Written after the argument list is built, yet still rendered, because the batch is given the
  // folder rather than file names.
  layouts.Write("huge.xml", "<Window size=\"16384,16384\"><Control bkcolor=\"#FF336699\"/></Window>");
#endif
  const BinaryResult batch = RunLayoutRender(std::nullopt, arguments);
  // Exit code 1 means the batch ran but some picture failed, unlike the 2 of the refused runs in
  // the next test.
  EXPECT_EQ(batch.exit_code, 1);

  std::map<std::string, std::string> reasons;
  for (const nlohmann::json& entry : Summary(out.Path())) {
    const std::string name = fs::path(entry["layout"].get<std::string>()).stem();
    // Keyed by file stem, so missing.xml becomes missing; successful entries record rendered in
    // place of a reason.
    reasons[name] = entry["outcome"] == "rendered" ? "rendered" : entry["reason"].get<std::string>();
  }
  EXPECT_EQ(reasons["ok"], "rendered");
  EXPECT_TRUE(reasons["crash"].starts_with("the render crashed (signal 6")) << reasons["crash"];
  EXPECT_EQ(reasons["hang"], "time limit of 1 s reached");
  EXPECT_EQ(reasons["empty"], "UI XML data is empty!");
  EXPECT_EQ(reasons["malformed"], "UI XML Data parse error");
  EXPECT_TRUE(reasons["missing"].starts_with("cannot read ")) << reasons["missing"];
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(reasons["huge"], "not enough memory for the picture (memory limit 256 MiB reached)");
#endif
  // One line on standard error per failure, naming the layout and the variant, in the jobs'
  // order (the hang ends last), and the closing line.
  std::vector<std::string> lines;
  std::istringstream stream(batch.errors);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  // Every layout but ok fails with one line, and the closing line is added, so the line count
  // equals the layout count: with huge.xml, 6 failures and 1 summary make 7.
  ASSERT_EQ(lines.size(), reasons.size()) << batch.errors;
  EXPECT_EQ(lines.back(), "layout-render batch: 1 passed, " + std::to_string(reasons.size() - 1) + " failed, 0 new");
  std::vector<std::string> named;
  // Cuts each failure line at " (default)", the variant name, leaving the layout path for the
  // order check.
  for (size_t i = 0; i + 1 < lines.size(); ++i) named.push_back(lines[i].substr(0, lines[i].find(" (default)")));
  EXPECT_TRUE(std::is_sorted(named.begin(), named.end())) << batch.errors;
  EXPECT_NE(batch.errors.find("hang.xml (default): time limit of 1 s reached\n"), std::string::npos) << batch.errors;
  // The picture made is there, and nothing of the failed ones, not even a temporary file.
  std::vector<std::string> files;
  // The out folder's contents by file name, sorted for comparison.
  for (const auto& entry : fs::directory_iterator(out.Path())) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"ok.png", "summary.json"}));
}

// Every refused command must exit 2 with exactly one line on standard error and leave no a.png;
// this is checked case by case.
TEST(BatchE2E, RefusesBadSwitchesAndUnwritableOutputBeforeAnyRender) {
  const TempFolder folder;
  const std::string layout = folder.Write("a.xml", "<Window size=\"10,10\"/>").string();
  const std::string out = "--out=" + (folder.Path() / "out").string();
  fs::create_directory(folder.Path() / "locked");
  // Read and search only for the owner, so the binary cannot create out inside it unless it runs
  // as root.
  fs::permissions(folder.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"batch", layout}, "--out=DIR is needed: the folder the pictures are written to"},
      {{"batch", out}, "no layout given (files, folders or --list=FILE)"},
      {{"batch", out, "--shard=3/2", layout}, "--shard takes K/N with 1 <= K <= N"},
      {{"batch", out, "--button_state=hover,hovered", layout},
       "unknown button state \"hovered\" (normal, hover, push, disable or select)"},
      {{"batch", out, "--dpi=96,300", layout}, "DPI \"300\" is not a whole number from 96 to 192"},
      {{"batch", out, "--language=../x", layout}, "language \"../x\" is not a code of letters, digits, '_' and '-'"},
      {{"batch", out, "--jobs=0", layout}, "--jobs takes a number from 1 to 256"},
      {{"batch", out, layout, layout}, "two renders would write "},
      {{"batch", out, "--golden=" + (folder.Path() / "out" / ".").string(), "--update", layout},
       "--out and --golden must be separate folders"},
  };
  // The duplicate-layout case matches only the start of its message, and the golden path ending in
  // a dot names the out folder itself.
  for (const auto& c : cases) {
    const BinaryResult result = RunLayoutRender(std::nullopt, c.arguments);
    EXPECT_EQ(result.exit_code, 2) << result.errors;
    EXPECT_TRUE(result.errors.starts_with(std::string("layout-render batch: ") + c.message)) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_FALSE(fs::exists(folder.Path() / "out" / "a.png"));
  }
  if (::geteuid() != 0) {  // root writes anywhere
    const BinaryResult locked =
        RunLayoutRender(std::nullopt, {"batch", "--out=" + (folder.Path() / "locked" / "out").string(), layout});
    EXPECT_EQ(locked.exit_code, 2);
    EXPECT_TRUE(locked.errors.starts_with("layout-render batch: cannot write to the folder ")) << locked.errors;
  }
}

// A stop signal ends the renders running and starts no more; the batch still writes what it
// did, the rest marked as not done, and exits as a shell expects of a command so ended.
TEST(BatchE2E, AStopSignalEndsTheRendersAndWritesWhatWasDone) {
  // With one job the test expects a to finish and b to hang within its 60 s limit when the signal
  // arrives, so c never starts. Each signal gets its own out folder and its exit code, 128 plus
  // the signal number (130 for SIGINT, 143 for SIGTERM).
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  const TempFolder layouts, work;
  layouts.Write("a.xml", "<Window size=\"10,10\"/>");
  layouts.Write("b.xml", "<Window size=\"10,10\"><!--test:hang--><Control/></Window>");
  layouts.Write("c.xml", "<Window size=\"10,10\"/>");
  for (const auto& [signal, status, name] : {std::tuple{SIGINT, 130, "SIGINT"}, std::tuple{SIGTERM, 143, "SIGTERM"}}) {
    SCOPED_TRACE(name);
    const fs::path out = work.Path() / name;
    // Stale reports are planted so the test can see the run remove them as soon as it starts.
    for (const char* stale : {"summary.json", "report.html", "junit.xml"}) work.Write(std::string(name) + "/" + stale, "stale");
    const std::string errors = (work.Path() / (std::string(name) + ".errors")).string();
    // The child sends its standard error to a file and becomes the binary; _exit(127) runs only if
    // execl fails.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::freopen(errors.c_str(), "w", stderr);
      ::execl(kLayoutRenderBinary, kLayoutRenderBinary, "batch", ("--out=" + out.string()).c_str(),
              ("--golden=" + out.string() + "-golden").c_str(), "--update", "--jobs=1", "--timeout=60",
              layouts.Path().c_str(), nullptr);
      ::_exit(127);
    }
    // a is approved (its golden written) and reported; b hangs.
    for (int waited = 0; !fs::exists(out.string() + "-golden/a.png") && waited < 3000; ++waited) ::usleep(10000);
    ::usleep(300000);
    // The loops above wait up to 3000 × 10 ms = 30 s for a's golden picture, then 0.3 s more, so b
    // is rendering when the signal is sent.
    EXPECT_FALSE(fs::exists(out / "summary.json")) << "an earlier run's summary is gone once the run starts";
    EXPECT_FALSE(fs::exists(out / "junit.xml"));
    ::kill(pid, signal);
    int wait_status = 0;
    ::waitpid(pid, &wait_status, 0);
    // A normal exit, not death by the signal: the binary catches the signal and ends on its own
    // with the shell's code.
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), status);

    std::map<std::string, std::string> outcomes;
    for (const nlohmann::json& entry : Summary(out)) outcomes[fs::path(entry["layout"].get<std::string>()).stem()] = entry["outcome"];
    EXPECT_EQ(outcomes, (std::map<std::string, std::string>{{"a", "rendered"}, {"b", "interrupted"}, {"c", "interrupted"}}));
    // The two variants not done count as skipped in the JUnit report.
    EXPECT_NE(ReadFileBytes(out / "junit.xml").find("skipped=\"2\""), std::string::npos);
    EXPECT_NE(ReadFileBytes(out / "report.html").find("\"status\":\"interrupted\""), std::string::npos);
    // Standard error ends with a's golden line, then the closing line, which counts b and c as not
    // done, names the signal and gives the report path.
    EXPECT_TRUE(ReadFileBytes(errors).ends_with("): golden updated (new)\nlayout-render batch: 0 passed, 0 failed, 1 new, "
                                                "2 not done: the batch was stopped by " + std::string(name) +
                                                "; report: " + (out / "report.html").string() + "\n"))
        << ReadFileBytes(errors);
  }
}

// Standard error as a terminal: the progress line is drawn, rewritten in place, and ended.
TEST(BatchE2E, ShowsAProgressLineOnlyOnATerminal) {
  const TempFolder folder;
  const std::string layout = folder.Write("a.xml", "<Window size=\"10,10\"/>").string();
  const std::string out = (folder.Path() / "out").string();
  int terminal = -1;
  // forkpty runs the child with a pseudo-terminal as its standard streams, so the binary sees
  // standard error as a terminal.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execl(kLayoutRenderBinary, kLayoutRenderBinary, "batch", ("--out=" + out).c_str(), layout.c_str(), nullptr);
    ::_exit(127);
  }
  std::string seen;
  char block[256];
  // Reads the terminal side until read returns 0 or an error, which happens once the child has
  // exited and the terminal is closed.
  for (ssize_t n; (n = ::read(terminal, block, sizeof block)) > 0;) seen.append(block, static_cast<size_t>(n));
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // A carriage return followed by the erase-line escape redraws the progress line in place; "1/1
  // done" is its final state for one layout.
  EXPECT_NE(seen.find("\r\033[K1/1 done, 0 failed"), std::string::npos) << seen;
  EXPECT_TRUE(seen.ends_with("\r\n")) << seen;  // the terminal turns the last "\n" into "\r\n"
}

}  // namespace
