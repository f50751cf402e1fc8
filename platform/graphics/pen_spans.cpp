#include "platform/graphics/pen_spans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/geometry/coordinate_limit.h"

namespace platform {
namespace {

// Line endpoints are held this close to the origin so that the product of two line extents
// (the Bresenham share below) fits in 64 bits.
constexpr int64_t kLineCoordinateLimit = int64_t{1} << 29;

// Alternating drawn and skipped runs in pixels, starting with a drawn one.
struct DashPattern {
  std::array<int, 6> runs;
  int count;
};

constexpr std::array<DashPattern, 4> kDashPatterns = {{
    {{18, 6}, 2},                // dash
    {{3, 3}, 2},                 // dot
    {{9, 6, 3, 6}, 4},           // dash-dot
    {{9, 3, 3, 3, 3, 3}, 6},     // dash-dot-dot
}};

// None for pens that draw solid.
const DashPattern* PatternFor(const Pen& pen) {
  if (pen.width > 1) return nullptr;
  switch (pen.style) {
    case PenStyle::kDash: return &kDashPatterns[0];
    case PenStyle::kDot: return &kDashPatterns[1];
    case PenStyle::kDashDot: return &kDashPatterns[2];
    case PenStyle::kDashDotDot: return &kDashPatterns[3];
    default: return nullptr;
  }
}

bool IsDrawn(const DashPattern* pattern, int64_t position) {
  if (pattern == nullptr) return true;
  int period = 0;
  for (int i = 0; i < pattern->count; ++i) period += pattern->runs[static_cast<size_t>(i)];
  int64_t offset = position % period;
  for (int i = 0; i < pattern->count; ++i) {
    offset -= pattern->runs[static_cast<size_t>(i)];
    if (offset < 0) return i % 2 == 0;
  }
  return false;
}

int64_t PenWidth(const Pen& pen) { return std::clamp<int64_t>(pen.width, 1, kCoordinateLimit); }

Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return {ClampCoordinate(left), ClampCoordinate(top), ClampCoordinate(right), ClampCoordinate(bottom)};
}

// Grows the last span instead of adding a neighbour with the same extent across the line.
void AppendMerged(std::vector<Rect>& spans, const Rect& rect) {
  if (!spans.empty()) {
    Rect& last = spans.back();
    const bool same_rows = last.top == rect.top && last.bottom == rect.bottom;
    const bool same_columns = last.left == rect.left && last.right == rect.right;
    if (same_rows && (last.right == rect.left || last.left == rect.right)) {
      last = {std::min(last.left, rect.left), last.top, std::max(last.right, rect.right), last.bottom};
      return;
    }
    if (same_columns && (last.bottom == rect.top || last.top == rect.bottom)) {
      last = {last.left, std::min(last.top, rect.top), last.right, std::max(last.bottom, rect.bottom)};
      return;
    }
  }
  spans.push_back(rect);
}

// round(step × minor / steps), halves away from the start; |minor| ≤ steps.
int64_t MinorShare(int64_t step, int64_t minor, int64_t steps) {
  const int64_t share = (2 * step * std::abs(minor) + steps) / (2 * steps);
  return minor < 0 ? -share : share;
}

// Adds the pixels from `from` up to but not including `to`; the dash pattern starts `phase`
// pixels in. Returns the number of pixel steps of the line.
int64_t AddLine(Point from, Point to, const Pen& pen, const Rect& visible, int64_t phase, std::vector<Rect>& spans) {
  const auto clamp = [](int32_t v) { return std::clamp<int64_t>(v, -kLineCoordinateLimit, kLineCoordinateLimit); };
  const int64_t x0 = clamp(from.x), y0 = clamp(from.y), dx = clamp(to.x) - x0, dy = clamp(to.y) - y0;
  const bool x_major = std::abs(dx) >= std::abs(dy);
  const int64_t major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
  const int64_t major = x_major ? dx : dy, minor = x_major ? dy : dx;
  const int64_t steps = std::abs(major);
  if (steps == 0) return 0;
  const int64_t direction = major > 0 ? 1 : -1;
  // Pixels across the line so that a slanted wide line keeps its width perpendicular to it.
  const double slant = std::hypot(static_cast<double>(dx), static_cast<double>(dy)) / static_cast<double>(steps);
  const int64_t across = std::max<int64_t>(1, std::llround(static_cast<double>(PenWidth(pen)) * slant));

  const int64_t low = x_major ? visible.left : visible.top, high = x_major ? visible.right : visible.bottom;
  const int64_t first = std::max<int64_t>(0, direction > 0 ? low - major0 : major0 - high + 1);
  const int64_t end = std::min<int64_t>(steps, direction > 0 ? high - major0 : major0 - low + 1);
  const DashPattern* pattern = PatternFor(pen);
  for (int64_t i = first; i < end; ++i) {
    if (!IsDrawn(pattern, phase + i)) continue;
    const int64_t along = major0 + direction * i;
    const int64_t start = minor0 + MinorShare(i, minor, steps) - across / 2;
    const Rect pixel = x_major ? ClampedRect(along, start, along + 1, start + across)
                               : ClampedRect(start, along, start + across, along + 1);
    if (!pixel.IsEmpty()) AppendMerged(spans, pixel);
  }
  return steps;
}

}  // namespace

std::vector<Rect> LineSpans(Point from, Point to, const Pen& pen, const Rect& visible) {
  std::vector<Rect> spans;
  if (pen.style != PenStyle::kNone) AddLine(from, to, pen, visible, 0, spans);
  return spans;
}

std::vector<Rect> OutlineSpans(const Rect& raw_box, const Pen& pen, const Rect& visible) {
  const Rect box = ClampedOffset(raw_box, 0, 0);
  if (pen.style == PenStyle::kNone || box.IsEmpty()) return {};
  std::vector<Rect> spans;
  if (PatternFor(pen) != nullptr) {
    // A one-pixel-thin box is a single line, so no pixel is walked twice.
    const Point top_left{box.left, box.top}, top_right{box.right - 1, box.top};
    const Point bottom_right{box.right - 1, box.bottom - 1}, bottom_left{box.left, box.bottom - 1};
    if (box.Height() == 1) {
      AddLine(top_left, {box.right, box.top}, pen, visible, 0, spans);
    } else if (box.Width() == 1) {
      AddLine(top_left, {box.left, box.bottom}, pen, visible, 0, spans);
    } else {
      int64_t phase = 0;
      for (const auto& [from, to] : {std::pair{top_left, top_right}, std::pair{top_right, bottom_right},
                                     std::pair{bottom_right, bottom_left}, std::pair{bottom_left, top_left}}) {
        phase += AddLine(from, to, pen, visible, phase, spans);
      }
    }
    return spans;
  }
  const int64_t width = PenWidth(pen);
  if (2 * width >= box.Width() || 2 * width >= box.Height()) return {box};
  return {
      ClampedRect(box.left, box.top, box.right, box.top + width),
      ClampedRect(box.left, box.bottom - width, box.right, box.bottom),
      ClampedRect(box.left, box.top + width, box.left + width, box.bottom - width),
      ClampedRect(box.right - width, box.top + width, box.right, box.bottom - width),
  };
}

}  // namespace platform
