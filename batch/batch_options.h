#pragma once
// What a batch is asked for, as plain values (the program reads its switches into this once).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BatchOptions {
  // Layout files and folders (every *.xml below a folder), in the order given.
  std::vector<std::string> inputs;
  // Files with one layout path per line, optionally followed by a tab and the layout's own
  // skin folder (which then stands for skin_path).
  std::vector<std::string> list_files;
  // The variant matrix: one picture per combination. An empty list is a dimension not asked
  // for: it renders as the single render does without the switch and adds nothing to names.
  std::vector<std::string> states;
  std::vector<int32_t> dpis;
  std::vector<std::string> languages;
  // The skin folder of every layout; none: each layout's own folder.
  std::optional<std::string> skin_path;
  // A zip archive the skin is read from instead (relative to the skin folder), and its password.
  std::string skin_zip;
  std::string skin_zip_password;
  std::string out_folder;
  bool confine = false;  // every file a render reads stays inside its skin folder
  bool with_tree = false;
  bool with_warnings = false;
  // More warnings than this fails a picture (and keeps it out of the golden folder).
  std::optional<size_t> max_warnings;
  int jobs = 1;
  int timeout_seconds = 60;
  // Per render; 0 is none.
  size_t memory_limit_mib = 0;
  // Golden pictures to compare with (the same names below this folder), and what passes.
  std::optional<std::string> golden_folder;
  // Which pictures are written into the golden folder: none, those that failed or were new,
  // only new ones, or every picture that is not already there byte for byte.
  enum class Update { kNone, kChanged, kMissing, kAll } update = Update::kNone;
  // Goldens that no render of a full run makes are removed.
  bool prune = false;
  double threshold = 0.1;
  bool include_anti_aliased = false;  // pixels on anti-aliased edges count as differing
  // More differing pixels than either bound fails a picture; with neither, any does.
  std::optional<size_t> max_diff_pixels;
  std::optional<double> max_diff_ratio;
  // This machine's part: the shard_index-th (from 1) of shard_count.
  int shard_index = 1;
  int shard_count = 1;
};
