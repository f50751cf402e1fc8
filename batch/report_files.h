#pragma once
// What a golden comparison leaves for people and CI systems: report.html, opened from the
// disk with no server or network, and junit.xml.

#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"

// A page listing every picture grouped by layout, failures first, each with its expected,
// actual and diff pictures, a flip and a slider between expected and actual at full size
// (zoomed on what changed), its warnings, filters by outcome and name, keys between the
// failures, and the goldens no layout makes any more. Every picture it shows lies inside the
// output folder, where it is written, and is linked relative to it.
std::string ReportHtml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                       const BatchOptions& options, const std::vector<std::string>& obsolete_goldens);

// One test case per picture: one that could not be rendered is an error; one that failed
// its comparison or warnings bound, or was new, a failure; one an interruption left undone,
// skipped. The suite is named after the shard.
std::string JunitXml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                     const BatchOptions& options);
