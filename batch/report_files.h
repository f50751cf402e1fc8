#pragma once
// What a golden comparison leaves for people and CI systems: report.html, opened from the
// disk with no server or network, and junit.xml.

#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"

// A page listing every picture, failures first, each with its expected, actual and diff
// pictures, a flip and a slider between expected and actual at full size, and filters by
// outcome and name, and the goldens no layout makes any more. Paths in it are relative to the
// output folder, where it is written.
std::string ReportHtml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                       const BatchOptions& options, const std::vector<std::string>& obsolete_goldens);

// One test case per picture: one that could not be rendered is an error; one that failed
// its comparison or warnings bound, or was new, a failure; one an interruption left undone,
// skipped. The suite is named after the shard.
std::string JunitXml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                     const BatchOptions& options);
