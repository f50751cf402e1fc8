/*
 * Runs the batch subcommand from argv to exit status. Switches are read into BatchOptions, turned
 * into a job list by BuildJobs, and the output, golden and per-picture folders are made before any
 * render. RunBatch then renders every job. Afterwards the summary is written, and with a golden
 * folder also an HTML report and a JUnit file, all handed together to WriteAllOrNone. Stop signals
 * are caught before rendering, and a stop both skips the search for obsolete goldens and sets the
 * exit status.
 */
#include "app/batch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/core_count.h"
#include "app/sub_command.h"
#include "app/layout_switches.h"
#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "batch/obsolete_goldens.h"
#include "batch/report_files.h"
#include "batch/stop_signal.h"
#include "batch/summary.h"
#include "platform/files/pending_file.h"
#include "platform/system/number_text.h"
#include "platform/system/process_heap.h"
#include "render/forced_state.h"
#include "render/variant_values.h"
#include "render/warm_up.h"

namespace fs = std::filesystem;

namespace {

// Must agree with the limit named in the --jobs refusal text.
constexpr int kMaxJobs = 256;
// One day in seconds; the --timeout refusal text names the same bound.
constexpr int kMaxTimeoutSeconds = 24 * 60 * 60;
// Used when --memory is absent; an explicit 0 from the switch means no limit.
constexpr size_t kDefaultMemoryLimitMib = 4096;
// What a run writes at the top of its output folder.
constexpr const char* kRunFiles[] = {"summary.json", "report.html", "junit.xml"};

int Refuse(const std::string& why) { return RefuseSubCommand("batch", why); }

// Fills the render limits and the shard, returning the first refusal text or an empty string. An
// absent --timeout leaves timeout_seconds as BatchOptions set it.
std::string ReadLimits(const CommandLine& command_line, BatchOptions& options) {
  long long value = 0;
  // Set before the switch is read so that a run without --jobs uses every core this process may
  // use.
  options.jobs = CoreCount();
  if (command_line.HasSwitch("jobs")) {
    if (!ReadWholeNumber(Utf8Switch(command_line, "jobs"), 1, kMaxJobs, value)) return "--jobs takes a number from 1 to 256";
    options.jobs = static_cast<int>(value);
  }
  if (command_line.HasSwitch("timeout")) {
    if (!ReadWholeNumber(Utf8Switch(command_line, "timeout"), 1, kMaxTimeoutSeconds, value)) {
      return "--timeout takes a number of seconds from 1 to 86400";
    }
    options.timeout_seconds = static_cast<int>(value);
  }
  options.memory_limit_mib = kDefaultMemoryLimitMib;
  if (command_line.HasSwitch("memory")) {
    // Bound is 2^30 MiB, so the cast to size_t below cannot overflow.
    if (!ReadWholeNumber(Utf8Switch(command_line, "memory"), 0, int64_t{1} << 30, value)) {
      return "--memory takes a number of MiB (0 for no limit)";
    }
    options.memory_limit_mib = static_cast<size_t>(value);
  }
  // ParseShard writes shard_index and shard_count directly, so they are only meaningful when it
  // returns true.
  if (command_line.HasSwitch("shard") &&
      !ParseShard(Utf8Switch(command_line, "shard"), options.shard_index, options.shard_count)) {
    return "--shard takes K/N with 1 <= K <= N";
  }
  return {};
}

// A fraction from a switch's value: digits with at most one point, in [0, 1].
bool ReadFraction(const std::string& text, double& value) {
  // Only digits and one point pass, so std::stod never sees a sign, exponent or space. Empty text
  // and a lone "." are refused because stod would throw on them. Examples: ".5" gives 0.5 and
  // passes; "1.5" parses but fails the range check; "5." parses to 5 and fails.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text == ".") {
    return false;
  }
  value = std::stod(text);
  return value >= 0 && value <= 1;
}

