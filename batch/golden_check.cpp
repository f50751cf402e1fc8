/*
 * Checks a batch picture against the golden of the same relative path below the golden folder. The
 * golden is read with guards against special files and oversized files. Both pictures are decoded,
 * and their pixels are compared over the area they share. A failed comparison writes the diff and
 * the expected picture beside the output. When the update mode and the caller allow it, the new
 * picture is then written over the golden.
 */
#include "batch/golden_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "batch/pixel_compare.h"
#include "platform/files/pending_file.h"
#include "png/png_encoder.h"

namespace fs = std::filesystem;

namespace {

// Goldens larger than any picture a render makes are not read whole.
constexpr off_t kMaxGoldenBytes = off_t{1} << 30;

struct GoldenFile {
  bool missing = false;
  std::string bytes;  // empty when what is there is no file that could be read
};

// Only a regular file is read, and never waited on: a FIFO, a device or a folder in the
// golden folder is no picture.
GoldenFile ReadGolden(const std::string& path) {
  struct stat link;
  // Only ENOENT counts as missing. A dangling link or any other failure still opens or fails below
  // and leaves bytes empty, which reads as a broken golden, not a new one.
  if (::lstat(path.c_str(), &link) != 0 && errno == ENOENT) return {true, {}};
  GoldenFile golden;
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return golden;
  struct stat file;
  // Files that are not regular, or that are over 1 GiB, keep bytes empty.
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_size <= kMaxGoldenBytes) {
    golden.bytes.resize(static_cast<size_t>(file.st_size));
    size_t done = 0;
    for (ssize_t n; done < golden.bytes.size() && (n = ::read(fd, golden.bytes.data() + done, golden.bytes.size() - done)) > 0;) {
      done += static_cast<size_t>(n);
    }
    // Trimmed to what was read, in case the file shrank while it was being read.
    golden.bytes.resize(done);
  }
  ::close(fd);
  return golden;
}

// A repository that keeps its goldens in Git LFS and was checked out without fetching them
// holds small text files in their place.
std::string NotAPictureHint(const std::string& bytes) {
  return bytes.starts_with("version https://git-lfs.github.com/spec/")
             ? " (it is a Git LFS pointer: fetch the pictures, for example with \"git lfs pull\")"
             : "";
}

std::string SizeText(const RgbaImage& image) { return std::to_string(image.width) + " × " + std::to_string(image.height); }

// The failure of a comparison whose pixels were counted, or empty when they pass.
std::string PixelVerdict(size_t differing, size_t total, const BatchOptions& options) {
  const bool bounded = options.max_diff_pixels || options.max_diff_ratio;
  // With neither bound set, the count bound is 0, so any differing pixel fails. With only a ratio
  // set, the count bound is SIZE_MAX and never trips. For example, a ratio of 0.01 on a 100 × 100
  // picture fails above 100 differing pixels.
  const bool over_count = differing > (bounded ? options.max_diff_pixels.value_or(SIZE_MAX) : 0);
  const bool over_ratio =
      options.max_diff_ratio && static_cast<double>(differing) > *options.max_diff_ratio * static_cast<double>(total);
  if (!over_count && !over_ratio) return {};
  return std::to_string(differing) + " of " + std::to_string(total) + " pixels differ";
}

// Pixels counted over the area both pictures cover: a picture that changed size still shows
// what else changed.
GoldenCheck Compare(const BatchJob& job, const std::string& png, const std::string& golden_bytes,
                    const std::string& golden_path, const BatchOptions& options) {
  // Starts as a failure; only a verdict with no reason turns it into "passed".
  GoldenCheck check{"failed"};
  std::optional<RgbaImage> expected = DecodePngPicture(golden_bytes);
  std::optional<RgbaImage> actual = DecodePngPicture(png);
  if (!expected) {
    check.reason = "the golden " + golden_path + " is not a whole PNG picture" + NotAPictureHint(golden_bytes);
    return check;
  }
  if (!actual) {
    check.reason = "the picture could not be read back";
    return check;
  }
  const bool same_size = expected->width == actual->width && expected->height == actual->height;
  const std::string sizes = "golden " + SizeText(*expected) + ", picture " + SizeText(*actual);
  // Both pictures are cropped to the smaller width and height. For example, a 200 × 100 golden
  // against a 180 × 120 picture compares 180 × 100, that is 18000 pixels.
  const int width = std::min(expected->width, actual->width), height = std::min(expected->height, actual->height);
  CropTo(*expected, width, height);
  CropTo(*actual, width, height);
  const PixelComparison pixels = ComparePixels(*expected, *actual, options.threshold, options.include_anti_aliased);
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  check.diff_pixels = pixels.differing;
  check.changed = pixels.changed;
  // A size difference always fails, whatever the pixel bounds allow.
  check.reason = same_size ? PixelVerdict(pixels.differing, total, options)
                           : "the size differs: " + sizes + "; " + std::to_string(pixels.differing) + " of " +
                                 std::to_string(total) + " pixels of the common area differ";
  if (check.reason.empty()) return GoldenCheck{"passed", {}, pixels.differing};
  const std::string diff = EncodePng(pixels.diff.pixels.data(), pixels.diff.width, pixels.diff.height,
                                     pixels.diff.width * 4);
  // The diff and the expected picture are written as one step through WriteAllOrNone. diff_written
  // is true only when encoding gave bytes and that write reported no error.
  check.diff_written = !diff.empty() && WriteAllOrNone({{job.DiffPath(), diff}, {job.ExpectedPath(), golden_bytes}}).empty();
  return check;
}

}  // namespace

std::string GoldenPath(const BatchJob& job, const BatchOptions& options) {
  // Without a golden folder, the path is just the relative one.
  return (fs::path(options.golden_folder.value_or("")) / job.relative).string();
}

bool WantsUpdate(const BatchOptions& options, const std::string& comparison) {
  switch (options.update) {
    case BatchOptions::Update::kNone: return false;
    // Changed covers both "failed" and "new".
    case BatchOptions::Update::kChanged: return comparison != "passed";
    case BatchOptions::Update::kMissing: return comparison == "new";
    case BatchOptions::Update::kAll: return true;
  }
  // Reached only by a value outside the enum's listed members.
  return false;
}

GoldenCheck CheckGolden(const BatchJob& job, const std::string& png, const BatchOptions& options, bool approvable) {
  const std::string golden_path = GoldenPath(job, options);
  const GoldenFile golden = ReadGolden(golden_path);
  // A missing golden is "new" and is never decoded or compared.
  GoldenCheck check = golden.missing ? GoldenCheck{"new", "no golden picture"}
                                     : Compare(job, png, golden.bytes, golden_path, options);
  // A golden that already matches the picture byte for byte is not rewritten. The missing test
  // covers the case where an empty bytes field still needs a first write.
  if (approvable && WantsUpdate(options, check.comparison) && (golden.bytes != png || golden.missing)) {
    std::error_code error;
    // Folder errors are ignored here; if the folders are missing, WriteAllOrNone fails and reports
    // it.
    fs::create_directories(fs::path(golden_path).parent_path(), error);
    const std::string written = WriteAllOrNone({{golden_path, png}});
    check.updated = written.empty();
    // On failure, updated stays false and the write error is added to the reason.
    if (!written.empty()) check.reason += "; the golden could not be updated: " + written;
  }
  return check;
}
