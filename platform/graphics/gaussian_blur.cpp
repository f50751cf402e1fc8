#include "platform/graphics/gaussian_blur.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/geometry/coordinate_limit.h"

namespace platform {
namespace {

// Below this sigma the exact kernel has at most 13 taps, and boxes a pixel or two wide cannot
// follow the Gaussian's shape.
constexpr double kExactKernelBelow = 2.0;

// Wider blurs are done as this one, which keeps window sizes modest whole numbers. Long before
// it, a blur leaves no more than a faint wash of any plane (see kMaxBlurMargin).
constexpr double kMaxSigma = 1e6;

// Bytes of neighbouring columns blurred together by the vertical pass: whole cache lines of
// reads per row, and room for the compiler to vectorise across them.
constexpr int kStripBytes = 32;

// Byte offset of alpha in a pixel: the high byte of a native 32-bit word.
constexpr int kAlphaByte = std::endian::native == std::endian::little ? 3 : 0;

// A half-open range of positions along a line.
struct Span {
  int64_t begin;
  int64_t end;
};

// The sum of the 2 radius + 1 samples centred on a position, times weight.
struct BoxWindow {
  int64_t radius = 0;
  double weight = 0.0;
};

// One of the three box passes: a narrow box and a wide box, stacked. Each box has a whole
// radius plus end taps of fractional weight, so its variance is exactly what is asked; that
// makes it two windows, one a sample wider than the other.
struct BoxPass {
  std::array<BoxWindow, 4> windows;

