#include "platform/graphics/gaussian_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_names.h"

namespace {

using platform::BlurAlphaPlane;
using platform::BlurMargin;
using platform::BlurPremultiplied;
using platform::BlurSigmaForRadius;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An 8-bit plane with rows `stride` bytes apart; bytes past a row's width are filled with a
// sentinel that no blur may touch.
struct TestPlane {
  static constexpr uint8_t kSentinel = 0xA5;

  TestPlane(int width, int height, int bytes_per_pixel = 1, int spare = 3)
      : width(width),
        height(height),
        stride(width * bytes_per_pixel + spare),
        row_bytes(width * bytes_per_pixel),
        bytes(static_cast<size_t>(stride) * height, kSentinel) {
    for (int y = 0; y < height; ++y) std::fill_n(Row(y), row_bytes, 0);
  }

  uint8_t* Row(int y) { return bytes.data() + static_cast<size_t>(y) * stride; }
  uint8_t& At(int x, int y) { return Row(y)[x]; }

  bool SpareBytesUntouched() const {
    for (int y = 0; y < height; ++y) {
      for (int i = row_bytes; i < stride; ++i) {
        if (bytes[static_cast<size_t>(y) * stride + i] != kSentinel) return false;
      }
    }
    return true;
  }

  int width, height, stride, row_bytes;
  std::vector<uint8_t> bytes;
};

// A line that is 1 on [0, extent) and 0 elsewhere, blurred by a continuous Gaussian, at position
// c. Pixels are unit squares: a plane full on pixels [0, extent) is that line, and pixel x shows
// it at its centre c = x + 0.5. Sigma 0 leaves the line as it is.
double IntervalProfile(double c, double extent, double sigma) {
  if (sigma == 0.0) return c >= 0.0 && c < extent ? 1.0 : 0.0;
  const auto beyond = [sigma](double t) { return 0.5 * std::erfc(t / (sigma * std::sqrt(2.0))); };
  return beyond(c - extent) - beyond(c);
}

TEST(BlurSigmaForRadius, FollowsTheRadiusRule) {
  EXPECT_FLOAT_EQ(BlurSigmaForRadius(1.0f), 1.07735f);
  EXPECT_FLOAT_EQ(BlurSigmaForRadius(10.0f), 6.2735f);
  EXPECT_FLOAT_EQ(BlurSigmaForRadius(0.5f), 0.788675f);
  for (const float none : {0.0f, -0.0f, -4.0f, -kInf, kNaN}) EXPECT_EQ(BlurSigmaForRadius(none), 0.0f) << none;
}

TEST(BlurMargin, IsThreeSigmaRoundedUpAndBounded) {
  constexpr int32_t kMax = platform::kMaxBlurMargin;
  const struct {
    float sigma;
    int32_t margin;
  } cases[] = {{0.0f, 0},   {-1.0f, 0},         {kNaN, 0},       {-kInf, 0},     {1e-30f, 1},
               {0.3f, 1},   {1.0f, 3},          {1.01f, 4},      {2.5f, 8},      {1365.0f, 4095},
               {1366.0f, kMax}, {1e30f, kMax},  {kInf, kMax}};
  for (const auto& c : cases) EXPECT_EQ(BlurMargin(c.sigma), c.margin) << "sigma " << c.sigma;
}

// A plane that is 255 on the rectangle [0, rect_width) × [0, rect_height) at its top-left corner
// and 0 elsewhere, blurred: every pixel must match the exact Gaussian response, which is the
// product of the two axes' interval profiles. With one sigma 0 this is a straight edge blurred
// across; the rectangle's outer sides lie on the plane's border, where nothing lies outside.
struct RectCase {
  const char* label;
  float sigma_x, sigma_y;
  int rect_width, rect_height, plane_width, plane_height;
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.label; }

// Wide enough that the far side of the plane stays clear of the edge's blur.
constexpr int Span(float sigma) { return 6 * static_cast<int>(sigma) + 8; }

constexpr RectCase VerticalEdge(const char* label, float sigma) {
  return {label, sigma, 0.0f, Span(sigma), 3, 2 * Span(sigma), 3};
}
constexpr RectCase HorizontalEdge(const char* label, float sigma) {
  return {label, 0.0f, sigma, 3, Span(sigma), 3, 2 * Span(sigma)};
}

const RectCase kRectCases[] = {
    VerticalEdge("vertical edge sigma 0.5", 0.5f),
    VerticalEdge("vertical edge sigma 1", 1.0f),
    VerticalEdge("vertical edge sigma 1.5", 1.5f),
    VerticalEdge("vertical edge sigma 1.99", 1.99f),
    VerticalEdge("vertical edge sigma 2", 2.0f),
    VerticalEdge("vertical edge sigma 2.3", 2.3f),
    VerticalEdge("vertical edge sigma 4", 4.0f),
    VerticalEdge("vertical edge sigma 8", 8.0f),
    VerticalEdge("vertical edge sigma 20", 20.0f),
    VerticalEdge("vertical edge sigma 50", 50.0f),
    HorizontalEdge("horizontal edge sigma 0.5", 0.5f),
    HorizontalEdge("horizontal edge sigma 1", 1.0f),
    HorizontalEdge("horizontal edge sigma 1.5", 1.5f),
    HorizontalEdge("horizontal edge sigma 2.3", 2.3f),
    HorizontalEdge("horizontal edge sigma 4", 4.0f),
    HorizontalEdge("horizontal edge sigma 8", 8.0f),
    HorizontalEdge("horizontal edge sigma 20", 20.0f),
    HorizontalEdge("horizontal edge sigma 50", 50.0f),
    {"corner with different sigmas", 3.0f, 7.0f, 26, 50, 52, 100},
    {"corner with an exact kernel across and boxes down", 0.8f, 12.0f, 8, 80, 16, 160},
    {"wide box across and narrow kernel down", 20.0f, 1.2f, 128, 10, 256, 20},
    {"plane far narrower than the blur", 30.0f, 30.0f, 12, 12, 12, 12},
    {"single pixel", 1.0f, 2.5f, 1, 1, 1, 1},
};

class BlurredRectangle : public testing::TestWithParam<RectCase> {};

TEST_P(BlurredRectangle, MatchesTheExactGaussianAtEveryPixel) {
  const RectCase& c = GetParam();
  TestPlane plane(c.plane_width, c.plane_height);
  for (int y = 0; y < c.rect_height; ++y) std::fill_n(plane.Row(y), c.rect_width, 255);
  BlurAlphaPlane(plane.bytes.data(), plane.width, plane.height, plane.stride, c.sigma_x, c.sigma_y);
  // Each axis is within a fraction of a step of the exact profile before rounding; the rows are
  // rounded once between the two passes and once at the end.
  constexpr double kTolerance = 2.0;
  double worst = 0.0;
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      const double expected = 255.0 * IntervalProfile(x + 0.5, c.rect_width, c.sigma_x) *
                              IntervalProfile(y + 0.5, c.rect_height, c.sigma_y);
      worst = std::max(worst, std::abs(plane.At(x, y) - expected));
      ASSERT_NEAR(plane.At(x, y), expected, kTolerance) << "pixel (" << x << ", " << y << ")";
    }
  }
  RecordProperty("worst_error", std::to_string(worst));
  EXPECT_TRUE(plane.SpareBytesUntouched());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlurredRectangle, testing::ValuesIn(kRectCases), LabelName());

