/*
 * Builds every Region by passing its rectangles through a cairo region and reading back cairo's
 * rectangle list, which gives the canonical form that lets equal areas compare equal. Each
 * rectangle is clamped to kCoordinateLimit on the way in, and a cairo failure yields an empty
 * region. Rounded rectangles are assembled from one middle rectangle plus a one-row rectangle per
 * corner row, and set operations and offsets rebuild their result the same way.
 */
#include "platform/geometry/region.h"

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/geometry/coordinate_limit.h"

namespace platform {
namespace {

struct RegionDeleter {
  void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using CairoRegion = std::unique_ptr<cairo_region_t, RegionDeleter>;

CairoRegion ToCairo(const std::vector<Rect>& rects) {
  std::vector<cairo_rectangle_int_t> boxes;
  boxes.reserve(rects.size());
  for (const Rect& rect : rects) {
    // ClampedOffset with no offset just clamps each edge; a rectangle lying wholly past the limit
    // collapses to zero width or height and is dropped.
    const Rect clamped = ClampedOffset(rect, 0, 0);
    if (!clamped.IsEmpty()) boxes.push_back({clamped.left, clamped.top, clamped.Width(), clamped.Height()});
  }
  // With no boxes left, or more than cairo's int count can hold, an empty cairo region is made
  // instead.
  if (boxes.empty() || boxes.size() > static_cast<size_t>(INT_MAX)) return CairoRegion(cairo_region_create());
  return CairoRegion(cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size())));
}

// Banded, coalesced rectangles of a cairo region; empty when cairo ran out of memory.
std::vector<Rect> FromCairo(const cairo_region_t* region) {
  std::vector<Rect> rects;
  if (cairo_region_status(region) != CAIRO_STATUS_SUCCESS) return rects;
  const int count = cairo_region_num_rectangles(region);
  rects.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t box;
    cairo_region_get_rectangle(region, i, &box);
    // Converts cairo's x, y, width and height to exclusive right and bottom; edges were clamped on
    // the way in, so the sums stay small.
    rects.push_back({box.x, box.y, box.x + box.width, box.y + box.height});
  }
  return rects;
}

using RegionOp = cairo_status_t (*)(cairo_region_t*, const cairo_region_t*);

std::vector<Rect> Combine(const std::vector<Rect>& a, const std::vector<Rect>& b, RegionOp op) {
  CairoRegion result = ToCairo(a);
  const CairoRegion other = ToCairo(b);
  // op writes into result in place; a failed operation gives an empty list rather than a partial
  // one.
  if (op(result.get(), other.get()) != CAIRO_STATUS_SUCCESS) return {};
  return FromCairo(result.get());
}

// How many pixels row `row` (0 = outermost) of a corner band is cut in at each side: a pixel is
// kept when its centre lies inside the ellipse of the corner.
int64_t CornerInset(int64_t row, int64_t ellipse_width, int64_t ellipse_height) {
  const double a = static_cast<double>(ellipse_width) / 2.0;
  const double b = static_cast<double>(ellipse_height) / 2.0;
  // dy is the row centre's height from the ellipse centre as a fraction of b. For an 8 × 8
  // ellipse, row 0 gives dy 0.875, half_width about 1.94 and an inset of ceil(1.56) = 2; row 3
  // gives dy 0.125 and an inset of 0.
  const double dy = (b - (static_cast<double>(row) + 0.5)) / b;
  const double half_width = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
  // The small tolerance keeps centres lying exactly on the ellipse inside it.
  const double inset = std::ceil(a - half_width - 0.5 - 1e-9);
  // The clamp keeps the inset between 0 and half the ellipse width, so the two sides of a row
  // never cross.
  return std::clamp<int64_t>(static_cast<int64_t>(inset), 0, ellipse_width / 2);
}

// Calls visit(i) for every i in [begin, end) ∩ [low, high].
template <typename Visit>
void ForEachIndex(int64_t begin, int64_t end, int64_t low, int64_t high, Visit visit) {
  // Starts at the larger lower bound and stops at whichever upper bound comes first; nothing is
  // visited when the ranges do not overlap.
  for (int64_t i = std::max(begin, low); i < end && i <= high; ++i) visit(i);
}

Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return {ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(right), ClampCoordinate(bottom)};
}

}  // namespace

Region Region::FromRect(const Rect& rect) { return FromRects({rect}); }

Region Region::FromRects(const std::vector<Rect>& rects) {
  const CairoRegion region = ToCairo(rects);
  return Region(FromCairo(region.get()));
}

Region Region::FromRoundRect(const Rect& box, int ellipse_width, int ellipse_height) {
  if (box.IsEmpty()) return {};
  const int64_t left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  // Capping at the box sides means a box 1 pixel wide or tall always takes the plain-rectangle
  // path below.
  const int64_t ew = std::min<int64_t>(std::abs(static_cast<int64_t>(ellipse_width)), right - left);
  const int64_t eh = std::min<int64_t>(std::abs(static_cast<int64_t>(ellipse_height)), bottom - top);
  if (ew < 2 || eh < 2) return FromRect(box);

  // Rows in the top and bottom bands, eh / 2 high each, get their own one-pixel rectangles; the
  // rest of the box is one rectangle. For box 0, 0, 10, 10 with an 8 × 8 ellipse, band is 4, the
  // middle covers rows 4 and 5, the top rows are 0 to 3 and the bottom rows 9 down to 6.
  const int64_t band = eh / 2;
  std::vector<Rect> rows{ClampedRect(left, top + band, right, bottom - band)};
  const auto add_row = [&](int64_t row, int64_t y) {
    const int64_t inset = CornerInset(row, ew, eh);
    rows.push_back(ClampedRect(left + inset, y, right - inset, y + 1));
  };
  // Only rows that can lie inside the coordinate limit are built, so the work stays bounded
  // however large the box.
  const int64_t limit = kCoordinateLimit;
  // Top row i lies at top + i, so only i with top + i within ±limit is built; bottom row i lies at
  // bottom − 1 − i and is bounded the same way.
  ForEachIndex(0, band, -limit - top, limit - top, [&](int64_t i) { add_row(i, top + i); });
  ForEachIndex(0, band, bottom - 1 - limit, bottom - 1 + limit, [&](int64_t i) { add_row(i, bottom - 1 - i); });
  return FromRects(rows);
}

Rect Region::BoundingBox() const {
  Rect box;
  // Union skips empty rectangles, so the all-zero start is replaced by the first real rectangle
  // and an empty region stays all zero.
  for (const Rect& rect : rects_) box = box.Union(rect);
  return box;
}

bool Region::Contains(Point p) const {
  return std::any_of(rects_.begin(), rects_.end(), [p](const Rect& rect) { return rect.Contains(p); });
}

Region Region::Intersect(const Region& other) const {
  return Region(Combine(rects_, other.rects_, cairo_region_intersect));
}

Region Region::Union(const Region& other) const { return Region(Combine(rects_, other.rects_, cairo_region_union)); }

Region Region::Offset(int dx, int dy) const {
  std::vector<Rect> moved;
  moved.reserve(rects_.size());
  // dx and dy widen to 64 bits before the sums; FromRects then re-canonicalises rectangles that
  // the clamp squeezed together or emptied.
  for (const Rect& rect : rects_) moved.push_back(ClampedOffset(rect, dx, dy));
  return FromRects(moved);
}

}  // namespace platform