// Reads --golden and the switches that only mean something with it. Without --golden, the first
// such switch given is refused by name.
std::string ReadComparison(const CommandLine& command_line, BatchOptions& options) {
  if (!command_line.HasSwitch("golden")) {
    for (const char* name : {"update", "threshold", "max-diff-pixels", "max-diff-ratio", "include-aa", "prune"}) {
      if (command_line.HasSwitch(name)) return std::string("--") + name + " needs --golden=DIR";
    }
    return {};
  }
  options.golden_folder = Utf8Switch(command_line, "golden");
  // golden_folder is an optional; a bare "--golden" without "=" gives an empty value, which is
  // refused here.
  if (options.golden_folder->empty()) return "--golden needs a folder (--golden=DIR)";
  if (command_line.HasSwitch("update")) {
    const std::string mode = Utf8Switch(command_line, "update");
    // A bare "--update" has an empty value and means the same as "changed".
    if (mode.empty() || mode == "changed") {
      options.update = BatchOptions::Update::kChanged;
    } else if (mode == "missing") {
      options.update = BatchOptions::Update::kMissing;
    } else if (mode == "all") {
      options.update = BatchOptions::Update::kAll;
    } else {
      return "--update takes changed (the default), missing or all";
    }
  }
  options.prune = command_line.HasSwitch("prune");
  options.include_anti_aliased = command_line.HasSwitch("include-aa");
  double fraction = 0;
  long long count = 0;
  if (command_line.HasSwitch("threshold")) {
    if (!ReadFraction(Utf8Switch(command_line, "threshold"), fraction)) return "--threshold takes a number from 0 to 1";
    options.threshold = fraction;
  }
  if (command_line.HasSwitch("max-diff-pixels")) {
    if (!ReadWholeNumber(Utf8Switch(command_line, "max-diff-pixels"), 0, int64_t{1} << 40, count)) {
      return "--max-diff-pixels takes a whole number";
    }
    options.max_diff_pixels = static_cast<size_t>(count);
  }
  if (command_line.HasSwitch("max-diff-ratio")) {
    if (!ReadFraction(Utf8Switch(command_line, "max-diff-ratio"), fraction)) {
      return "--max-diff-ratio takes a number from 0 to 1";
    }
    options.max_diff_ratio = fraction;
  }
  std::error_code error;
  // When no update mode is chosen, nothing creates the golden folder, since PrepareFolders only
  // makes it for an update run, so it must exist already. Any filesystem error counts as "not a
  // folder".
  if (options.update == BatchOptions::Update::kNone && !fs::is_directory(*options.golden_folder, error)) {
    return "the golden folder " + *options.golden_folder + " does not exist (--update makes it)";
  }
  return {};
}

// Order matters: --prune is checked last because IsFullRun depends on --list (read with the layout
// switches) and --shard (read in ReadLimits).
std::string ReadOptions(const CommandLine& command_line, BatchOptions& options) {
  if (std::string error = ReadLayoutSwitches(command_line, options); !error.empty()) return error;
  options.out_folder = Utf8Switch(command_line, "out");
  if (options.out_folder.empty()) return "--out=DIR is needed: the folder the pictures are written to";
  options.with_tree = command_line.HasSwitch("tree");
  options.with_warnings = command_line.HasSwitch("warnings");
  if (command_line.HasSwitch("max-warnings")) {
    long long count = 0;
    if (!ReadWholeNumber(Utf8Switch(command_line, "max-warnings"), 0, int64_t{1} << 40, count)) {
      return "--max-warnings takes a whole number";
    }
    options.max_warnings = static_cast<size_t>(count);
  }
  if (std::string error = ReadComparison(command_line, options); !error.empty()) return error;
  if (std::string error = ReadLimits(command_line, options); !error.empty()) return error;
  if (options.prune && !IsFullRun(options)) {
    return "--prune needs a run over whole folders: no --shard, no --list and no single layout files";
  }
  return {};
}

// The output folder and each picture's sub-folder, and the golden folder that --update
// makes, before any render; one that cannot be made or written refuses the batch at once.
// What an earlier run left at the top of the output folder goes, so that nothing there
// describes a run that is not this one.
std::string PrepareFolders(const BatchOptions& options, const std::vector<BatchJob>& jobs) {
  // The set collapses the folders shared by many jobs, so each is created and checked once.
  std::set<fs::path> folders = {fs::path(options.out_folder)};
  if (options.golden_folder && options.update != BatchOptions::Update::kNone) folders.insert(fs::path(*options.golden_folder));
  for (const BatchJob& job : jobs) folders.insert(fs::path(job.output).parent_path());
  for (const fs::path& folder : folders) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories succeeds on a folder that already exists, so access() is also needed to
    // catch one that exists but cannot be written or entered.
    if (error || ::access(folder.c_str(), W_OK | X_OK) != 0) {
      return "cannot write to the folder " + folder.string() + (error ? ": " + error.message() : "");
    }
  }
  // Removing a file that is not there is no error for std::filesystem::remove, so a first run into
  // a fresh folder passes.
  for (const char* name : kRunFiles) {
    std::error_code error;
    fs::remove(fs::path(options.out_folder) / name, error);
    if (error) return "cannot remove the earlier run's " + (fs::path(options.out_folder) / name).string() + ": " + error.message();
  }
  return {};
}

