#pragma once
// Gradient shaders of the canvas: small immutable values shared between paints. Colours are
// straight 0xAARRGGBB; positions are fractions of the way from start to end (none: even).

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/geometry/canvas_geometry.h"

namespace platform {

// Beyond its ends the colour sequence repeats reflected.
struct LinearGradient {
  PointF start;
  PointF end;
  std::vector<uint32_t> colors;
  std::vector<float> positions;  // empty, or one per colour
};

// Colours run clockwise on screen around the centre, starting to the right (positive x)
// turned by rotation_degrees clockwise.
struct SweepGradient {
  PointF centre;
  std::vector<uint32_t> colors;
  std::vector<float> positions;
  float rotation_degrees = 0;
};

using Shader = std::variant<LinearGradient, SweepGradient>;
using ShaderRef = std::shared_ptr<const Shader>;

// None for an empty colour list.
ShaderRef MakeLinearGradient(PointF start, PointF end, std::vector<uint32_t> colors, std::vector<float> positions);
ShaderRef MakeSweepGradient(PointF centre, std::vector<uint32_t> colors, std::vector<float> positions,
                            float rotation_degrees);

// The colour a gradient has at fraction t ∈ [0, 1] of its length, interpolated per straight
// channel between the neighbouring stops.
uint32_t GradientColorAt(const std::vector<uint32_t>& colors, const std::vector<float>& positions, float t);

}  // namespace platform
