#include "platform/graphics/tiled_blit.h"

#include <algorithm>
#include <optional>

#include "platform/geometry/paint_budget.h"
#include "platform/graphics/cairo_surface.h"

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

// Copies this many or fewer are drawn one by one. More are drawn as one repeating pattern of a
// single copy stretched beforehand (a strip); with more than three copies in view a copy is
// less than half the visible width (or height), and so is the strip.
constexpr int64_t kCopiesDrawnAlone = 3;

int64_t VisibleCopies(const Axis& axis, int64_t from, int64_t to) {
  return axis.repeat ? (to - CellAt(axis, from).start + axis.tile_extent - 1) / axis.tile_extent : 1;
}

struct TilePaint {
  bool blend;
  uint8_t opacity;
};

// Fills device_rect from surface, mapped by matrix (device → surface pixels).
void PaintCell(cairo_t* cr, cairo_surface_t* surface, const TilePaint& paint, const cairo_matrix_t& matrix,
               cairo_extend_t extend, cairo_filter_t filter, const Rect& device_rect) {
  cairo_save(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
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

// Maps device pixels onto the tile within one cell.
cairo_matrix_t CellMatrix(const Cell& column, const Cell& row) {
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, column.scale, row.scale);
  cairo_matrix_translate(&matrix, -static_cast<double>(column.start), -static_cast<double>(row.start));
  return matrix;
}

bool IsStretched(const Cell& column, const Cell& row) { return column.scale != 1.0 || row.scale != 1.0; }

// One copy of the tile as it appears in the first visible cell, limited to the visible stretch
// of the axis that does not repeat. Its top-left pixel lies at (first column, first row).
Bitmap StretchedStrip(cairo_surface_t* tile, const Cell& column, const Cell& row, const Rect& visible, bool repeat_x) {
  const int64_t width = repeat_x ? column.end - column.start : visible.Width();
  const int64_t height = repeat_x ? visible.Height() : row.end - row.start;
  Bitmap strip(static_cast<int>(width), static_cast<int>(height));
  const Cell strip_column{repeat_x ? column.start : visible.left, 0, column.scale};
  const Cell strip_row{repeat_x ? visible.top : row.start, 0, row.scale};
  const CairoSurface surface = SurfaceOver(strip);
  const CairoContext cr(cairo_create(surface.get()));
  cairo_matrix_t matrix = CellMatrix(column, row);
  cairo_matrix_translate(&matrix, static_cast<double>(strip_column.start), static_cast<double>(strip_row.start));
  PaintCell(cr.get(), tile, {false, 255}, matrix, CAIRO_EXTEND_PAD, CAIRO_FILTER_GOOD,
            {0, 0, strip.Width(), strip.Height()});
  return strip;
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
  const CairoSurface tile_pixels = ReadOnlySurfaceOver(copy ? *copy : source, tile);
  const TilePaint paint{blend, opacity};
  const Cell first_column = CellAt(x, visible.left), first_row = CellAt(y, visible.top);
  const bool few = VisibleCopies(x, visible.left, visible.right) * VisibleCopies(y, visible.top, visible.bottom) <=
                   kCopiesDrawnAlone;
  const bool stretched = first_column.scale != 1.0 || first_row.scale != 1.0;
  const bool uses_strip = !few && !(x.repeat && y.repeat);
  // The strip is a stretched copy of the tile as wide (or tall) as one cell and as the visible part.
  const int64_t strip_pixels_drawn =
      uses_strip ? (x.repeat ? (first_column.end - first_column.start) * visible.Height()
                             : (first_row.end - first_row.start) * visible.Width())
                 : 0;
  // A stretched copy reads the tile through a filter, every tile pixel for a shrink.
  const int64_t filtered = strip_pixels_drawn + (stretched ? PaintBudget::Area(tile) : 0);
  const PaintWork work{visible.Offset(-int64_t{origin.x}, -int64_t{origin.y}),
                       few && stretched ? PaintCost::kFiltered : PaintCost::kPlain, filtered * PaintCost::kFiltered};
  dc.DrawWithCairo(work, [&](cairo_t* cr) {
    cairo_identity_matrix(cr);  // device pixels; the clip stays as it is
    if (!few) {
      std::optional<Bitmap> strip;
      if (uses_strip) strip = StretchedStrip(tile_pixels.get(), first_column, first_row, visible, x.repeat);
      const CairoSurface strip_pixels = strip ? SurfaceOver(*strip) : CairoSurface();
      // One repeating pattern of the tile, or of the strip, which already holds the stretch.
      const Cell strip_column{x.repeat ? first_column.start : visible.left, 0, 1.0};
      const Cell strip_row{y.repeat ? first_row.start : visible.top, 0, 1.0};
      PaintCell(cr, strip ? strip_pixels.get() : tile_pixels.get(), paint, CellMatrix(strip_column, strip_row),
                CAIRO_EXTEND_REPEAT, CAIRO_FILTER_NEAREST, visible);
      return;
    }
    for (Cell row = first_row; row.start < visible.bottom; row = NextCell(y, row)) {
      for (Cell column = first_column; column.start < visible.right; column = NextCell(x, column)) {
        const Rect cell = Rect::FromWide(column.start, row.start, column.end, row.end).Intersect(visible);
        // Padding keeps the filter from fading a stretched edge into transparency.
        PaintCell(cr, tile_pixels.get(), paint, CellMatrix(column, row), CAIRO_EXTEND_PAD,
                  IsStretched(column, row) ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST, cell);
      }
    }
  });
}

}  // namespace platform
