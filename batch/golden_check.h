#pragma once
// A batch picture checked against its golden: the last approved picture of the same name.

#include <cstddef>
#include <string>

#include "batch/batch_job.h"
#include "batch/batch_options.h"

struct GoldenCheck {
  std::string comparison;  // "passed", "failed" or "new"
  std::string reason;      // why it failed
  size_t diff_pixels = 0;
  // The diff picture, and a copy of the golden as it was compared, beside the actual one.
  bool diff_written = false;
  bool updated = false;       // the picture was written into the golden folder
};

std::string GoldenPath(const BatchJob& job, const BatchOptions& options);

// Compares the picture (PNG bytes) with the golden. A failure gets its diff picture and a copy
// of the golden (so that the report still shows it after an update) beside the actual one;
// with update, a failure or a new picture is written into the golden folder.
GoldenCheck CheckGolden(const BatchJob& job, const std::string& png, const BatchOptions& options);
