/*
 * Reads one or two decimal numbers from attribute text as finite floats: NaN becomes 0, and values
 * outside the float range are clamped, so 1e40 becomes the largest float.
 */
#include "uiextension/views/decimal_value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/system/number_text.h"

namespace {

float ToFiniteFloat(double value) {
  if (std::isnan(value)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

}  // namespace

float ReadDecimal(UiStringView text) {
  size_t pos = 0;
  return ToFiniteFloat(platform::ReadDouble(text, pos));
}

std::array<float, 2> ReadDecimalPair(UiStringView text) {
  const auto values = platform::ReadDoubleList<2>(text);
  return {ToFiniteFloat(values[0]), ToFiniteFloat(values[1])};
}
