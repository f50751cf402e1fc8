#include "batch/pixel_compare.h"

#include <algorithm>
#include <cmath>

#include "platform/decoders/stb_image_library.h"

namespace {

// The largest squared YIQ distance: between black and white.
constexpr double kMaxYiqDelta = 35215.0;
constexpr uint8_t kDiffColour[4] = {255, 0, 0, 255};
constexpr uint8_t kAntiAliasedColour[4] = {255, 255, 0, 255};
// How much of the actual picture shows under the marks.
constexpr double kFadedShare = 0.1;

struct Rgb {
  double r, g, b;
};

// A pixel as seen over white, so that transparent pixels of any colour look alike.
Rgb OverWhite(const uint8_t* p) {
  const double a = p[3] / 255.0;
  return {255 + (p[0] - 255) * a, 255 + (p[1] - 255) * a, 255 + (p[2] - 255) * a};
}

double Brightness(const Rgb& c) { return c.r * 0.29889531 + c.g * 0.58662247 + c.b * 0.11448223; }
double InPhase(const Rgb& c) { return c.r * 0.59597799 - c.g * 0.27417610 - c.b * 0.32180189; }
double Quadrature(const Rgb& c) { return c.r * 0.21147017 - c.g * 0.52261711 + c.b * 0.31114694; }

double ColourDelta(const uint8_t* a, const uint8_t* b) {
  const Rgb x = OverWhite(a), y = OverWhite(b);
  const double dy = Brightness(x) - Brightness(y);
  const double di = InPhase(x) - InPhase(y);
  const double dq = Quadrature(x) - Quadrature(y);
  return 0.5053 * dy * dy + 0.299 * di * di + 0.1957 * dq * dq;
}

double BrightnessDelta(const uint8_t* a, const uint8_t* b) { return Brightness(OverWhite(a)) - Brightness(OverWhite(b)); }

const uint8_t* At(const RgbaImage& image, int x, int y) {
  return image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
}

bool SamePixel(const uint8_t* a, const uint8_t* b) { return std::equal(a, a + 4, b); }

// Whether the pixel has more than two neighbours of its very colour: inside a flat area, not
// on an edge.
bool HasManySiblings(const RgbaImage& image, int x, int y) {
  int same = x == 0 || x == image.width - 1 || y == 0 || y == image.height - 1 ? 1 : 0;
  for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny) {
    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
      if ((nx != x || ny != y) && SamePixel(At(image, x, y), At(image, nx, ny)) && ++same > 2) return true;
    }
  }
  return false;
}

// A pixel on an anti-aliased edge of image lies between a darker and a brighter neighbour,
// with at most two neighbours of its own colour, and the darkest or the brightest neighbour
// sits inside a flat area in both pictures. The neighbours are scanned a column at a time, as
// pixelmatch does: among neighbours equally dark the first one found counts, and budgets
// carried over from tools built on it must count the same pixels.
bool AntiAliased(const RgbaImage& image, int x, int y, const RgbaImage& other) {
  int equal = x == 0 || x == image.width - 1 || y == 0 || y == image.height - 1 ? 1 : 0;
  double darkest = 0, brightest = 0;
  int dark_x = 0, dark_y = 0, bright_x = 0, bright_y = 0;
  for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, image.width - 1); ++nx) {
    for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, image.height - 1); ++ny) {
      if (nx == x && ny == y) continue;
      const double delta = BrightnessDelta(At(image, x, y), At(image, nx, ny));
      if (delta == 0) {
        if (++equal > 2) return false;
      } else if (delta < darkest) {
        darkest = delta;
        dark_x = nx, dark_y = ny;
      } else if (delta > brightest) {
        brightest = delta;
        bright_x = nx, bright_y = ny;
      }
    }
  }
  if (darkest == 0 || brightest == 0) return false;
  return (HasManySiblings(image, dark_x, dark_y) && HasManySiblings(other, dark_x, dark_y)) ||
         (HasManySiblings(image, bright_x, bright_y) && HasManySiblings(other, bright_x, bright_y));
}

void Paint(uint8_t* target, const uint8_t* colour) { std::copy(colour, colour + 4, target); }

void PaintFaded(uint8_t* target, const uint8_t* source) {
  const double grey = 255 + (Brightness(OverWhite(source)) - 255) * kFadedShare;
  const auto value = static_cast<uint8_t>(std::clamp(grey, 0.0, 255.0));
  const uint8_t faded[4] = {value, value, value, 255};
  Paint(target, faded);
}

}  // namespace

std::optional<RgbaImage> DecodePngPicture(const std::string& bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kSignature ||
      !std::equal(kSignature, kSignature + 8, bytes.begin(), [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); })) {
    return std::nullopt;
  }
  const platform::StbImageFunctions* stb = platform::StbImageLibrary().Get();
  if (!stb || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The pictures compared are at most what a render makes; the header is read first so that
  // a hostile golden cannot ask for more.
  if (!stb->info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels) || width <= 0 ||
      height <= 0 || width > 16384 || height > 16384) {
    return std::nullopt;
  }
  stbi_uc* pixels = stb->load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  RgbaImage image{width, height, {}};
  image.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stb->image_free(pixels);
  return image;
}

void CropTo(RgbaImage& image, int width, int height) {
  width = std::clamp(width, 0, image.width);
  height = std::clamp(height, 0, image.height);
  const size_t row = static_cast<size_t>(width) * 4, old_row = static_cast<size_t>(image.width) * 4;
  // Each row moves towards the start, never onto a row not yet moved.
  for (int y = 1; y < height && row != old_row; ++y) {
    const auto from = image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * old_row);
    std::copy_n(from, row, image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  image.pixels.resize(row * static_cast<size_t>(height));
  image.width = width;
  image.height = height;
}

PixelComparison ComparePixels(const RgbaImage& expected, const RgbaImage& actual, double threshold,
                              bool include_anti_aliased) {
  PixelComparison result;
  result.diff = {actual.width, actual.height, std::vector<uint8_t>(actual.pixels.size())};
  const double max_delta = kMaxYiqDelta * threshold * threshold;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      const uint8_t* a = At(expected, x, y);
      const uint8_t* b = At(actual, x, y);
      uint8_t* out = result.diff.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(actual.width) + x) * 4;
      if (SamePixel(a, b) || ColourDelta(a, b) <= max_delta) {
        PaintFaded(out, b);
      } else if (!include_anti_aliased && (AntiAliased(expected, x, y, actual) || AntiAliased(actual, x, y, expected))) {
        ++result.anti_aliased;
        Paint(out, kAntiAliasedColour);
      } else {
        auto& [left, top, right, bottom] = result.changed;
        if (result.differing++ == 0) left = x, top = y, right = x + 1, bottom = y + 1;
        left = std::min(left, x), right = std::max(right, x + 1), bottom = y + 1;
        Paint(out, kDiffColour);
      }
    }
  }
  return result;
}
