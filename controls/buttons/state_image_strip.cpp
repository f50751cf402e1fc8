#include "controls/buttons/state_image_strip.h"

#include <algorithm>
#include <string>

#include "paint/image_draw_spec.h"
#include "paint/paint_manager.h"
#include "platform/system/warning_sink.h"

namespace {

UiString Number(int64_t value) { return platform::AsciiToUi(std::to_string(value)); }

UiString RectText(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return Number(left) + u"," + Number(top) + u"," + Number(right) + u"," + Number(bottom);
}

bool ImageAvailable(CPaintManagerUI& manager, UiStringView name, UiStringView type) {
  const platform::WarningSink::Quiet quiet;  // a missing file here is the usual case
  return manager.AcquireImage(name, type, 0, false) != nullptr;
}

// The part of a cell's descriptor before its source. A cell is parsed again when drawn, which
// at a scale other than 100 % would rename the already renamed file (strip@150@150.png) and
// scale the destination once more. A skin that holds a file of that doubled name keeps it;
// otherwise the cell names the file the strip was measured from under nodpi (so neither its
// name nor the source within it changes) with the destination as written, scaled once.
UiString CellHead(CPaintManagerUI& manager, UiStringView descriptor, const ImageDrawSpec& spec) {
  const int32_t percent = manager.GetDpiScaler().ScalePercent();
  platform::Rect dest = spec.destination;
  UiString pinned;
  if (TakesDpiFileName(spec, percent) &&
      !ImageAvailable(manager, DpiFileName(spec.image_name, percent), spec.resource_type)) {
    dest = ParseDrawSpec(descriptor, {}, nullptr).destination;
    pinned = u" nodpi='true'";
  }
  return u"res='" + spec.image_name + u"' restype='" + spec.resource_type + u"' dest='" +
         RectText(dest.left, dest.top, dest.right, dest.bottom) + u"'" + pinned + u" source='";
}

}  // namespace

std::vector<UiString> CutStateImageStrip(CPaintManagerUI& manager, UiStringView descriptor, int32_t count,
                                         int32_t max_cells) {
  if (count <= 0 || max_cells <= 0) return {};
  const ImageDrawSpec* spec = manager.DrawSpecFor(descriptor, {});
  if (!spec) return {};
  const LoadedImage* image = manager.AcquireImage(spec->image_name, spec->resource_type, spec->mask, false);
  if (!image || image->width <= 0 || image->height <= 0) return {};

  const int64_t cell = image->width / count;
  const UiString head = CellHead(manager, descriptor, *spec);
  std::vector<UiString> cells;
  const int32_t n = std::min(count, max_cells);
  for (int64_t i = 0; i < n; ++i) {
    cells.push_back(head + RectText(i * cell, 0, (i + 1) * cell, image->height) + u"'");
  }
  return cells;
}
