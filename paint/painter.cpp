/*
 * Implements CPainter as thin calls on the device context, plus the PaintClip scope. Fills and
 * outlines return early when the colour's alpha is 0 or the rectangle is empty. Lines are the
 * exception: they are drawn whatever the colour says. PaintClip turns logical rectangles into
 * device regions by adding the viewport origin. It saves the outer clip's bounding box before
 * narrowing the clip, and puts that box back when it ends. ShiftColorHsl converts RGB to HSL,
 * turns the hue and scales saturation and lightness by percent, then converts back and keeps the
 * alpha byte.
 */
#include "paint/painter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t Alpha(uint32_t color) { return color >> 24; }
constexpr uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (color & 0x00FFFFFF) | (alpha << 24); }

// Clip regions live in device pixels, so the logical rectangle is moved by the viewport origin.
// For example, origin (10, 20) turns (0, 0, 5, 5) into (10, 20, 15, 25).
platform::Region DeviceRegion(const platform::DeviceContext& dc, const platform::Rect& logical) {
  const platform::Point origin = dc.ViewportOrigin();
  return platform::Region::FromRect(logical.Offset(origin.x, origin.y));
}

}  // namespace

void CPainter::FillColor(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color) {
  if (Alpha(color) == 0 || rect.IsEmpty()) return;
  dc.FillRect(rect, color);
}

void CPainter::FillGradient(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t first, uint32_t second,
                            bool vertical, int /*steps*/) {
  // The shift truncates: alphas 255 and 0 give 127, and 1 and 0 give 0, which paints nothing.
  const uint32_t alpha = (Alpha(first) + Alpha(second)) >> 1;
  if (alpha == 0 || rect.IsEmpty()) return;
  // The colours' own alphas are not interpolated: the ramp is opaque, mixed at the average.
  dc.FillGradient(rect, WithAlpha(first, alpha), WithAlpha(second, alpha),
                  vertical ? platform::GradientDirection::kVertical : platform::GradientDirection::kHorizontal);
}

// There is no early return here, so alpha 0 or an empty rectangle still draws an opaque line.
void CPainter::StrokeLine(platform::DeviceContext& dc, const platform::Rect& points, int width, uint32_t color,
                          int pen_style) {
  // Lines carry no alpha of their own; they come out opaque.
  dc.DrawLine({points.left, points.top}, {points.right, points.bottom},
              platform::Pen{WithAlpha(color, 255), width, platform::PenStyleFromCode(pen_style)});
}

void CPainter::StrokeRect(platform::DeviceContext& dc, const platform::Rect& rect, int width, uint32_t color) {
  // A pen width of zero or less draws nothing.
  if (Alpha(color) == 0 || rect.IsEmpty() || width <= 0) return;
  dc.StrokeRect(rect, platform::Pen{color, width, platform::PenStyle::kSolid});
}

void CPainter::StrokeRoundRect(platform::DeviceContext& dc, const platform::Rect& rect, int width, int corner_width,
                               int /*corner_height*/, uint32_t color) {
  if (Alpha(color) == 0 || rect.IsEmpty() || width <= 0) return;
  // Width and height shrink by one so the outline stays inside the excluded right and bottom
  // edges. The radius uses integer division: corner 7 gives radius 3.
  const platform::RoundedRect shape{static_cast<double>(rect.left), static_cast<double>(rect.top),
                                    static_cast<double>(rect.Width() - 1), static_cast<double>(rect.Height() - 1),
                                    static_cast<double>(corner_width / 2)};
  dc.StrokeRoundedRect(shape, width, color);
}

uint32_t CPainter::ShiftColorHsl(uint32_t color, int16_t hue, int16_t saturation, int16_t lightness) {
  // The neutral shift returns the colour untouched, so no float round trip can change it.
  if (hue == 180 && saturation == 100 && lightness == 100) return color;
  const float r = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(color & 0xFF) / 255.0f;
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float delta = max - min;
  const float l = (max + min) / 2;
  float h = 0, s = 0;
  if (delta > 0) {
    s = l <= 0.5f ? delta / (max + min) : delta / (2 - max - min);
    // The sector is picked by the smallest channel. Pure red (1, 0, 0) takes the first branch,
    // since b is tested first: 60 * (1 + (0 - 1) / 1) = 0.
    if (b == min) {
      h = 60 * (1 + (g - r) / delta);
    } else if (r == min) {
      h = 60 * (3 + (b - g) / delta);
    } else {
      h = 60 * (5 + (r - b) / delta);
    }
    h = std::fmod(h, 360.0f);
  }
  // Hue 180 means no turn. Hue 0 turns red (0) to -180, which the next line brings to 180, cyan.
  float h2 = h + static_cast<float>(hue - 180);
  if (h2 <= 0) h2 += 360;
  // Percentages above 100 can push the values past 1; the clamp in channel keeps the result within
  // 0 to 255.
  const float s2 = s * static_cast<float>(saturation) / 100;
  const float l2 = l * static_cast<float>(lightness) / 100;
  const float q = 2 * l2 < 1 ? l2 * (1 + s2) : l2 + s2 - l2 * s2;
  const float p = 2 * l2 - q;
  const auto channel = [p, q](float t) {
    // This wraps t into [0, 1), so base ± 1/3 and hues above 360 need no other range check.
    t -= std::floor(t);
    float v;
    if (6 * t < 1) {
      v = p + (q - p) * 6 * t;
    } else if (2 * t < 1) {
      v = q;
    } else if (3 * t < 2) {
      v = p + (q - p) * (2.0f / 3 - t) * 6;
    } else {
      v = p;
    }
    // The value is truncated, not rounded.
    return static_cast<uint32_t>(std::clamp(v * 255, 0.0f, 255.0f));
  };
  const float base = h2 / 360;
  // Red, green and blue are read at base + 1/3, base and base − 1/3.
  return (color & 0xFF000000) | (channel(base + 1.0f / 3) << 16) | (channel(base) << 8) | channel(base - 1.0f / 3);
}

// --- PaintClip ---

PaintClip::PaintClip(platform::DeviceContext& dc, const platform::Rect& rect) : dc_(dc) {
  Open(DeviceRegion(dc, rect));
}

PaintClip::PaintClip(platform::DeviceContext& dc, const platform::Rect& paint_rect, const platform::Rect& item_rect,
                     int corner_width, int corner_height)
    : dc_(dc) {
  const platform::Point origin = dc.ViewportOrigin();
  const platform::Region rounded =
      platform::Region::FromRoundRect(item_rect.Offset(origin.x, origin.y), corner_width, corner_height);
  // The rounded region is built in device pixels as well, so both parts line up before they are
  // intersected.
  Open(DeviceRegion(dc, paint_rect).Intersect(rounded));
}

void PaintClip::Open(const platform::Region& scope) {
  // The saved region is taken before the clip narrows, so it holds the outer clip. A
  // non-rectangular outer clip comes back as its bounding box.
  saved_ = platform::Region::FromRect(dc_.ClipRegion().BoundingBox());
  scope_ = scope;
  dc_.IntersectClip(scope_);
}

PaintClip::~PaintClip() { dc_.SetClipRegion(saved_); }

void PaintClip::Suspend() { dc_.SetClipRegion(saved_); }

void PaintClip::Resume() { dc_.SetClipRegion(scope_); }
