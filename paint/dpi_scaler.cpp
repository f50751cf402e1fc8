/*
 * Converts between markup units and pixels through a percentage scale derived from DPI. MulDiv
 * does every multiply and divide in 64 bits with rounding.
 */
#include "paint/dpi_scaler.h"

#include <cstdlib>
#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t{a} * b;
  // Adding half the divisor rounds the magnitude to nearest. For example, 144 DPI gives (14400 +
  // 48) / 96 = 150 and 120 DPI gives 125.
  const int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const int64_t result = ((product < 0) != (c < 0)) ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) return -1;
  return static_cast<int32_t>(result);
}

void DpiScaler::SetDpi(int32_t dpi) {
  scale_ = MulDiv(dpi, 100, 96);
  // Only the first SetDpi sets first_scale_; system-aware windows keep using it.
  if (first_scale_ == 0) first_scale_ = scale_;
}

int32_t DpiScaler::ScalePercent() const {
  if (awareness_ == kUnaware) return 100;
  return awareness_ == kSystemAware ? first_scale_ : scale_;
}

// Converts the percentage back to DPI, so 150 gives 144.
int32_t DpiScaler::Dpi() const { return awareness_ == kUnaware ? 96 : MulDiv(ScalePercent(), 96, 100); }

int32_t DpiScaler::ScaleValue(int32_t value) const {
  return awareness_ == kUnaware ? value : MulDiv(value, ScalePercent(), 100);
}

// The inverse of ScaleValue: at 150, 30 pixels become 20.
int32_t DpiScaler::UnscaleValue(int32_t value) const { return MulDiv(value, 100, ScalePercent()); }

namespace {
template <typename F>
platform::Rect ScaleRectWith(const platform::Rect& r, F scale) {
  const int32_t left = scale(r.left), top = scale(r.top);
  // The size is scaled on its own, not from the scaled edges. For example, at 150, left 3 and
  // width 3 give left 5 and width 5, so right 10, where scaling right 6 alone gives 9. The sums
  // are formed in 64 bits for FromWide.
  return platform::Rect::FromWide(left, top, int64_t{left} + scale(r.Width()), int64_t{top} + scale(r.Height()));
}
}  // namespace

platform::Rect DpiScaler::ScaleRect(const platform::Rect& rect) const {
  return ScaleRectWith(rect, [this](int32_t v) { return ScaleValue(v); });
}

platform::Rect DpiScaler::UnscaleRect(const platform::Rect& rect) const {
  return ScaleRectWith(rect, [this](int32_t v) { return UnscaleValue(v); });
}

platform::Size DpiScaler::ScalePair(const platform::Size& pair) const {
  return {ScaleValue(pair.cx), ScaleValue(pair.cy)};
}
