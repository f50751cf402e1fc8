#include "uiextension/views/gradient_direction.h"

#include <cmath>

#include "platform/system/number_text.h"

namespace {

// The toolkit's value of pi, as a 32-bit float.
constexpr float kPi = 3.1415925f;

bool ContainsIgnoreCase(UiStringView text, UiStringView word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (platform::EqualsIgnoreCase(text.substr(i, word.size()), word)) return true;
  }
  return false;
}

// The number text before an angle's "deg", or none when the text is no angle. "deg" is
// recognised in any case, but the number ends only at a lower-case "deg"; without one the
// whole text is the number text, read as far as it is numeric.
std::optional<UiStringView> AngleNumberText(UiStringView direction) {
  if (!ContainsIgnoreCase(direction, u"deg")) return std::nullopt;
  return direction.substr(0, direction.find(u"deg"));
}

// 0 ≤ result < 360.
int32_t NormalisedDegrees(int32_t degrees) {
  const int32_t d = degrees % 360;
  return d < 0 ? d + 360 : d;
}

// Like a CSS gradient line: the end points sit on the corners or edges the angle points away
// from and towards, so the gradient covers the rectangle exactly.
GradientLine AngleLine(int32_t degrees, const platform::Rect& rect) {
  const int32_t d = NormalisedDegrees(degrees);
  const float theta = static_cast<float>(d % 90) * kPi / 180.0f;
  const float sin_t = std::sin(theta);
  const float cos_t = std::cos(theta);
  const float w = static_cast<float>(rect.right - rect.left);
  const float h = static_cast<float>(rect.bottom - rect.top);
  const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
  const float r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
  if (d < 90 || (d >= 180 && d < 270)) {
    const float g = w * sin_t + h * cos_t;
    const float dx = g * sin_t, dy = g * cos_t;
    if (d < 180) return {{l, b}, {l + dx, b - dy}};
    return {{r, t}, {r - dx, t + dy}};
  }
  const float g = h * sin_t + w * cos_t;
  const float dx = g * cos_t, dy = g * sin_t;
  if (d < 270) return {{l, t}, {l + dx, t + dy}};
  return {{r, b}, {r - dx, b - dy}};
}

GradientLine NamedLine(UiStringView direction, const platform::Rect& rect, GradientVariant variant) {
  const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
  const float r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
  if (platform::EqualsIgnoreCase(direction, u"hor")) return {{l, t}, {r, t}};
  if (variant == GradientVariant::kFill) {
    if (platform::EqualsIgnoreCase(direction, u"leftbottom")) return {{r, t}, {l, b}};
    if (platform::EqualsIgnoreCase(direction, u"rightbottom")) return {{l, t}, {r, b}};
  }
  return {{l, t}, {l, b}};
}

}  // namespace

std::optional<GradientLine> GradientEndPoints(UiStringView direction, const platform::Rect& rect,
                                              GradientVariant variant) {
  const auto number = AngleNumberText(direction);
  if (!number) return NamedLine(direction, rect, variant);
  if (number->empty()) return std::nullopt;
  return AngleLine(platform::ReadInt(*number), rect);
}

std::optional<int32_t> SweepRotation(UiStringView direction) {
  const auto number = AngleNumberText(direction);
  if (!number) return std::nullopt;
  return platform::ReadInt(*number);
}

std::span<const float> StopPositionsFor(size_t colour_count, std::span<const float> positions) {
  return positions.size() == colour_count ? positions : std::span<const float>{};
}
