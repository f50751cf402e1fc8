#pragma once
// Stateless drawing routines of the toolkit's controls: colour fills, two-colour gradients,
// lines, rectangle and rounded-rectangle outlines, scoped clips and the colour HSL shift.
// Colours are 0xAARRGGBB; rectangles exclude right and bottom; coordinates are logical.

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/geometry/region.h"
#include "platform/graphics/device_context.h"

class CPainter {
 public:
  // Alpha 0 paints nothing.
  static void FillColor(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t color);
  // A translucent gradient (average alpha below 255) is the opaque ramp mixed at that alpha.
  static void FillGradient(platform::DeviceContext& dc, const platform::Rect& rect, uint32_t first, uint32_t second,
                           bool vertical, int steps);
  // From (left, top) to (right, bottom), end point excluded; the colour's alpha is ignored.
  static void StrokeLine(platform::DeviceContext& dc, const platform::Rect& points, int width, uint32_t color,
                         int pen_style);
  // The pen lies inside the rectangle.
  static void StrokeRect(platform::DeviceContext& dc, const platform::Rect& rect, int width, uint32_t color);
  // Quarter circles of radius corner_width / 2; the corner height is not used.
  static void StrokeRoundRect(platform::DeviceContext& dc, const platform::Rect& rect, int width, int corner_width,
                              int corner_height, uint32_t color);
  static uint32_t ShiftColorHsl(uint32_t color, int16_t hue, int16_t saturation, int16_t lightness);
};

// Narrows the clip for its lifetime; ending it restores the bounding rectangle of the clip
// that was in force when it opened.
class PaintClip {
 public:
  PaintClip(platform::DeviceContext& dc, const platform::Rect& rect);
  // The paint rectangle ∩ the item rectangle with elliptic corners of the given size.
  PaintClip(platform::DeviceContext& dc, const platform::Rect& paint_rect, const platform::Rect& item_rect,
            int corner_width, int corner_height);
  ~PaintClip();
  PaintClip(const PaintClip&) = delete;
  PaintClip& operator=(const PaintClip&) = delete;

  // Back to the clip in force when the scope opened / to the scope's own region alone.
  void Suspend();
  void Resume();

 private:
  void Open(const platform::Region& scope);

  platform::DeviceContext& dc_;
  platform::Region saved_;
  platform::Region scope_;
};
