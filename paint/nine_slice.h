#pragma once
// Drawing an image part into a destination as nine slices: corners kept at their size, edges
// stretched along their length, the centre stretched or tiled (or left out).

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"

struct NineSliceStyle {
  bool blend = false;  // source-over with the image's alpha; otherwise pixels are replaced
  uint8_t fade = 255;  // constant opacity; below 255 it blends whatever blend says
  bool hole = false;   // leave the centre out
  bool tile_x = false;
  bool tile_y = false;
};

// Draws source of bitmap into dest. Each part whose destination meets paint is drawn whole,
// cut only by the context's clip; an opaque image at its own size without corners copies just
// the part of dest under paint. corners are the border widths (left, top, right, bottom), the
// same in source and destination. A tiled centre repeats the source centre
// unscaled from the centre's top-left corner, the last copy cut; along an axis that is not
// tiled it is stretched.
void BlitNineSlice(platform::DeviceContext& dc, const platform::Bitmap& bitmap, const platform::Rect& dest,
                   const platform::Rect& paint, const platform::Rect& source, const platform::Rect& corners,
                   const NineSliceStyle& style);
