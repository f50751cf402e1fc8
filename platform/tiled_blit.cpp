#include "platform/tiled_blit.h"

#include <algorithm>
#include <optional>

#include "platform/cairo_surface.h"

namespace platform {
namespace {

// One axis of a layout, in device pixels.
struct Axis {
  int64_t start;
  int64_t end;
  int32_t tile_extent;
  bool repeat;
};

// A stretch of the axis covered by one copy of the tile.
struct Cell {
  int64_t start;
  int64_t end;
  double scale;  // tile pixels per device pixel
};

// The cell holding `from` (start ≤ from < end).
Cell CellAt(const Axis& axis, int64_t from) {
  if (!axis.repeat) {
    return {axis.start, axis.end, static_cast<double>(axis.tile_extent) / static_cast<double>(axis.end - axis.start)};
  }
  const int64_t start = axis.start + (from - axis.start) / axis.tile_extent * axis.tile_extent;
  return {start, std::min(start + axis.tile_extent, axis.end), 1.0};
}

// A stretched axis has one cell; the one after it lies at the axis end.
Cell NextCell(const Axis& axis, const Cell& cell) {
  if (!axis.repeat) return {axis.end, axis.end, cell.scale};
  const int64_t start = cell.start + axis.tile_extent;
  return {start, std::min(start + axis.tile_extent, axis.end), 1.0};
}

struct TilePaint {
  cairo_surface_t* tile;
  bool blend;
  uint8_t opacity;
};

// Fills device_rect from the tile, mapped by matrix (device → tile pixels).
void PaintCell(cairo_t* cr, const TilePaint& paint, const cairo_matrix_t& matrix, cairo_extend_t extend,
               cairo_filter_t filter, const Rect& device_rect) {
  cairo_save(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(paint.tile);
  cairo_pattern_set_matrix(pattern, &matrix);
  cairo_pattern_set_extend(pattern, extend);
  cairo_pattern_set_filter(pattern, filter);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_rectangle(cr, device_rect.left, device_rect.top, device_rect.Width(), device_rect.Height());
  if (paint.blend) {
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, paint.opacity / 255.0);
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawTiledBitmap(DeviceContext& dc, const Bitmap& source, const TileLayout& layout, bool blend, uint8_t opacity) {
  const Rect tile = layout.tile.Intersect({0, 0, source.Width(), source.Height()});
  if (tile.IsEmpty() || layout.area.IsEmpty() || (blend && opacity == 0)) return;
  const Point origin = dc.ViewportOrigin();
  const Axis x{int64_t{layout.area.left} + origin.x, int64_t{layout.area.right} + origin.x, tile.Width(),
               layout.repeat_x};
  const Axis y{int64_t{layout.area.top} + origin.y, int64_t{layout.area.bottom} + origin.y, tile.Height(),
               layout.repeat_y};
  // Everything below works inside the clip, which lies inside the bitmap.
  const Rect clip = dc.ClipRegion().BoundingBox();
  const Rect visible = Rect::FromWide(std::max<int64_t>(clip.left, x.start), std::max<int64_t>(clip.top, y.start),
                                      std::min<int64_t>(clip.right, x.end), std::min<int64_t>(clip.bottom, y.end));
  if (visible.IsEmpty()) return;

  std::optional<Bitmap> copy;  // drawing a bitmap onto itself reads from a copy
  if (&source == &dc.SelectedBitmap()) copy.emplace(source);
  const CairoSurface pixels = ReadOnlySurfaceOver(copy ? *copy : source, tile);
  const TilePaint paint{pixels.get(), blend, opacity};
  dc.DrawWithCairo([&](cairo_t* cr) {
    cairo_identity_matrix(cr);  // device pixels; the clip stays as it is
    if (x.repeat && y.repeat) {
      // One repeating pattern, anchored at the first visible copy, instead of a copy per cell.
      cairo_matrix_t matrix;
      cairo_matrix_init_translate(&matrix, -static_cast<double>(CellAt(x, visible.left).start),
                                  -static_cast<double>(CellAt(y, visible.top).start));
      PaintCell(cr, paint, matrix, CAIRO_EXTEND_REPEAT, CAIRO_FILTER_NEAREST, visible);
      return;
    }
    for (Cell row = CellAt(y, visible.top); row.start < visible.bottom; row = NextCell(y, row)) {
      for (Cell column = CellAt(x, visible.left); column.start < visible.right; column = NextCell(x, column)) {
        const Rect cell = Rect::FromWide(column.start, row.start, column.end, row.end).Intersect(visible);
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, column.scale, row.scale);
        cairo_matrix_translate(&matrix, -static_cast<double>(column.start), -static_cast<double>(row.start));
        const bool stretched = column.scale != 1.0 || row.scale != 1.0;
        // Padding keeps the filter from fading a stretched edge into transparency.
        PaintCell(cr, paint, matrix, CAIRO_EXTEND_PAD, stretched ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST, cell);
      }
    }
  });
}

}  // namespace platform