  int64_t Reach() const {
    int64_t reach = 0;
    for (const BoxWindow& window : windows) reach = std::max(reach, window.radius);
    return reach;
  }
};

// How one axis is blurred.
struct AxisPlan {
  bool active = false;
  std::vector<double> kernel;  // weights for offsets -R..R; empty when the box passes are used
  std::array<BoxPass, 3> passes;
  int64_t pad = 0;  // samples kept on either side of a line for what spills out of the plane
  // The largest share of one sample that any output receives; no pass raises a line's maximum,
  // so no output exceeds the line's sum times this.
  double peak = 1.0;
};

// A box of variance `variance` (in pixels squared) carrying `share` of the pass's weight, written
// to two windows: the largest whole radius r whose plain box, of variance r (r + 1) / 3, is not
// wider than asked, and end taps at ±(r + 1) weighted to make up the difference.
void SetVarianceBox(double variance, double share, BoxWindow* windows) {
  double r = std::floor(0.5 * std::sqrt(12.0 * variance + 1.0) - 0.5);
  // The square root may land a hair off a whole number.
  if ((r + 1.0) * (r + 2.0) / 3.0 <= variance) r += 1.0;
  if (r > 0.0 && r * (r + 1.0) / 3.0 > variance) r -= 1.0;
  const double tap = std::clamp((2.0 * r + 1.0) * (r * (r + 1.0) / 3.0 - variance) /
                                    (2.0 * (variance - (r + 1.0) * (r + 1.0))),
                                0.0, 1.0);
  const double width = 2.0 * r + 1.0 + 2.0 * tap;
  windows[0] = {static_cast<int64_t>(r), share * (1.0 - tap) / width};
  windows[1] = {static_cast<int64_t>(r) + 1, share * tap / width};
}

// Three passes of this kernel have the variance of the wanted Gaussian and its fourth moment
// too. A box of variance v has a fourth moment of 1.8 v^2, a Gaussian's is 3 v^2; a mix of a
// narrow and a wide box, with share s on the narrow one and mean variance v, reaches 3 v^2 (a
// fourth cumulant of zero) when the two variances are v (1 - sqrt(2 (1 - s) / 3 s)) and
// v (1 + sqrt(2 s / 3 (1 - s))). The share 4/5 gave the smallest error on blurred edges.
BoxPass StackedBoxPass(double pass_variance) {
  constexpr double kNarrowShare = 0.8;
  constexpr double s = kNarrowShare;
  const double narrow = pass_variance * (1.0 - std::sqrt(2.0 * (1.0 - s) / (3.0 * s)));
  const double wide = pass_variance * (1.0 + std::sqrt(2.0 * s / (3.0 * (1.0 - s))));
  BoxPass pass;
  SetVarianceBox(narrow, s, &pass.windows[0]);
  SetVarianceBox(wide, 1.0 - s, &pass.windows[2]);
  return pass;
}

// Weights of the Gaussian integrated over each pixel: the exact response to a unit square.
std::vector<double> ExactKernel(double sigma) {
  const auto radius = static_cast<int>(std::ceil(3.0 * sigma));
  const double scale = 1.0 / (sigma * std::sqrt(2.0));
  const auto beyond = [scale](double x) { return 0.5 * std::erfc(x * scale); };
  std::vector<double> kernel;
  double total = 0.0;
  for (int k = -radius; k <= radius; ++k) {
    kernel.push_back(beyond(k - 0.5) - beyond(k + 0.5));
    total += kernel.back();
  }
  // The tails past 3 sigma are dropped; scale the rest so that no value is lost.
  for (double& weight : kernel) weight /= total;
  return kernel;
}

AxisPlan MakeAxisPlan(float sigma) {
  AxisPlan plan;
  if (!(sigma > 0.0f)) return plan;
  plan.active = true;
  const double s = std::min(static_cast<double>(sigma), kMaxSigma);
  if (s < kExactKernelBelow) {
    plan.kernel = ExactKernel(s);
    plan.pad = static_cast<int64_t>(plan.kernel.size() / 2);
    return plan;
  }
  // A kernel of whole samples applied to unit-square pixels has the variance of the continuous
  // Gaussian plus that of one pixel, 1/12.
  const double pass_variance = (s * s + 1.0 / 12.0) / 3.0;
  plan.passes.fill(StackedBoxPass(pass_variance));
  // Every window is centred, so the centre sample gets all four weights.
  plan.peak = 0.0;
  for (const BoxWindow& window : plan.passes[0].windows) plan.peak += window.weight;
  // What the first pass spreads out of the plane comes back in through the other two.
  plan.pad = std::min<int64_t>(plan.passes[1].Reach() + plan.passes[2].Reach(), kMaxBlurMargin);
  return plan;
}

// Samples are held in fixed point between passes, with this many fraction bits: a sum over a
// whole line (the plane and its pad on either side) of full samples fits in 31 bits, and the
// steps (1/16) are far finer than the final rounding to whole values.
constexpr int kFractionBits = 4;
constexpr int32_t kFixedOne = 1 << kFractionBits;
static_assert(int64_t{255} * kFixedOne * (kCoordinateLimit + 2 * kMaxBlurMargin) <=
              std::numeric_limits<int32_t>::max());

// Where a line's samples lie in a plane: samples `sample_step` bytes apart, each of `lanes`
// values. Lanes come in groups of `group` neighbouring bytes (a pixel, or a strip of columns),
// groups `group_step` bytes apart (rows blurred together). Lanes beyond `lanes` are zero and not
// stored.
struct LineView {
  uint8_t* first;
  ptrdiff_t sample_step;
  int group;
  ptrdiff_t group_step;
  int lanes;

  ptrdiff_t LaneOffset(int lane) const { return lane / group * group_step + lane % group; }
};

// Blurs lines of `length` samples, Lanes values per sample, along the line. Buffers are sized
// once, by the line and the plan's pad. Every lane goes through the same arithmetic, which is
// monotonic, so a premultiplied colour lane never ends above its alpha lane.
template <int Lanes>
class LineBlur {
 public:
  LineBlur(const AxisPlan& plan, int32_t length, bool premultiplied)
      : plan_(plan),
        length_(length),
        premultiplied_(premultiplied),
        values_(static_cast<size_t>(length + 2 * plan.pad) * Lanes),
        // Prefix sums reach up to a line further on either side; the kernel path needs one line.
        sums_(static_cast<size_t>(3 * (length + 2 * plan.pad) + 1) * Lanes) {
    for (const BoxPass& pass : plan.passes) {
      for (const BoxWindow& window : pass.windows) weights_.push_back(static_cast<float>(window.weight));
    }
    for (const double weight : plan.kernel) kernel_.push_back(static_cast<float>(weight));
  }

