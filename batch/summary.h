#pragma once
// summary.json: one object per render, for pipelines that read the batch's results.

#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"

// A list of {"layout", "state", "dpi", "language", "output", "outcome", "reason", "ms",
// "warnings"} (and "tree" and "warnings_file" when those files were asked for), in the jobs'
// order; "outcome" is "rendered", "failed", or "interrupted" for a render a stop signal left
// undone. The variant is the effective one: "normal" and 96 where none was asked; no language
// is null. "reason" is null for a picture made that passed. With a golden folder, also
// "comparison" ("passed", "failed" or "new"), "golden", "diff_pixels" (null when not
// counted), and with a diff picture "diff" and "expected"; with update, "updated"; with a
// warnings bound, "too_many_warnings".
std::string SummaryJson(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                        const BatchOptions& options);
