/*
 * Turns each job and the result at the same index into an ordered JSON object and adds it to a
 * text array, one compact line per entry. Which optional keys appear depends on the options and on
 * whether the report names a comparison.
 */
#include "batch/summary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "batch/golden_check.h"

std::string SummaryJson(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                        const BatchOptions& options) {
  // Written an entry at a time: a document of every entry at once would cost the batch several
  // times the text it makes.
  std::string text = "[";
  // Jobs and results are paired by index, and the loop stops at the shorter list. A short result
  // list therefore yields fewer entries instead of reading past its end.
  for (size_t i = 0; i < jobs.size() && i < results.size(); ++i) {
    const BatchJob& job = jobs[i];
    const JobResult& result = results[i];
    nlohmann::ordered_json entry;
    entry["layout"] = job.layout;
    entry["state"] = job.state.value_or("normal");
    entry["dpi"] = job.dpi.value_or(96);
    entry["language"] = job.language ? nlohmann::ordered_json(*job.language) : nlohmann::ordered_json();
    entry["output"] = job.output;
    if (options.with_tree) entry["tree"] = job.TreePath();
    if (options.with_warnings) entry["warnings_file"] = job.WarningsPath();
    // An interruption outranks the report: an interrupted job reads "interrupted" even if its
    // report says it rendered.
    entry["outcome"] = result.interrupted ? "interrupted" : result.report.rendered ? "rendered" : "failed";
    entry["reason"] = result.report.reason.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(result.report.reason);
    if (!result.report.comparison.empty()) {
      entry["comparison"] = result.report.comparison;
      entry["golden"] = GoldenPath(job, options);
      entry["diff_pixels"] = result.report.diff_pixels ? nlohmann::ordered_json(*result.report.diff_pixels)
                                                       : nlohmann::ordered_json();
      if (result.report.diff_written) {
        entry["diff"] = job.DiffPath();
        entry["expected"] = job.ExpectedPath();
      }
      if (options.update != BatchOptions::Update::kNone) entry["updated"] = result.report.updated;
    }
    // Rounded to one decimal: 12.345 ms becomes 123.45, rounds to 123, and is written as 12.3.
    entry["ms"] = std::round(result.ms * 10) / 10;
    entry["warnings"] = result.report.warnings;
    if (options.max_warnings) entry["too_many_warnings"] = result.report.too_many_warnings;
    // Paths and messages may hold bytes that are not UTF-8; they are kept readable, not refused.
    text += (i == 0 ? "\n  " : ",\n  ") + entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  // With no jobs the result is an empty array closed on the same line. Otherwise the last entry
  // gets a newline before the bracket; if there are jobs but no results, that still gives a valid
  // empty array.
  return text + (jobs.empty() ? "]\n" : "\n]\n");
}