  void Blur(const LineView& line) {
    Load(line);
    if (!kernel_.empty()) {
      Convolve();
      Store(line, At(sums_, plan_.pad));
      return;
    }
    // Each pass computes what the passes after it read: the plane and, around it, their reach.
    const int64_t reach_after[3] = {plan_.passes[1].Reach() + plan_.passes[2].Reach(), plan_.passes[2].Reach(), 0};
    Span in{plan_.pad, plan_.pad + length_};
    for (int k = 0; k < 3; ++k) {
      const int64_t margin = std::min(reach_after[k], plan_.pad);
      const Span out{plan_.pad - margin, plan_.pad + length_ + margin};
      RunBoxPass(k, in, out);
      in = out;
    }
    Store(line, At(values_, plan_.pad));
  }

 private:
  static int32_t* At(std::vector<int32_t>& buffer, int64_t position) {
    return &buffer[static_cast<size_t>(position) * Lanes];
  }

  static int32_t ToFixed(float value) { return static_cast<int32_t>(value + 0.5f); }

  // The plane's samples go to positions [pad, pad + length); the pad around them is zero.
  void Load(const LineView& line) {
    std::fill_n(values_.begin(), plan_.pad * Lanes, 0);
    std::fill(values_.begin() + (plan_.pad + length_) * Lanes, values_.end(), 0);
    std::array<ptrdiff_t, Lanes> offsets;
    for (int l = 0; l < line.lanes; ++l) offsets[l] = line.LaneOffset(l);
    for (int64_t i = 0; i < length_; ++i) {
      const uint8_t* source = line.first + i * line.sample_step;
      int32_t* target = At(values_, plan_.pad + i);
      if (line.group >= line.lanes) {
        for (int l = 0; l < line.lanes; ++l) target[l] = source[l] << kFractionBits;
      } else {
        for (int l = 0; l < line.lanes; ++l) target[l] = source[offsets[l]] << kFractionBits;
      }
      std::fill(target + line.lanes, target + Lanes, 0);
    }
  }

  // Rounds to the nearest whole value. In a premultiplied plane every four lanes are a pixel.
  void Store(const LineView& line, const int32_t* samples) const {
    std::array<ptrdiff_t, Lanes> offsets;
    for (int l = 0; l < line.lanes; ++l) offsets[l] = line.LaneOffset(l);
    std::array<uint8_t, Lanes> bytes;
    for (int64_t i = 0; i < length_; ++i) {
      const int32_t* source = samples + i * Lanes;
      for (int l = 0; l < Lanes; ++l) {
        bytes[l] = static_cast<uint8_t>(std::clamp((source[l] + kFixedOne / 2) >> kFractionBits, 0, 255));
      }
      // Kept by the arithmetic already; this makes it plain.
      if (premultiplied_) {
        for (int p = 0; p + 4 <= Lanes; p += 4) {
          for (int c = 0; c < 4; ++c) bytes[p + c] = std::min(bytes[p + c], bytes[p + kAlphaByte]);
        }
      }
      uint8_t* target = line.first + i * line.sample_step;
      if (line.group >= line.lanes) {
        std::copy_n(bytes.begin(), line.lanes, target);
      } else {
        for (int l = 0; l < line.lanes; ++l) target[offsets[l]] = bytes[l];
      }
    }
  }