// A small bright blob in the middle of a large plane: the blur spreads it but keeps its total.
// Rounding to 8 bits drops the faintest tail pixels (below half a step), so the total is held to
// what an exact Gaussian gives after the same rounding; the rows are also rounded between the
// two passes, which moves the total by a few tenths of a percent. A kernel that does not sum
// to 1 is off by far more.
struct MassCase {
  const char* label;
  float sigma_x, sigma_y;
};
void PrintTo(const MassCase& c, std::ostream* os) { *os << c.label; }

const MassCase kMassCases[] = {
    {"exact kernel", 1.5f, 1.5f},  {"boxes", 4.0f, 4.0f},           {"boxes of two sizes", 3.0f, 9.0f},
    {"kernel and boxes", 0.6f, 6.0f}, {"wide boxes", 12.0f, 12.0f},
};

class BlurredBlob : public testing::TestWithParam<MassCase> {};

TEST_P(BlurredBlob, KeepsItsTotal) {
  const MassCase& c = GetParam();
  constexpr int kSide = 160, kBlob = 16, kFrom = 72;
  TestPlane plane(kSide, kSide);
  for (int y = kFrom; y < kFrom + kBlob; ++y) std::fill_n(plane.Row(y) + kFrom, kBlob, 255);
  BlurAlphaPlane(plane.bytes.data(), plane.width, plane.height, plane.stride, c.sigma_x, c.sigma_y);
  double total = 0.0, rounded_exact = 0.0;
  int spread = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      total += plane.At(x, y);
      spread += plane.At(x, y) != 0;
      rounded_exact += std::round(255.0 * IntervalProfile(x + 0.5 - kFrom, kBlob, c.sigma_x) *
                                  IntervalProfile(y + 0.5 - kFrom, kBlob, c.sigma_y));
    }
  }
  EXPECT_NEAR(total, rounded_exact, 0.005 * kBlob * kBlob * 255.0);
  EXPECT_GT(rounded_exact, 0.99 * kBlob * kBlob * 255.0);
  EXPECT_GT(spread, kBlob * kBlob + 64);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlurredBlob, testing::ValuesIn(kMassCases), LabelName());

