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

  // Made, and not failed or new against a golden (unless it was approved with update).
  bool Passed() const;
};

// Every job's result, in the jobs' order. Each failure is one line on standard error as it
// happens, and a progress line is kept up to date there when it is a terminal.
std::vector<JobResult> RunBatch(const std::vector<BatchJob>& jobs, const BatchOptions& options);

// "LAYOUT (VARIANT): REASON", the line a failure gets on standard error.
std::string FailureLine(const BatchJob& job, const JobResult& result);
