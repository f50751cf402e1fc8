/*
 * Finds golden pictures that no job makes, and decides when that search means anything.
 * ObsoleteGoldens gathers each job's normalised relative path, then keeps every .png below the
 * golden folder whose relative path is not among them.
 */
#include "batch/obsolete_goldens.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

bool IsFullRun(const BatchOptions& options) {
  std::error_code error;
  // An input that is not a folder, or cannot be checked, makes the run partial. An empty input
  // list counts as full.
  return options.shard_count == 1 && options.list_files.empty() &&
         std::all_of(options.inputs.begin(), options.inputs.end(),
                     [&error](const std::string& input) { return fs::is_directory(input, error); });
}

std::vector<std::string> ObsoleteGoldens(const std::vector<BatchJob>& jobs, const BatchOptions& options) {
  std::vector<std::string> obsolete;
  if (!options.golden_folder) return obsolete;
  std::unordered_set<std::string> made;
  for (const BatchJob& job : jobs) made.insert(fs::path(job.relative).lexically_normal().generic_string());
  const fs::path folder(*options.golden_folder);
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // A read error ends the walk early, and what was found so far is still returned.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".png") continue;
    if (!made.contains(it->path().lexically_relative(folder).generic_string())) obsolete.push_back(it->path().string());
  }
  std::sort(obsolete.begin(), obsolete.end());
  return obsolete;
}
