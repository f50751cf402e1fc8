#include "paint/nine_slice.h"

#include <array>

#include "platform/graphics/tiled_blit.h"

namespace {

using platform::Rect;

// The three bands of one axis: the leading border, the middle, the trailing border.
using Bands = std::array<int32_t, 4>;

Bands SplitAxis(int32_t start, int32_t end, int32_t leading, int32_t trailing) {
  return {start, platform::Saturate(int64_t{start} + leading), platform::Saturate(int64_t{end} - trailing), end};
}

Rect Slice(const Bands& columns, const Bands& rows, int column, int row) {
  return {columns[column], rows[row], columns[column + 1], rows[row + 1]};
}

struct SliceBlit {
  platform::DeviceContext& dc;
  const platform::Bitmap& bitmap;
  const Rect& visible;
  bool blend;
  uint8_t fade;

  void Draw(const Rect& source, const Rect& target) const {
    if (source.IsEmpty() || target.Intersect(visible).IsEmpty()) return;
    if (blend) {
      dc.BlendBitmap(bitmap, source, target, fade);
    } else {
      dc.CopyBitmap(bitmap, source, target);
    }
  }

  void Tile(const Rect& source, const Rect& target, bool tile_x, bool tile_y) const {
    if (source.IsEmpty() || target.Intersect(visible).IsEmpty()) return;
    platform::DrawTiledBitmap(dc, bitmap, {source, target, tile_x, tile_y}, blend, fade);
  }
};

// Border slices in drawing order after the centre: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
constexpr std::array<std::array<int, 2>, 8> kBorderSlices{
    {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};

}  // namespace

void BlitNineSlice(platform::DeviceContext& dc, const platform::Bitmap& bitmap, const Rect& dest, const Rect& paint,
                   const Rect& source, const Rect& corners, const NineSliceStyle& style) {
  // A part meeting paint is drawn whole: the context's clip is the only cut. Parts that meet
  // paint only outside the clip would draw nothing, so they are skipped too.
  const Rect visible = paint.Intersect(dc.ClipBox());
  if (visible.IsEmpty()) return;
  const bool blend = style.blend || style.fade < 255;
  const SliceBlit blit{dc, bitmap, visible, blend, style.fade};

  // An opaque image drawn at its own size: only the part under paint is copied.
  if (!blend && dest.Width() == source.Width() && dest.Height() == source.Height() && corners == Rect{}) {
    const Rect part = dest.Intersect(paint);
    if (part.IsEmpty()) return;
    const Rect from = part.Offset(int64_t{source.left} - dest.left, int64_t{source.top} - dest.top);
    blit.Draw(from, part);
    return;
  }

  const Bands dest_columns = SplitAxis(dest.left, dest.right, corners.left, corners.right);
  const Bands dest_rows = SplitAxis(dest.top, dest.bottom, corners.top, corners.bottom);
  const Bands source_columns = SplitAxis(source.left, source.right, corners.left, corners.right);
  const Bands source_rows = SplitAxis(source.top, source.bottom, corners.top, corners.bottom);
  const auto source_slice = [&](int column, int row) { return Slice(source_columns, source_rows, column, row); };
  const auto dest_slice = [&](int column, int row) { return Slice(dest_columns, dest_rows, column, row); };

  if (!style.hole) {
    if (style.tile_x || style.tile_y) {
      blit.Tile(source_slice(1, 1), dest_slice(1, 1), style.tile_x, style.tile_y);
    } else {
      blit.Draw(source_slice(1, 1), dest_slice(1, 1));
    }
  }
  for (const auto& [column, row] : kBorderSlices) blit.Draw(source_slice(column, row), dest_slice(column, row));
}