// Random premultiplied pixels. Every channel must come out exactly as the single-channel blur of
// that channel alone, and so no colour may exceed its alpha.
struct PremultipliedCase {
  const char* label;
  float sigma_x, sigma_y;
};
void PrintTo(const PremultipliedCase& c, std::ostream* os) { *os << c.label; }

const PremultipliedCase kPremultipliedCases[] = {
    {"across only", 0.7f, 0.0f},     {"down only", 0.0f, 3.0f},     {"both", 2.5f, 9.0f},
    {"wide across", 40.0f, 1.0f},    {"tiny", 0.2f, 0.2f},
};

class PremultipliedBlur : public testing::TestWithParam<PremultipliedCase> {};

TEST_P(PremultipliedBlur, BlursEachChannelAsAPlaneAndKeepsColourWithinAlpha) {
  const PremultipliedCase& c = GetParam();
  // An odd width leaves a partial strip of columns at the right.
  TestPlane pixels(61, 37, 4);
  std::mt19937 random(1234);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      uint8_t* pixel = pixels.Row(y) + 4 * x;
      // Many transparent and many opaque pixels, so that edges are sharp.
      const int alpha = std::clamp(static_cast<int>(random() % 400) - 70, 0, 255);
      pixel[3] = static_cast<uint8_t>(alpha);
      for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>(random() % (alpha + 1));
    }
  }
  std::vector<TestPlane> channels(4, TestPlane(pixels.width, pixels.height));
  for (int i = 0; i < 4; ++i) {
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) channels[i].At(x, y) = pixels.Row(y)[4 * x + i];
    }
    BlurAlphaPlane(channels[i].bytes.data(), pixels.width, pixels.height, channels[i].stride, c.sigma_x, c.sigma_y);
  }
  BlurPremultiplied(pixels.bytes.data(), pixels.width, pixels.height, pixels.stride, c.sigma_x, c.sigma_y);

  const int alpha_byte = std::endian::native == std::endian::little ? 3 : 0;
  int changed = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const uint8_t* pixel = pixels.Row(y) + 4 * x;
      for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(pixel[i], channels[i].At(x, y)) << "channel " << i << " of pixel (" << x << ", " << y << ")";
        ASSERT_LE(pixel[i], pixel[alpha_byte]) << "channel " << i << " of pixel (" << x << ", " << y << ")";
      }
      changed += pixel[alpha_byte] != 0 && pixel[alpha_byte] != 255;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(pixels.SpareBytesUntouched());
}

INSTANTIATE_TEST_SUITE_P(Cases, PremultipliedBlur, testing::ValuesIn(kPremultipliedCases), LabelName());

// Sigmas that must leave an axis alone, and sigmas so wide that a 10 × 10 plane is spread to
// nothing (1e4 is worked through; the wider ones are seen to vanish). Each must finish at once on
// either axis and for either pixel format.
struct HostileSigmaCase {
  const char* label;
  float sigma;
  bool clears;  // otherwise the plane is left as it was
};
void PrintTo(const HostileSigmaCase& c, std::ostream* os) { *os << c.label; }

const HostileSigmaCase kHostileSigmas[] = {
    {"NaN", kNaN, false},
    {"negative", -3.0f, false},
    {"negative infinity", -kInf, false},
    {"zero", 0.0f, false},
    {"negative zero", -0.0f, false},
    {"denormal", 1e-40f, false},
    {"far below a pixel", 1e-7f, false},
    {"infinity", kInf, true},
    {"1e30", 1e30f, true},
    {"1e9", 1e9f, true},
    {"1e4", 1e4f, true},
    {"largest float", std::numeric_limits<float>::max(), true},
};

class HostileSigma : public testing::TestWithParam<HostileSigmaCase> {};

