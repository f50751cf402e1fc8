/*
 * Runs the check subcommand: every layout and variant is rendered without encoding a picture, only
 * to collect warnings. Each job runs in a forked child that returns its warnings as a JSON report
 * through a pipe. The parent turns an unreadable report or a failed render into a render-failed
 * warning. CheckAll then merges findings that variants of the same layout share. Output is text,
 * JSON or SARIF, and the exit status compares the finding count with --max-warnings.
 */
#include "app/check_command.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/check_report.h"
#include "app/command_line.h"
#include "app/layout_switches.h"
#include "app/sub_command.h"
#include "batch/child_process.h"
#include "batch/job_list.h"
#include "batch/render_child.h"
#include "platform/files/file_system.h"
#include "platform/system/process_heap.h"
#include "platform/system/warning_code.h"
#include "render/render_document.h"
#include "render/variant_values.h"
#include "render/warm_up.h"

namespace {

using Json = nlohmann::json;

// Applied inside each child, so only the render process is limited.
constexpr size_t kMemoryLimitMib = 4096;
// 64 MiB.
constexpr size_t kMaxLayoutBytes = size_t{64} << 20;

enum class Format { kText, kJson, kSarif };

// Reuses BatchOptions for inputs, skin and variant lists, so jobs come from the same BuildJobs as
// in batch. ignored holds warning codes dropped before merging. An unset max_warnings means any
// warning fails the check.
struct CheckOptions {
  BatchOptions layouts;
  Format format = Format::kText;
  std::set<platform::WarningCode> ignored;
  std::optional<long long> max_warnings;
};

int Refuse(const std::string& why) { return RefuseSubCommand("check", why); }

std::string ReadCheckSwitches(const CommandLine& command_line, CheckOptions& options) {
  if (std::string error = ReadLayoutSwitches(command_line, options.layouts); !error.empty()) return error;
  if (command_line.HasSwitch("format")) {
    static const std::map<std::string, Format> kFormats = {
        {"text", Format::kText}, {"json", Format::kJson}, {"sarif", Format::kSarif}};
    const auto format = kFormats.find(Utf8Switch(command_line, "format"));
    if (format == kFormats.end()) return "--format takes text, json or sarif";
    options.format = format->second;
  }
  if (command_line.HasSwitch("ignore")) {
    // Each comma-separated id must name a known code; the first unknown one refuses the whole
    // check.
    for (const std::string& id : CommaList(Utf8Switch(command_line, "ignore"))) {
      const auto code = platform::WarningCodeById(id);
      if (!code) return "unknown warning code \"" + id + "\" in --ignore (the codes are listed in the documentation)";
      options.ignored.insert(*code);
    }
  }
  if (command_line.HasSwitch("max-warnings")) {
    long long value = 0;
    if (!ReadWholeNumber(Utf8Switch(command_line, "max-warnings"), 0, int64_t{1} << 40, value)) {
      return "--max-warnings takes a whole number";
    }
    options.max_warnings = value;
  }
  return {};
}

// In the child: the job rendered without a picture, its warnings as JSON.
std::string CheckInChild(const BatchJob& job, const BatchOptions& layouts) {
  // Runs in the forked child, after fork, so the memory limit applies only to that render.
  LimitMemory(kMemoryLimitMib);
  std::string document;
  const platform::FileReadStatus read =
      platform::ReadWholeFile(platform::Utf8ToUi(job.layout), kMaxLayoutBytes, document);
  TestFault(document);
  RenderOptions render = JobRenderOptions(job, layouts);
  render.with_warnings = true;
  render.encode_picture = false;
  render.encode_on_all_cores = false;
  // A failed read passes no document at all, so the render cannot work from partial bytes.
  const RenderedPicture picture =
      RenderDocument(read == platform::FileReadStatus::kOk ? std::optional(document) : std::nullopt, render);
  Json warnings = Json::array();
  for (const platform::Warning& w : picture.warnings) {
    warnings.push_back({{"code", static_cast<int>(w.code)},
                        {"message", w.message},
                        {"file", w.place.file},
                        {"line", w.place.line},
                        {"column", w.place.column}});
  }
  // Trailing newlines are stripped so the failure reads as one warning message.
  std::string failure = !picture.rendered ? picture.error + picture.message : "";
  while (!failure.empty() && failure.back() == '\n') failure.pop_back();
  // A read failure replaces any render error, since the render had no document to work with.
  if (read != platform::FileReadStatus::kOk) failure = "cannot read the layout";
  // A render that failed is always reported, even when it gave no error text.
  if (!picture.rendered && failure.empty()) failure = "nothing could be rendered";
  // error_handler_t::replace turns invalid UTF-8 in messages into U+FFFD instead of throwing
  // inside the child.
  return Json{{"warnings", warnings}, {"unshown", picture.unshown_warnings}, {"failure", failure}}.dump(
      -1, ' ', false, Json::error_handler_t::replace);
}

struct JobWarnings {
  std::vector<platform::Warning> warnings;
  size_t unshown = 0;
};

platform::Warning RenderFailed(const BatchJob& job, std::string why) {
  return {platform::WarningCode::kRenderFailed, std::move(why), {job.layout, 0, 0, {}, {}}};
}

// The child's report, or a render-failed warning when it gave none that reads.
JobWarnings CheckJob(const BatchJob& job, const BatchOptions& layouts) {
  // ForkReporter runs the lambda in a child process and gives the parent the pid and the read end
  // of the report pipe, or nothing when no child could be started.
  const auto child = ForkReporter([&] { return CheckInChild(job, layouts); });
  if (!child) return {{RenderFailed(job, "no process could be started for the render")}};
  std::string report;
  // The pipe is drained until ReadSome reports its end before waiting. Waiting first could leave a
  // child with a large report blocked on a full pipe.
  while (ReadSome(child->report_fd, report)) {
  }
  ::close(child->report_fd);
  const int status = WaitForExit(child->pid);
  // Parsing with exceptions off marks bad input as discarded instead of throwing. The exit status
  // then describes how the child ended.
  const Json parsed = Json::parse(report, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return {{RenderFailed(job, EndedWithoutReport(status))}};
  JobWarnings result;
  // at() and get() throw on a missing key or wrong type. One malformed field replaces the whole
  // report with a single render-failed warning.
  try {
    for (const Json& w : parsed.at("warnings")) {
      const int code = w.at("code").get<int>();
      // Codes outside the enum are dropped; kRenderFailed is taken as its highest value.
      if (code < 0 || code > static_cast<int>(platform::WarningCode::kRenderFailed)) continue;
      platform::SourcePlace place{w.at("file").get<std::string>(), w.at("line").get<int>(), w.at("column").get<int>()};
      result.warnings.push_back(
          {static_cast<platform::WarningCode>(code), w.at("message").get<std::string>(), std::move(place)});
    }
    result.unshown = parsed.at("unshown").get<size_t>();
    // A child-side failure becomes a render-failed warning after that job's other warnings.
    if (auto failure = parsed.at("failure").get<std::string>(); !failure.empty()) {
      result.warnings.push_back(RenderFailed(job, std::move(failure)));
    }
  } catch (const Json::exception&) {
    return {{RenderFailed(job, EndedWithoutReport(status))}};
  }
  return result;
}

// Every job checked in turn; a warning that variants of one layout share is told once, and
// one that only some give stands where those told it, so the findings keep the source's order.
CheckOutcome CheckAll(const std::vector<BatchJob>& jobs, const CheckOptions& options) {
  // Merging compares formatted lines (place, message and code), searching only the findings of the
  // current layout. Each warning of a job is placed after the one it followed. For example,
  // variant A gives w1 and w3, so findings are [w1, w3]. Variant B then gives w1, w2 and w3: w1 is
  // found, w2 is inserted after it, and w3 is found, giving [w1, w2, w3].
  CheckOutcome outcome;
  std::set<std::string> layouts;
  size_t layout_start = 0;  // the first finding of the layout the job renders (jobs come by layout)
  for (const BatchJob& job : jobs) {
    // insert's second member is true only for a layout's first job, which starts a new block of
    // findings.
    if (layouts.insert(job.layout).second) layout_start = outcome.findings.size();
    ++outcome.renders;
    JobWarnings checked = CheckJob(job, options.layouts);
    outcome.unshown += checked.unshown;
    // A warning new to this layout that comes first in its job goes at the start of the layout's
    // block.
    auto next = outcome.findings.begin() + static_cast<std::ptrdiff_t>(layout_start);
    for (platform::Warning& warning : checked.warnings) {
      // Ignored codes are dropped here, so they neither appear nor count toward the exit status.
      if (options.ignored.contains(warning.code)) continue;
      const std::string line = platform::FormatWarning(warning);
      auto told = std::find_if(outcome.findings.begin() + static_cast<std::ptrdiff_t>(layout_start),
                               outcome.findings.end(),
                               [&](const CheckFinding& f) { return platform::FormatWarning(f.warning) == line; });
      // insert may invalidate iterators, so next is always recomputed from the iterator it
      // returns.
      if (told == outcome.findings.end()) told = outcome.findings.insert(next, {std::move(warning), {}});
      told->variants.push_back(job.VariantText());
      next = told + 1;
    }
  }
  outcome.layouts = layouts.size();
  return outcome;
}

void WriteOut(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

int RunCheckCommand(int argc, const char* const* argv) {
  const CommandLine command_line(std::vector<std::string>(argv, argv + argc), false);
  if (HandledHelp(command_line)) return 0;
  platform::PrepareHeapForForking();
  CheckOptions options;
  if (std::string error = ReadCheckSwitches(command_line, options); !error.empty()) return Refuse(error);
  auto built = BuildJobs(options.layouts);
  if (const auto* error = std::get_if<std::string>(&built)) return Refuse(*error);

  WarmUpRenderer();
  // Only the jobs are used; the skipped-input list that batch prints is not reported by check.
  const CheckOutcome outcome = CheckAll(std::get<JobList>(built).jobs, options);
  switch (options.format) {
    case Format::kText:
      WriteOut(CheckText(outcome));
      // The unshown count goes to standard error only in text format. JSON carries it as a field,
      // and SARIF drops it.
      if (outcome.unshown != 0) {
        const std::string more = std::to_string(outcome.unshown) + " more warnings not shown\n";
        std::fwrite(more.data(), 1, more.size(), stderr);
      }
      break;
    case Format::kJson:
      WriteOut(CheckJson(outcome));
      break;
    case Format::kSarif:
      WriteOut(CheckSarif(outcome));
      break;
  }
  // Merged findings count once each. Example: --max-warnings=3 with 2 findings and 2 unshown gives
  // 4, so the exit status is 1.
  const size_t count = outcome.findings.size() + outcome.unshown;
  if (options.max_warnings) return count > static_cast<size_t>(*options.max_warnings) ? 1 : 0;
  return count > 0 ? 1 : 0;
}
