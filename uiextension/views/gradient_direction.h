#pragma once
// Where a linear gradient runs across a rectangle, from its direction text: "hor",
// "leftbottom", "rightbottom", an angle such as "45deg" (0 upward, 90 to the right,
// clockwise on screen), or anything else for top to bottom.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

struct GradientPoint {
  float x = 0;
  float y = 0;
  friend bool operator==(const GradientPoint&, const GradientPoint&) = default;
};

// The colours run from start (first colour) to end (last colour), mirrored beyond both.
struct GradientLine {
  GradientPoint start;
  GradientPoint end;
};

// Fills know the corner directions; borders know only angles and "hor".
enum class GradientVariant { kFill, kBorder };

// None when the text is an angle without its number ("deg"): no gradient is drawn then.
std::optional<GradientLine> GradientEndPoints(UiStringView direction, const platform::Rect& rect,
                                              GradientVariant variant);

// The clockwise start rotation in degrees of a sweep gradient; none when the text holds no
// angle.
std::optional<int32_t> SweepRotation(UiStringView direction);

// The stop positions to give a gradient of colour_count colours: the positions when there is
// one per colour, otherwise none, which spreads the colours evenly.
std::span<const float> StopPositionsFor(size_t colour_count, std::span<const float> positions);
