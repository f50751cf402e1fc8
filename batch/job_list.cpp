#include "batch/job_list.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct FoundLayout {
  std::string path;
  std::string name;
};

bool HasXmlExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".xml";
}

std::string DropXmlExtension(const fs::path& path) {
  return HasXmlExtension(path) ? fs::path(path).replace_extension().generic_string() : path.generic_string();
}

// Every *.xml below folder, symbolic links to folders not followed (they may loop).
std::string CollectFolder(const std::string& folder, std::vector<FoundLayout>& found) {
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error) || !HasXmlExtension(it->path())) continue;
    found.push_back({it->path().string(), LayoutName(it->path().string(), folder)});
  }
  if (error) return "cannot read the folder " + folder + ": " + error.message();
  return {};
}

std::string CollectInput(const std::string& input, std::vector<FoundLayout>& found) {
  std::error_code error;
  if (fs::is_directory(input, error)) return CollectFolder(input, found);
  // A file that is missing or unreadable fails its own pictures, as a broken one does.
  found.push_back({input, LayoutName(input, {})});
  return {};
}

std::string CollectListFile(const std::string& list_file, std::vector<FoundLayout>& found) {
  std::ifstream list(list_file);
  if (!list) return "cannot read the list file " + list_file + ": " + std::strerror(errno);
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    found.push_back({line, LayoutName(line, {})});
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

std::string SkinFolderOf(const BatchOptions& options, const std::string& layout) {
  if (options.skin_path) return *options.skin_path;
  const std::string folder = fs::path(layout).parent_path().string();
  return folder.empty() ? folder : folder + "/";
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

std::variant<std::vector<BatchJob>, std::string> BuildJobs(const BatchOptions& options) {
  std::vector<FoundLayout> found;
  for (const std::string& input : options.inputs) {
    if (std::string error = CollectInput(input, found); !error.empty()) return error;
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
  std::vector<BatchJob> jobs;
  jobs.reserve((found.size() * variants + shard_count - 1) / shard_count);
  // Outputs of every job, the other shards' too: a clash must be refused alike in each shard.
  std::vector<std::pair<std::string, size_t>> outputs;  // output, index of the layout in found
  outputs.reserve(found.size() * variants);
  for (size_t l = 0; l < found.size(); ++l) {
    const FoundLayout& layout = found[l];
    for (const auto& state : Dimension(options.states)) {
      for (const auto& dpi : Dimension(options.dpis)) {
        for (const auto& language : Dimension(options.languages)) {
          BatchJob job{layout.path, layout.name, SkinFolderOf(options, layout.path), state, dpi, language, {}, {}};
          job.relative = layout.name + VariantSuffix(job) + ".png";
          job.output = (fs::path(options.out_folder) / job.relative).string();
          outputs.emplace_back(job.output, l);
          // Every K-th job of the stable order: the parts are disjoint, cover the whole and are even.
          if ((outputs.size() - 1) % shard_count == shard_index) jobs.push_back(std::move(job));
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
  return jobs;
}
