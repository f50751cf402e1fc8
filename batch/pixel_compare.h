#pragma once
// Two pictures compared as a person would see them: a pixel differs when its colour distance
// in the YIQ space (brightness weighted most) exceeds a threshold, unless it lies on an
// anti-aliased edge in either picture, where renderers legitimately disagree.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// 8-bit RGBA, rows packed, first row on top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// PNG bytes decoded; none when they are not a whole PNG picture.
std::optional<RgbaImage> DecodePngPicture(const std::string& bytes);

// Keeps the top left width × height of the image (no larger than it is).
void CropTo(RgbaImage& image, int width, int height);

struct PixelComparison {
  size_t differing = 0;     // pixels past the threshold, anti-aliasing left out
  size_t anti_aliased = 0;  // pixels past the threshold on an anti-aliased edge
  // The box around the differing pixels (left, top, right, bottom; right and bottom
  // exclusive); all 0 when none differ.
  std::array<int, 4> changed{};
  // The actual picture faded, differing pixels red and anti-aliased ones yellow.
  RgbaImage diff;
};

// threshold: 0 (any change) to 1 (only the largest); include_anti_aliased counts pixels on
// anti-aliased edges as differing too. The pictures must have the same size. The counts are
// pixelmatch's (5.x) for the same pair and options.
PixelComparison ComparePixels(const RgbaImage& expected, const RgbaImage& actual, double threshold,
                              bool include_anti_aliased = false);