// Every diagnostic goes to standard error with the subcommand prefix, keeping standard output
// free.
void TellError(const std::string& line) {
  const std::string text = "layout-render batch: " + line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void ListSkipped(const std::vector<std::string>& skipped) {
  for (const std::string& line : skipped) TellError("skipped " + line);
}

// Each obsolete golden on standard error, and with prune removed.
void ListObsolete(const std::vector<std::string>& obsolete, bool prune) {
  for (const std::string& golden : obsolete) {
    std::error_code error;
    if (prune) fs::remove(golden, error);
    // Without prune only the obsolete note is printed. With prune it ends in either the removal
    // error or "; removed".
    TellError("obsolete golden " + golden + ": no layout makes it" +
              (!prune ? "" : error ? ", and it could not be removed: " + error.message() : "; removed"));
  }
}

}  // namespace

int RunBatchCommand(int argc, const char* const* argv) {
  // slash_switches is false so that absolute paths such as "/home/..." stay positional inputs
  // rather than switches.
  const CommandLine command_line(std::vector<std::string>(argv, argv + argc), false);
  if (HandledHelp(command_line)) return 0;
  platform::PrepareHeapForForking();
  BatchOptions options;
  if (std::string error = ReadOptions(command_line, options); !error.empty()) return Refuse(error);
  // BuildJobs gives either a refusal string or a JobList of jobs plus skipped-input lines.
  auto built = BuildJobs(options);
  if (const auto* error = std::get_if<std::string>(&built)) return Refuse(*error);
  const auto& [jobs, skipped] = std::get<JobList>(built);
  // Folders are prepared before skipped inputs are listed, so a batch refused here prints no
  // skipped lines.
  if (std::string error = PrepareFolders(options, jobs); !error.empty()) return Refuse(error);
  ListSkipped(skipped);

  WarmUpRenderer();
  // Installed before RunBatch so that a signal during rendering is recorded and readable through
  // StopSignal afterwards.
  CatchStopSignals();
  WarnOfMissingSandbox("layout-render batch");
  const std::vector<JobResult> results = RunBatch(jobs, options);
  // Obsolete goldens are looked for only after an uninterrupted run over whole inputs; a sharded,
  // listed or stopped run has not seen every layout and would misreport goldens as obsolete.
  const std::vector<std::string> obsolete =
      options.golden_folder && IsFullRun(options) && StopSignal() == 0 ? ObsoleteGoldens(jobs, options) : std::vector<std::string>();
  ListObsolete(obsolete, options.prune);
  const fs::path out(options.out_folder);
  // The summary is always written. The report and JUnit file exist only when there were goldens to
  // compare with.
  const std::string summary = SummaryJson(jobs, results, options);
  std::vector<FileContent> files = {{(out / "summary.json").string(), summary}};
  std::string report, junit;
  if (options.golden_folder) {
    report = ReportHtml(jobs, results, options, obsolete);
    junit = JunitXml(jobs, results, options);
    files.push_back({(out / "report.html").string(), report});
    files.push_back({(out / "junit.xml").string(), junit});
  }
  // Refuse prints the error, but its return value is ignored: a failed write after rendering
  // always exits with 1.
  if (std::string error = WriteAllOrNone(files); !error.empty()) {
    Refuse(error);
    return 1;
  }
  // ClosingLine gets the report path only when a report was written, and an empty string
  // otherwise.
  const std::string closing =
      ClosingLine(results, obsolete.size(), options.golden_folder ? (out / "report.html").string() : "") + "\n";
  std::fwrite(closing.data(), 1, closing.size(), stderr);
  // As a shell reports a command a signal ended.
  if (StopSignal() != 0) return 128 + StopSignal();
  // all_of is true on an empty result list, so a batch with no jobs exits with 0.
  const bool all_passed = std::all_of(results.begin(), results.end(), [](const JobResult& r) { return r.Passed(); });
  return all_passed ? 0 : 1;
}