  // The exact kernel over the plane's positions, into sums_.
  void Convolve() {
    const auto radius = static_cast<int64_t>(kernel_.size() / 2);
    for (int64_t x = plan_.pad; x < plan_.pad + length_; ++x) {
      std::array<float, Lanes> sum{};
      for (int64_t k = -radius; k <= radius; ++k) {
        const float weight = kernel_[static_cast<size_t>(k + radius)];
        const int32_t* source = At(values_, x - k);
        for (int l = 0; l < Lanes; ++l) sum[l] += weight * static_cast<float>(source[l]);
      }
      int32_t* target = At(sums_, x);
      for (int l = 0; l < Lanes; ++l) target[l] = ToFixed(sum[l]);
    }
  }

  // Replaces the values on `out` by pass k applied to the values on `in` (zero elsewhere),
  // through prefix sums so that each output costs the same whatever the window sizes.
  void RunBoxPass(int k, Span in, Span out) {
    // A window this wide already covers the whole input from every output position.
    const int64_t covering = std::max(out.end - in.begin, in.end - out.begin);
    std::array<int64_t, 4> radii;
    int64_t reach = 0;
    for (size_t t = 0; t < radii.size(); ++t) {
      radii[t] = std::min(plan_.passes[k].windows[t].radius, covering);
      reach = std::max(reach, radii[t]);
    }
    const float* weights = &weights_[static_cast<size_t>(k) * radii.size()];
    // sums_ at j - lo: the sum of the input before position j, for j in [lo, hi].
    const int64_t lo = out.begin - reach;
    const int64_t hi = out.end + reach;
    std::array<int32_t, Lanes> running{};
    for (int64_t j = lo; j <= hi; ++j) {
      std::copy(running.begin(), running.end(), At(sums_, j - lo));
      if (j < in.begin || j >= in.end) continue;
      const int32_t* value = At(values_, j);
      for (int l = 0; l < Lanes; ++l) running[l] += value[l];
    }
    // Lane by lane with the four windows together, so that each sum stays in a register.
    const std::array<int64_t, 4> after = {radii[0] + 1, radii[1] + 1, radii[2] + 1, radii[3] + 1};
    const std::array<int64_t, 4> before = {-radii[0], -radii[1], -radii[2], -radii[3]};
    const std::array<float, 4> w = {weights[0], weights[1], weights[2], weights[3]};
    for (int64_t x = out.begin; x < out.end; ++x) {
      const int32_t* a0 = At(sums_, x - lo + after[0]);
      const int32_t* a1 = At(sums_, x - lo + after[1]);
      const int32_t* a2 = At(sums_, x - lo + after[2]);
      const int32_t* a3 = At(sums_, x - lo + after[3]);
      const int32_t* b0 = At(sums_, x - lo + before[0]);
      const int32_t* b1 = At(sums_, x - lo + before[1]);
      const int32_t* b2 = At(sums_, x - lo + before[2]);
      const int32_t* b3 = At(sums_, x - lo + before[3]);
      int32_t* target = At(values_, x);
      for (int l = 0; l < Lanes; ++l) {
        const float sum = w[0] * static_cast<float>(a0[l] - b0[l]) + w[1] * static_cast<float>(a1[l] - b1[l]) +
                          w[2] * static_cast<float>(a2[l] - b2[l]) + w[3] * static_cast<float>(a3[l] - b3[l]);
        target[l] = ToFixed(sum);
      }
    }
  }

  const AxisPlan& plan_;
  int64_t length_;
  bool premultiplied_;
  std::vector<float> weights_;  // four windows for each pass
  std::vector<float> kernel_;
  std::vector<int32_t> values_;
  std::vector<int32_t> sums_;
};

struct Plane {
  uint8_t* data;
  int32_t width;
  int32_t height;
  int32_t stride;
  int bytes_per_pixel;

