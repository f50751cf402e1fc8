#include "batch/golden_check.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "batch/pixel_compare.h"
#include "platform/files/pending_file.h"
#include "png/png_encoder.h"

namespace fs = std::filesystem;

namespace {

// Goldens larger than any picture a render makes are not read whole.
constexpr std::uintmax_t kMaxGoldenBytes = std::uintmax_t{1} << 30;

std::optional<std::string> ReadGolden(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kMaxGoldenBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  if (!file) return std::nullopt;
  return bytes.str();
}

std::string SizeText(const RgbaImage& image) { return std::to_string(image.width) + " × " + std::to_string(image.height); }

// The failure of a comparison whose pixels were counted, or empty when they pass.
std::string PixelVerdict(size_t differing, size_t total, const BatchOptions& options) {
  const bool bounded = options.max_diff_pixels || options.max_diff_ratio;
  const bool over_count = differing > (bounded ? options.max_diff_pixels.value_or(SIZE_MAX) : 0);
  const bool over_ratio =
      options.max_diff_ratio && static_cast<double>(differing) > *options.max_diff_ratio * static_cast<double>(total);
  if (!over_count && !over_ratio) return {};
  return std::to_string(differing) + " of " + std::to_string(total) + " pixels differ";
}

GoldenCheck Compare(const BatchJob& job, const std::string& png, const std::string& golden_bytes,
                    const std::string& golden_path, const BatchOptions& options) {
  GoldenCheck check{"failed"};
  const std::optional<RgbaImage> expected = DecodePngPicture(golden_bytes);
  const std::optional<RgbaImage> actual = DecodePngPicture(png);
  if (!expected) {
    check.reason = "the golden " + golden_path + " is not a whole PNG picture";
    return check;
  }
  if (!actual) {
    check.reason = "the picture could not be read back";
    return check;
  }
  if (expected->width != actual->width || expected->height != actual->height) {
    check.reason = "the size differs: golden " + SizeText(*expected) + ", picture " + SizeText(*actual);
    return check;
  }
  const PixelComparison pixels = ComparePixels(*expected, *actual, options.threshold);
  check.diff_pixels = pixels.differing;
  check.reason = PixelVerdict(pixels.differing, static_cast<size_t>(actual->width) * actual->height, options);
  if (check.reason.empty()) return GoldenCheck{"passed"};
  const std::string diff = EncodePng(pixels.diff.pixels.data(), pixels.diff.width, pixels.diff.height,
                                     pixels.diff.width * 4);
  check.diff_written = !diff.empty() && WriteAllOrNone({{job.DiffPath(), diff}, {job.ExpectedPath(), golden_bytes}}).empty();
  return check;
}

}  // namespace

std::string GoldenPath(const BatchJob& job, const BatchOptions& options) {
  return (fs::path(options.golden_folder.value_or("")) / job.relative).string();
}

GoldenCheck CheckGolden(const BatchJob& job, const std::string& png, const BatchOptions& options) {
  const std::string golden_path = GoldenPath(job, options);
  const std::optional<std::string> golden = ReadGolden(golden_path);
  GoldenCheck check = golden ? Compare(job, png, *golden, golden_path, options) : GoldenCheck{"new", "no golden picture"};
  if (options.update && check.comparison != "passed") {
    std::error_code error;
    fs::create_directories(fs::path(golden_path).parent_path(), error);
    const std::string written = WriteAllOrNone({{golden_path, png}});
    check.updated = written.empty();
    if (!written.empty()) check.reason += "; the golden could not be updated: " + written;
  }
  return check;
}