TEST_P(HostileSigma, IsBounded) {
  const HostileSigmaCase& c = GetParam();
  const float sigmas[][2] = {{c.sigma, 0.0f}, {0.0f, c.sigma}, {c.sigma, c.sigma}};
  for (const auto& sigma : sigmas) {
    for (const int bytes_per_pixel : {1, 4}) {
      TestPlane plane(10, 10, bytes_per_pixel);
      for (int y = 0; y < plane.height; ++y) std::fill_n(plane.Row(y), plane.row_bytes, 255);
      const std::vector<uint8_t> before = plane.bytes;
      if (bytes_per_pixel == 1) {
        BlurAlphaPlane(plane.bytes.data(), plane.width, plane.height, plane.stride, sigma[0], sigma[1]);
      } else {
        BlurPremultiplied(plane.bytes.data(), plane.width, plane.height, plane.stride, sigma[0], sigma[1]);
      }
      if (c.clears) {
        for (int y = 0; y < plane.height; ++y) {
          EXPECT_EQ(std::count(plane.Row(y), plane.Row(y) + plane.row_bytes, 0), plane.row_bytes) << "row " << y;
        }
        EXPECT_TRUE(plane.SpareBytesUntouched());
      } else {
        EXPECT_EQ(plane.bytes, before);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSigma, testing::ValuesIn(kHostileSigmas), LabelName());

TEST(GaussianBlur, KeepsBlursWiderThanItsMarginBelowTheExactOne) {
  // Past the kept margin, what spills out between passes is dropped: the result is fainter than
  // the exact blur, never brighter, and not empty.
  for (const float sigma : {3000.0f, 6000.0f}) {
    constexpr int kLength = 3000;
    TestPlane plane(kLength, 1);
    std::fill_n(plane.Row(0), kLength / 2, 255);
    BlurAlphaPlane(plane.bytes.data(), plane.width, plane.height, plane.stride, sigma, 0.0f);
    int lit = 0;
    for (int x = 0; x < kLength; ++x) {
      ASSERT_LE(plane.At(x, 0), 255.0 * IntervalProfile(x + 0.5, kLength / 2, sigma) + 1.0) << sigma << " at " << x;
      lit += plane.At(x, 0) != 0;
    }
    EXPECT_EQ(lit, kLength) << sigma;
  }
}

TEST(GaussianBlur, IgnoresPlanesItCannotUse) {
  // No data at all.
  BlurAlphaPlane(nullptr, 0, 0, 0, 3.0f, 3.0f);
  BlurPremultiplied(nullptr, 0, 0, 0, 3.0f, 3.0f);
  BlurAlphaPlane(nullptr, 5, 5, 5, 3.0f, 3.0f);
  BlurPremultiplied(nullptr, 5, 5, 20, 3.0f, 3.0f);
  // Sizes and strides that do not describe the bytes: nothing is read or written.
  const struct {
    int32_t width, height, stride;
  } shapes[] = {{0, 4, 8}, {4, 0, 8}, {-4, 4, 8}, {4, -4, 8}, {4, 4, 3}, {4, 4, -8}, {1 << 30, 1, 8}};
  for (const auto& shape : shapes) {
    std::vector<uint8_t> bytes(64, 200);
    BlurAlphaPlane(bytes.data(), shape.width, shape.height, shape.stride, 2.0f, 2.0f);
    BlurPremultiplied(bytes.data(), shape.width, shape.height, shape.stride, 2.0f, 2.0f);
    EXPECT_EQ(bytes, std::vector<uint8_t>(64, 200)) << shape.width << " x " << shape.height << " / " << shape.stride;
  }
}

TEST(GaussianBlur, KeepsAUniformInteriorExact) {
  // Far from the border a full plane sees nothing but itself; the blur must not lose or gain
  // a step there, for the exact kernel and the boxes alike.
  for (const float sigma : {1.0f, 5.0f, 17.0f}) {
    TestPlane plane(200, 200, 4);
    for (int y = 0; y < plane.height; ++y) std::fill_n(plane.Row(y), plane.row_bytes, 255);
    BlurPremultiplied(plane.bytes.data(), plane.width, plane.height, plane.stride, sigma, sigma);
    for (int y = 100 - 10; y < 100 + 10; ++y) {
      for (int x = 4 * (100 - 10); x < 4 * (100 + 10); ++x) ASSERT_EQ(plane.At(x, y), 255) << sigma;
    }
  }
}

}  // namespace
