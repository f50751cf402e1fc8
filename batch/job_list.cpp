#include "batch/job_list.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

#include "batch/layout_outline.h"

namespace fs = std::filesystem;

namespace {

struct FoundLayout {
  std::string path;
  std::string name;
  std::string skin_path;  // its own skin folder, from a list file; empty: the batch's
};

// A path with ".", ".." and symbolic links resolved as far as it exists, without a trailing
// separator.
fs::path Resolved(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error).lexically_normal();
  return resolved.has_filename() || !resolved.has_parent_path() ? resolved : resolved.parent_path();
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::string SkinFolderOf(const BatchOptions& options, const FoundLayout& layout) {
  if (!layout.skin_path.empty()) return layout.skin_path;
  if (options.skin_path) return *options.skin_path;
  const std::string folder = fs::path(layout.path).parent_path().string();
  return folder.empty() ? folder : folder + "/";
}

// How a file is known when another names it: absolute, normalised, in lower case (the render
// resolves names ignoring case).
std::string FileKey(const fs::path& path) {
  std::error_code error;
  std::string key = fs::absolute(path, error).lexically_normal().generic_string();
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

// What a folder scan keeps as layouts: windows that no other layout found pulls in.
void KeepWindows(const BatchOptions& options, std::vector<FoundLayout>& found, std::vector<std::string>& skipped) {
  std::unordered_set<std::string> pulled_in;
  std::vector<FoundLayout> windows;
  for (FoundLayout& layout : found) {
    const LayoutOutline outline = ReadLayoutOutline(layout.path);
    for (std::string file : outline.pulls_in) {
      std::replace(file.begin(), file.end(), '\\', '/');
      // A window that includes itself is still a window.
      if (std::string key = FileKey(fs::path(SkinFolderOf(options, layout)) / file); key != FileKey(layout.path)) {
        pulled_in.insert(std::move(key));
      }
    }
    if (outline.parsed && !IsWindowRoot(outline.root)) {
      skipped.push_back(layout.path + ": its root element is " + outline.root + ", not Window");
    } else {
      windows.push_back(std::move(layout));
    }
  }
  found.clear();
  for (FoundLayout& layout : windows) {
    if (pulled_in.contains(FileKey(layout.path))) {
      skipped.push_back(layout.path + ": a part that another layout pulls in");
    } else {
      found.push_back(std::move(layout));
    }
  }
}

bool HasXmlExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xml";
}

std::string DropXmlExtension(const fs::path& path) {
  return HasXmlExtension(path) ? fs::path(path).replace_extension().generic_string() : path.generic_string();
}

// The folders the batch writes, whose files are never layouts.
std::vector<fs::path> BatchFolders(const BatchOptions& options) {
  // A check writes nothing: no output folder to leave out.
  std::vector<fs::path> folders;
  if (!options.out_folder.empty()) folders.push_back(Resolved(options.out_folder));
  if (options.golden_folder) folders.push_back(Resolved(*options.golden_folder));
  return folders;
}

bool IsBatchFolder(const fs::path& folder, const std::vector<fs::path>& batch_folders) {
  const fs::path resolved = Resolved(folder.string());
  return std::any_of(batch_folders.begin(), batch_folders.end(),
                     [&](const fs::path& own) { return IsWithin(resolved, own); });
}

// Every window below folder, the batch's own folders left out and symbolic links to folders
// not followed (they may loop).
std::string CollectFolder(const std::string& folder, const BatchOptions& options, std::vector<FoundLayout>& found,
                          std::vector<std::string>& skipped) {
  const std::vector<fs::path> batch_folders = BatchFolders(options);
  if (IsBatchFolder(folder, batch_folders)) {
    skipped.push_back(folder + ": the batch's output or golden folder");
    return {};
  }
  std::vector<FoundLayout> here;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error) && IsBatchFolder(it->path(), batch_folders)) {
      it.disable_recursion_pending();
      skipped.push_back(it->path().string() + ": the batch's output or golden folder");
    }
    if (!it->is_regular_file(error) || !HasXmlExtension(it->path())) continue;
    here.push_back({it->path().string(), LayoutName(it->path().string(), folder), {}});
  }
  if (error) return "cannot read the folder " + folder + ": " + error.message();
  KeepWindows(options, here, skipped);
  found.insert(found.end(), std::make_move_iterator(here.begin()), std::make_move_iterator(here.end()));
  return {};
}

std::string CollectInput(const std::string& input, const BatchOptions& options, std::vector<FoundLayout>& found,
                         std::vector<std::string>& skipped) {
  std::error_code error;
  if (fs::is_directory(input, error)) return CollectFolder(input, options, found, skipped);
  // A file that is missing or unreadable fails its own pictures, as a broken one does.
  found.push_back({input, LayoutName(input, {}), {}});
  return {};
}

std::string CollectListFile(const std::string& list_file, std::vector<FoundLayout>& found) {
  std::ifstream list(list_file);
  if (!list) return "cannot read the list file " + list_file + ": " + std::strerror(errno);
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // "LAYOUT<tab>SKIN FOLDER": a project whose windows each have a skin of their own.
    const size_t tab = line.find('\t');
    const std::string path = line.substr(0, tab);
    found.push_back({path, LayoutName(path, {}), tab == std::string::npos ? std::string() : line.substr(tab + 1)});
  }
  return {};
}

