#pragma once
// The batch's work: layouts found from the inputs, times the variant matrix, cut to this
// machine's shard. Everything that would make the batch fail as a whole is found here,
// before any render.

#include <string>
#include <variant>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"

struct JobList {
  // In a stable order: layouts by name, then state, DPI and language as listed.
  std::vector<BatchJob> jobs;
  // What a folder scan passed over, "PATH: why": the output and golden folders, XML files
  // that are not windows, and parts that other layouts pull in.
  std::vector<std::string> skipped;
};

// The jobs, or the reason the batch is refused: an input or list file that cannot be read,
// no layout found, or two renders that would write the same file (a picture or any file
// beside it).
std::variant<JobList, std::string> BuildJobs(const BatchOptions& options);

// Where a layout found at path lands below the output folder, before the variant: its path
// relative to the folder it was found in, or, given directly, the path as written when it
// stays below the working folder and else its file name; the ".xml" is dropped.
std::string LayoutName(const std::string& path, const std::string& found_in);

// "K/N" with 1 <= K <= N; false for anything else.
bool ParseShard(const std::string& text, int& index, int& count);
