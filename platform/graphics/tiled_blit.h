#pragma once
// Covering an area with copies of one part of a bitmap laid side by side, as image
// backgrounds and nine-slice centres do. Only the copies under the clip are drawn, so the
// work follows the visible part of the area, not its size or the tile's.

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"

namespace platform {

struct TileLayout {
  Rect tile;  // the part of the source that is repeated; cut to the source
  Rect area;  // logical; copies start at its top-left corner and are cut at its right and bottom
  // An axis that does not repeat stretches the tile over the area's extent instead.
  bool repeat_x = false;
  bool repeat_y = false;
};

// blend: source-over with the tile's premultiplied alpha scaled by opacity / 255; otherwise
// the covered pixels are replaced.
void DrawTiledBitmap(DeviceContext& dc, const Bitmap& source, const TileLayout& layout, bool blend, uint8_t opacity);

}  // namespace platform
