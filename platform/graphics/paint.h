#pragma once
// How the canvas draws: colour or shader, alpha, fill or stroke, stroke geometry, and the
// optional blur and dash effects. A small value, copied freely.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/shader.h"

namespace platform {

enum class PaintStyle { kFill, kStroke, kStrokeAndFill };
enum class StrokeJoin { kMiter, kRound, kBevel };
enum class StrokeCap { kButt, kRound, kSquare };
enum class FilterQuality { kNone, kLow };  // nearest or bilinear sampling of images

// Blurs the coverage of what is drawn. "outer" keeps only the part outside the shape.
struct BlurMaskFilter {
  enum class Style { kNormal, kOuter };
  Style style = Style::kNormal;
  float sigma = 0;
};

// Blurs the pixels of what is drawn before they are composited.
struct BlurImageFilter {
  float sigma_x = 0;
  float sigma_y = 0;
};

// Dashes along strokes: on, off, on, off … lengths, starting phase into the pattern.
struct DashEffect {
  std::vector<float> intervals;
  float phase = 0;
};

struct Paint {
  uint32_t color = 0xFF000000;  // straight ARGB; its alpha is the paint's alpha
  bool anti_alias = false;
  PaintStyle style = PaintStyle::kFill;
  float stroke_width = 0;  // 0 with kStroke: a one-pixel hairline
  StrokeJoin join = StrokeJoin::kMiter;
  StrokeCap cap = StrokeCap::kButt;
  FilterQuality filter_quality = FilterQuality::kNone;
  ShaderRef shader;  // replaces the colour; the paint's alpha still multiplies it
  std::optional<BlurMaskFilter> mask_filter;
  std::optional<BlurImageFilter> image_filter;
  std::optional<DashEffect> dash;

  uint8_t Alpha() const { return static_cast<uint8_t>(color >> 24); }
  void SetAlpha(uint8_t alpha) { color = (color & 0x00FFFFFF) | (uint32_t{alpha} << 24); }
};

}  // namespace platform
