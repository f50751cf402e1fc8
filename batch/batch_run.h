#pragma once
// Runs a batch's jobs on its workers, each render in a child of its own, within the time
// and memory limits.

#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/render_report.h"

struct JobResult {
  // As the render's child reported it; without a report, reason says how the child ended.
  RenderReport report;
  double ms = 0;
  bool interrupted = false;  // a stop signal ended the batch before this render was done

  // Made, and not failed or new against a golden (unless it was approved with update).
  bool Passed() const;
};

// Every job's result, in the jobs' order. Each failure is one line on standard error: as it
// happens on a terminal, under a progress line kept up to date, and else in the jobs' order
// at the end. After a stop signal (see stop_signal.h) the renders not done are interrupted.
std::vector<JobResult> RunBatch(const std::vector<BatchJob>& jobs, const BatchOptions& options);

// "LAYOUT (VARIANT): REASON (N warnings)", the line a failure gets on standard error.
std::string FailureLine(const BatchJob& job, const JobResult& result);

// "N passed, M failed, K new" (a new picture approved counts as new), the renders an
// interruption left undone, obsolete goldens, and the report's path when there is one: the
// batch's last line.
std::string ClosingLine(const std::vector<JobResult>& results, size_t obsolete_goldens, const std::string& report_path);
