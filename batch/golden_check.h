#pragma once
// A batch picture checked against its golden: the last approved picture of the same name.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "batch/batch_job.h"
#include "batch/batch_options.h"

struct GoldenCheck {
  std::string comparison;  // "passed", "failed" or "new"
  std::string reason;      // why it failed
  std::optional<size_t> diff_pixels;  // none when the pixels were not counted
  // The diff picture, and a copy of the golden as it was compared, beside the actual one.
  bool diff_written = false;
  std::array<int, 4> changed{};  // the box around the differing pixels, as PixelComparison has it
  bool updated = false;       // the picture was written into the golden folder
};

std::string GoldenPath(const BatchJob& job, const BatchOptions& options);

// Whether the update mode asks for a picture of this comparison ("passed", "failed" or "new")
// to be written into the golden folder.
bool WantsUpdate(const BatchOptions& options, const std::string& comparison);

// Compares the picture (PNG bytes) with the golden. A failure gets its diff picture and a copy
// of the golden (so that the report still shows it after an update) beside the actual one;
// with update, a failure or a new picture is written into the golden folder when approvable.
GoldenCheck CheckGolden(const BatchJob& job, const std::string& png, const BatchOptions& options, bool approvable);
