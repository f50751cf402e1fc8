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
#include "app/skin_zip_password.h"
#include "app/sub_command.h"
#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "batch/report_files.h"
#include "batch/summary.h"
#include "platform/files/pending_file.h"
#include "platform/system/number_text.h"
#include "platform/system/process_heap.h"
#include "render/forced_state.h"
#include "render/variant_values.h"
#include "render/warm_up.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxJobs = 256;
constexpr int kMaxTimeoutSeconds = 24 * 60 * 60;
constexpr size_t kDefaultMemoryLimitMib = 4096;

int Refuse(const std::string& why) { return RefuseSubCommand("batch", why); }

std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// The variant lists: names of states and languages become parts of file names, so only the
// five states, DPIs a render honours and plain language codes are taken.
std::string ReadVariants(const CommandLine& command_line, BatchOptions& options) {
  if (command_line.HasSwitch("button_state")) {
    for (const std::string& state : CommaList(Utf8Switch(command_line, "button_state"))) {
      if (state != "normal" && ButtonStateValue(state) == 0) {
        return "unknown button state \"" + state + "\" (normal, hover, push, disable or select)";
      }
      options.states.push_back(state);
    }
  }
  if (command_line.HasSwitch("dpi")) {
    for (const std::string& dpi : CommaList(Utf8Switch(command_line, "dpi"))) {
      long long value = 0;
      if (!ReadWholeNumber(dpi, kMinVariantDpi, kMaxVariantDpi, value)) return "DPI \"" + dpi + "\" is not a whole number from 96 to 192";
      options.dpis.push_back(static_cast<int32_t>(value));
    }
  }
  if (command_line.HasSwitch("language")) {
    for (const std::string& language : CommaList(Utf8Switch(command_line, "language"))) {
      if (!IsLanguageCode(language)) {
        return "language \"" + language + "\" is not a code of letters, digits, '_' and '-'";
      }
      options.languages.push_back(language);
    }
  }
  for (const auto* list : {&options.states, &options.languages}) {
    if (std::set<std::string>(list->begin(), list->end()).size() != list->size()) return "a variant is listed twice";
  }
  if (std::set<int32_t>(options.dpis.begin(), options.dpis.end()).size() != options.dpis.size()) {
    return "a variant is listed twice";
  }
  return {};
}

std::string ReadLimits(const CommandLine& command_line, BatchOptions& options) {
  long long value = 0;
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
    if (!ReadWholeNumber(Utf8Switch(command_line, "memory"), 0, int64_t{1} << 30, value)) {
      return "--memory takes a number of MiB (0 for no limit)";
    }
    options.memory_limit_mib = static_cast<size_t>(value);
  }
  if (command_line.HasSwitch("shard") &&
      !ParseShard(Utf8Switch(command_line, "shard"), options.shard_index, options.shard_count)) {
    return "--shard takes K/N with 1 <= K <= N";
  }
  return {};
}

// A fraction from a switch's value: digits with at most one point, in [0, 1].
bool ReadFraction(const std::string& text, double& value) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text == ".") {
    return false;
  }
  value = std::stod(text);
  return value >= 0 && value <= 1;
}

std::string ReadComparison(const CommandLine& command_line, BatchOptions& options) {
  if (!command_line.HasSwitch("golden")) {
    for (const char* name : {"update", "threshold", "max-diff-pixels", "max-diff-ratio"}) {
      if (command_line.HasSwitch(name)) return std::string("--") + name + " needs --golden=DIR";
    }
    return {};
  }
  options.golden_folder = Utf8Switch(command_line, "golden");
  if (options.golden_folder->empty()) return "--golden needs a folder (--golden=DIR)";
  options.update = command_line.HasSwitch("update");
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
  if (!fs::is_directory(*options.golden_folder, error)) {
    if (!options.update) return "the golden folder " + *options.golden_folder + " does not exist (--update makes it)";
    fs::create_directories(*options.golden_folder, error);
    if (error) return "cannot make the golden folder " + *options.golden_folder + ": " + error.message();
  }
  return {};
}

std::string ReadOptions(const CommandLine& command_line, BatchOptions& options) {
  for (const UiString& input : command_line.Positional()) options.inputs.push_back(platform::UiToUtf8(input));
  if (command_line.HasSwitch("list")) options.list_files.push_back(Utf8Switch(command_line, "list"));
  if (options.inputs.empty() && options.list_files.empty()) return "no layout given (files, folders or --list=FILE)";
  options.out_folder = Utf8Switch(command_line, "out");
  if (options.out_folder.empty()) return "--out=DIR is needed: the folder the pictures are written to";
  if (command_line.HasSwitch("skin_path")) options.skin_path = Utf8Switch(command_line, "skin_path");
  options.skin_zip = Utf8Switch(command_line, "skin_zip");
  const SkinZipPassword password = ReadSkinZipPassword(command_line);
  if (!password.error.empty()) return password.error;
  options.skin_zip_password = platform::UiToUtf8(password.password);
  options.confine = command_line.HasSwitch("confine");
  options.with_tree = command_line.HasSwitch("tree");
  options.with_warnings = command_line.HasSwitch("warnings");
  if (std::string error = ReadVariants(command_line, options); !error.empty()) return error;
  if (std::string error = ReadComparison(command_line, options); !error.empty()) return error;
  return ReadLimits(command_line, options);
}

// The output folder and each picture's sub-folder, made before any render; one that cannot
// be made or written refuses the batch at once.
std::string PrepareFolders(const BatchOptions& options, const std::vector<BatchJob>& jobs) {
  std::set<fs::path> folders = {fs::path(options.out_folder)};
  for (const BatchJob& job : jobs) folders.insert(fs::path(job.output).parent_path());
  for (const fs::path& folder : folders) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || ::access(folder.c_str(), W_OK | X_OK) != 0) {
      return "cannot write to the folder " + folder.string() + (error ? ": " + error.message() : "");
    }
  }
  return {};
}

}  // namespace

int RunBatchCommand(int argc, const char* const* argv) {
  const CommandLine command_line(std::vector<std::string>(argv, argv + argc), false);
  if (HandledHelp(command_line)) return 0;
  platform::PrepareHeapForForking();
  BatchOptions options;
  if (std::string error = ReadOptions(command_line, options); !error.empty()) return Refuse(error);
  auto built = BuildJobs(options);
  if (const auto* error = std::get_if<std::string>(&built)) return Refuse(*error);
  const auto& jobs = std::get<std::vector<BatchJob>>(built);
  if (std::string error = PrepareFolders(options, jobs); !error.empty()) return Refuse(error);

  WarmUpRenderer();
  WarnOfMissingSandbox("layout-render batch");
  const std::vector<JobResult> results = RunBatch(jobs, options);
  const fs::path out(options.out_folder);
  const std::string summary = SummaryJson(jobs, results, options);
  std::vector<FileContent> files = {{(out / "summary.json").string(), summary}};
  std::string report, junit;
  if (options.golden_folder) {
    report = ReportHtml(jobs, results, options);
    junit = JunitXml(jobs, results);
    files.push_back({(out / "report.html").string(), report});
    files.push_back({(out / "junit.xml").string(), junit});
  }
  if (std::string error = WriteAllOrNone(files); !error.empty()) {
    Refuse(error);
    return 1;
  }
  const bool all_passed = std::all_of(results.begin(), results.end(), [](const JobResult& r) { return r.Passed(); });
  return all_passed ? 0 : 1;
}
