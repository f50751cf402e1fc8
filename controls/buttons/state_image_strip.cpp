#include "controls/buttons/state_image_strip.h"

#include <algorithm>
#include <string>

#include "paint/paint_manager.h"

namespace {

UiString Number(int64_t value) { return platform::AsciiToUi(std::to_string(value)); }

UiString RectText(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return Number(left) + u"," + Number(top) + u"," + Number(right) + u"," + Number(bottom);
}

}  // namespace

std::vector<UiString> CutStateImageStrip(CPaintManagerUI& manager, UiStringView descriptor, int32_t count,
                                         int32_t max_cells) {
  if (count <= 0 || max_cells <= 0) return {};
  const ImageDrawSpec* spec = manager.DrawSpecFor(descriptor, {});
  if (!spec) return {};
  const LoadedImage* image = manager.AcquireImage(spec->image_name, spec->resource_type, spec->mask, false);
  if (!image || image->width <= 0 || image->height <= 0) return {};

  // The parsed name and destination are written as they are: at a scale other than 100 %
  // they are renamed and scaled once more when a cell is drawn.
  const int64_t cell = image->width / count;
  const platform::Rect& dest = spec->destination;
  const UiString head = u"res='" + spec->image_name + u"' restype='" + spec->resource_type + u"' dest='" +
                        RectText(dest.left, dest.top, dest.right, dest.bottom) + u"' source='";
  std::vector<UiString> cells;
  const int32_t n = std::min(count, max_cells);
  for (int64_t i = 0; i < n; ++i) {
    cells.push_back(head + RectText(i * cell, 0, (i + 1) * cell, image->height) + u"'");
  }
  return cells;
}
