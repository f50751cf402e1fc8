#pragma once
// The batch's work: layouts found from the inputs, times the variant matrix, cut to this
// machine's shard. Everything that would make the batch fail as a whole is found here,
// before any render.

#include <string>
#include <variant>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"

// The jobs in a stable order (layouts by name, then state, DPI and language as listed), or
// the reason the batch is refused: an input or list file that cannot be read, no layout
// found, or two renders that would write the same picture.
std::variant<std::vector<BatchJob>, std::string> BuildJobs(const BatchOptions& options);

// Where a layout found at path lands below the output folder, before the variant: its path
// relative to the folder it was found in, or, given directly, the path as written when it
// stays below the working folder and else its file name; the ".xml" is dropped.
std::string LayoutName(const std::string& path, const std::string& found_in);

// "K/N" with 1 <= K <= N; false for anything else.
bool ParseShard(const std::string& text, int& index, int& count);
