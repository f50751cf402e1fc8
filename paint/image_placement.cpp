/*
 * Computes where an image is drawn inside an item rectangle. ImageDestination applies the spec's
 * offsets. When a fixed size is set, AlignImage then places a box of that size on each axis from
 * the align words and shifts it by the padding. Sums are done in 64 bits and handed to
 * Rect::FromWide.
 */
#include "paint/image_placement.h"

#include <algorithm>
#include <array>

namespace {

struct Span {
  int64_t start;
  int64_t end;
};

// One axis of AlignImage: the words in the order they are tried, each placing the box by the
// item's span and the box extent.
using Placement = Span (*)(Span item, int64_t extent);

struct AlignWord {
  UiStringView word;
  Placement place;
};

constexpr Placement kAtStart = [](Span item, int64_t extent) { return Span{item.start, item.start + extent}; };
constexpr Placement kAtEnd = [](Span item, int64_t extent) { return Span{item.end - extent, item.end}; };
// The half is truncated toward zero, also when the box is larger than the item.
constexpr Placement kCentred = [](Span item, int64_t extent) {
  const int64_t start = item.start + (item.end - item.start - extent) / 2;
  return Span{start, start + extent};
};

constexpr std::array<AlignWord, 3> kHorizontal{{
    {u"left", kAtStart},
    {u"center", kCentred},
    {u"right", kAtEnd},
}};

constexpr std::array<AlignWord, 3> kVertical{{
    {u"top", kAtStart},
    {u"vcenter", kCentred},
    {u"bottom", kAtEnd},
}};

Span PlaceOnAxis(const std::array<AlignWord, 3>& words, UiStringView align, Span item, int64_t extent, Span dest) {
  for (const AlignWord& entry : words) {
    // Words are found anywhere in align and tried in array order, so "left center" places the box
    // at the left. With no word for an axis, the destination's span is kept.
    if (align.find(entry.word) != UiStringView::npos) return entry.place(item, extent);
  }
  return dest;
}

}  // namespace

platform::Rect AlignImage(const platform::Rect& item, platform::Size size, UiStringView align,
                          const platform::Rect& padding, const platform::Rect& dest) {
  const Span x = PlaceOnAxis(kHorizontal, align, {item.left, item.right}, size.cx, {dest.left, dest.right});
  const Span y = PlaceOnAxis(kVertical, align, {item.top, item.bottom}, size.cy, {dest.top, dest.bottom});
  // Padding moves the box by left minus right and by top minus bottom; afterwards only the right
  // and bottom ends are held inside the item.
  const int64_t dx = int64_t{padding.left} - padding.right;
  const int64_t dy = int64_t{padding.top} - padding.bottom;
  return platform::Rect::FromWide(x.start + dx, y.start + dy, std::min<int64_t>(x.end + dx, item.right),
                                  std::min<int64_t>(y.end + dy, item.bottom));
}

platform::Rect ImageDestination(const platform::Rect& item, const ImageDrawSpec& spec) {
  platform::Rect dest = item;
  const platform::Rect& offsets = spec.destination;
  if (offsets != platform::Rect{}) {
    // Offsets are relative to the item's top-left corner. Item 100,50,300,150 with offsets
    // 10,5,60,25 gives 110,55,160,75, with right and bottom capped at the item's own.
    dest = platform::Rect::FromWide(int64_t{item.left} + offsets.left, int64_t{item.top} + offsets.top,
                                    std::min<int64_t>(item.right, int64_t{item.left} + offsets.right),
                                    std::min<int64_t>(item.bottom, int64_t{item.top} + offsets.bottom));
  }
  if (spec.size.cx > 0 && spec.size.cy > 0) dest = AlignImage(item, spec.size, spec.align, spec.padding, dest);
  return dest;
}
