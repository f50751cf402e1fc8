/*
 * Builds shared, immutable gradient shaders and finds a gradient's colour at a fraction of its
 * length. Both makers move their vectors into the stored value and return null for an empty colour
 * list. GradientColorAt finds the two stops around t and mixes them one byte at a time.
 */
#include "platform/graphics/shader.h"

#include <algorithm>
#include <cmath>

namespace platform {

ShaderRef MakeLinearGradient(PointF start, PointF end, std::vector<uint32_t> colors, std::vector<float> positions) {
  if (colors.empty()) return nullptr;
  return std::make_shared<const Shader>(LinearGradient{start, end, std::move(colors), std::move(positions)});
}

ShaderRef MakeSweepGradient(PointF centre, std::vector<uint32_t> colors, std::vector<float> positions,
                            float rotation_degrees) {
  if (colors.empty()) return nullptr;
  return std::make_shared<const Shader>(
      SweepGradient{centre, std::move(colors), std::move(positions), rotation_degrees});
}

uint32_t GradientColorAt(const std::vector<uint32_t>& colors, const std::vector<float>& positions, float t) {
  if (colors.empty()) return 0;
  const size_t n = colors.size();
  if (n == 1) return colors[0];
  auto position = [&](size_t i) {
    // Without exactly one position per colour the stops are spread evenly: three colours sit at 0,
    // 0.5 and 1.
    return positions.size() == n ? positions[i] : static_cast<float>(i) / static_cast<float>(n - 1);
  };
  // The negated comparison also sends a NaN t to the first colour.
  if (!(t > position(0))) return colors[0];
  for (size_t i = 1; i < n; ++i) {
    const float p0 = position(i - 1), p1 = position(i);
    // The search stops at the first stop at or beyond t; a t past every stop falls through to the
    // last colour.
    if (t > p1) continue;
    // Two stops at the same position take the later colour outright instead of dividing by zero.
    const float f = p1 > p0 ? (t - p0) / (p1 - p0) : 1.0f;
    uint32_t out = 0;
    // Each of the four bytes is mixed on its own: halfway between 0xFF000000 and 0xFF0000FF gives
    // blue 128 (127.5 rounded) and alpha 0xFF.
    for (int shift = 0; shift < 32; shift += 8) {
      const float a = static_cast<float>((colors[i - 1] >> shift) & 0xFF);
      const float b = static_cast<float>((colors[i] >> shift) & 0xFF);
      const long v = std::lround(a + (b - a) * std::clamp(f, 0.0f, 1.0f));
      out |= static_cast<uint32_t>(std::clamp(v, 0L, 255L)) << shift;
    }
    return out;
  }
  return colors[n - 1];
}

}  // namespace platform