// The variant's part of a picture's name, in a fixed order.
std::string VariantSuffix(const BatchJob& job) {
  std::string suffix;
  if (job.state) suffix += "." + *job.state;
  if (job.dpi) suffix += "." + std::to_string(*job.dpi);
  if (job.language) suffix += "." + *job.language;
  return suffix;
}

// Each dimension's values, or one "not asked" entry.
template <typename T>
std::vector<std::optional<T>> Dimension(const std::vector<T>& values) {
  if (values.empty()) return {std::nullopt};
  return {values.begin(), values.end()};
}

// Every file a job may write besides its picture.
std::vector<std::string> SideFiles(const BatchJob& job, const BatchOptions& options) {
  std::vector<std::string> files;
  if (options.with_tree) files.push_back(job.TreePath());
  if (options.with_warnings) files.push_back(job.WarningsPath());
  if (options.golden_folder) {
    files.push_back(job.DiffPath());
    files.push_back(job.ExpectedPath());
  }
  return files;
}

}  // namespace

std::string LayoutName(const std::string& path, const std::string& found_in) {
  const fs::path layout(path);
  if (!found_in.empty()) return DropXmlExtension(layout.lexically_relative(found_in));
  const fs::path normal = layout.lexically_normal();
  const bool stays_below = normal.is_relative() && !normal.empty() && *normal.begin() != "..";
  return DropXmlExtension(stays_below ? normal : layout.filename());
}

bool ParseShard(const std::string& text, int& index, int& count) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto whole = [](std::string_view digits, int& value) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
  };
  const std::string_view all(text);
  return whole(all.substr(0, slash), index) && whole(all.substr(slash + 1), count) && index >= 1 && index <= count;
}

std::string BatchJob::VariantText() const {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (state) add(*state);
  if (dpi) add(std::to_string(*dpi) + " dpi");
  if (language) add(*language);
  return text.empty() ? "default" : text;
}

std::string BatchJob::TreePath() const { return fs::path(output).replace_extension(".tree.json").string(); }

std::string BatchJob::WarningsPath() const { return fs::path(output).replace_extension(".warnings.txt").string(); }

std::string BatchJob::DiffPath() const { return fs::path(output).replace_extension(".diff.png").string(); }

std::string BatchJob::ExpectedPath() const { return fs::path(output).replace_extension(".expected.png").string(); }

std::variant<JobList, std::string> BuildJobs(const BatchOptions& options) {
  if (options.golden_folder) {
    const fs::path out = Resolved(options.out_folder), golden = Resolved(*options.golden_folder);
    if (IsWithin(out, golden) || IsWithin(golden, out)) {
      return "--out and --golden must be separate folders, neither inside the other (" + options.out_folder + " and " +
             *options.golden_folder + ")";
    }
  }
  std::vector<FoundLayout> found;
  JobList list;
  for (const std::string& input : options.inputs) {
    if (std::string error = CollectInput(input, options, found, list.skipped); !error.empty()) return error;
  }
  for (const std::string& list_file : options.list_files) {
    if (std::string error = CollectListFile(list_file, found); !error.empty()) return error;
  }
  if (found.empty()) return std::string("no layout to render");
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundLayout& a, const FoundLayout& b) { return a.name < b.name; });

  // Only the shard's own jobs are kept, in a list sized once: a batch may hold many thousands.
  const size_t variants = Dimension(options.states).size() * Dimension(options.dpis).size() *
                          Dimension(options.languages).size();
  const auto shard_count = static_cast<size_t>(options.shard_count);
  const auto shard_index = static_cast<size_t>(options.shard_index - 1);
  std::vector<BatchJob>& jobs = list.jobs;
  jobs.reserve((found.size() * variants + shard_count - 1) / shard_count);
  // Files of every job, the other shards' too: a clash must be refused alike in each shard.
  std::vector<std::pair<std::string, size_t>> outputs;  // file, index of the layout in found
  size_t job_count = 0;
  for (size_t l = 0; l < found.size(); ++l) {
    const FoundLayout& layout = found[l];
    for (const auto& state : Dimension(options.states)) {
      for (const auto& dpi : Dimension(options.dpis)) {
        for (const auto& language : Dimension(options.languages)) {
          BatchJob job{layout.path, layout.name, SkinFolderOf(options, layout), state, dpi, language, {}, {}};
          job.relative = layout.name + VariantSuffix(job) + ".png";
          job.output = (fs::path(options.out_folder) / job.relative).string();
          outputs.emplace_back(job.output, l);
          for (std::string& file : SideFiles(job, options)) outputs.emplace_back(std::move(file), l);
          // Every K-th job of the stable order: the parts are disjoint, cover the whole and are even.
          if (job_count++ % shard_count == shard_index) jobs.push_back(std::move(job));
        }
      }
    }
  }
  std::stable_sort(outputs.begin(), outputs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto clash = std::adjacent_find(outputs.begin(), outputs.end(),
                                        [](const auto& a, const auto& b) { return a.first == b.first; });
  if (clash != outputs.end()) {
    return "two renders would write " + clash->first + " (from " + found[clash->second].path + " and " +
           found[std::next(clash)->second].path + ")";
  }
  return list;
}