  bool Usable() const {
    return data != nullptr && width > 0 && height > 0 && width <= kCoordinateLimit && height <= kCoordinateLimit &&
           int64_t{stride} >= int64_t{width} * bytes_per_pixel;
  }
  uint8_t* Row(int32_t y) const { return data + static_cast<ptrdiff_t>(y) * stride; }
};

// Rows blurred together along their length: single-channel rows, one per lane, or
// premultiplied rows, four lanes each.
constexpr int kRowLanes = 16;

void BlurRows(const Plane& plane, const AxisPlan& plan) {
  const int rows = kRowLanes / plane.bytes_per_pixel;
  LineBlur<kRowLanes> blur(plan, plane.width, plane.bytes_per_pixel == 4);
  for (int32_t y = 0; y < plane.height; y += rows) {
    const int lanes = std::min(rows, plane.height - y) * plane.bytes_per_pixel;
    blur.Blur({plane.Row(y), plane.bytes_per_pixel, plane.bytes_per_pixel, plane.stride, lanes});
  }
}

// Down the columns, a strip of neighbouring bytes at a time.
void BlurColumns(const Plane& plane, const AxisPlan& plan) {
  LineBlur<kStripBytes> blur(plan, plane.height, plane.bytes_per_pixel == 4);
  const int32_t row_bytes = plane.width * plane.bytes_per_pixel;
  for (int32_t x = 0; x < row_bytes; x += kStripBytes) {
    blur.Blur({plane.data + x, plane.stride, kStripBytes, 0, std::min(kStripBytes, row_bytes - x)});
  }
}

// True when the axis spreads a line so thin that every output rounds to 0 (with room to spare
// for float rounding): then there is no need to work through the line and its pad.
bool Vanishes(const AxisPlan& plan, int32_t length) {
  return plan.active && 255.0 * kFixedOne * length * plan.peak < 0.25;
}

void BlurPlane(const Plane& plane, float sigma_x, float sigma_y) {
  if (!plane.Usable()) return;
  const AxisPlan horizontal = MakeAxisPlan(sigma_x);
  const AxisPlan vertical = MakeAxisPlan(sigma_y);
  if (Vanishes(horizontal, plane.width) || Vanishes(vertical, plane.height)) {
    for (int32_t y = 0; y < plane.height; ++y) std::fill_n(plane.Row(y), plane.width * plane.bytes_per_pixel, 0);
    return;
  }
  if (horizontal.active) BlurRows(plane, horizontal);
  if (vertical.active) BlurColumns(plane, vertical);
}

// Byte steps for blurring `lines` lines of `length` samples along one axis.
int64_t AxisWork(const AxisPlan& plan, int64_t length, int64_t lines, int bytes_per_pixel) {
  if (!plan.active) return 0;
  constexpr int64_t kLoadAndStore = 2;
  const int64_t passes = plan.kernel.empty() ? static_cast<int64_t>(plan.passes.size())
                                             : static_cast<int64_t>(plan.kernel.size());
  return lines * (length + 2 * plan.pad) * bytes_per_pixel * (passes + kLoadAndStore);
}

}  // namespace

int64_t BlurWork(int32_t width, int32_t height, int bytes_per_pixel, float sigma_x, float sigma_y) {
  if (width <= 0 || height <= 0) return 0;
  return AxisWork(MakeAxisPlan(sigma_x), width, height, bytes_per_pixel) +
         AxisWork(MakeAxisPlan(sigma_y), height, width, bytes_per_pixel);
}

float BlurSigmaForRadius(float radius) { return radius > 0.0f ? 0.57735f * radius + 0.5f : 0.0f; }

int32_t BlurMargin(float sigma) {
  if (!(sigma > 0.0f)) return 0;
  const double margin = std::ceil(3.0 * static_cast<double>(sigma));
  return margin >= kMaxBlurMargin ? kMaxBlurMargin : static_cast<int32_t>(margin);
}

void BlurAlphaPlane(uint8_t* data, int32_t width, int32_t height, int32_t stride, float sigma_x, float sigma_y) {
  BlurPlane({data, width, height, stride, 1}, sigma_x, sigma_y);
}

void BlurPremultiplied(uint8_t* data, int32_t width, int32_t height, int32_t stride, float sigma_x,
                       float sigma_y) {
  BlurPlane({data, width, height, stride, 4}, sigma_x, sigma_y);
}

}  // namespace platform
