#pragma once
// One line of text shaped in a typeface at a size, for the vector canvas: its width, the
// width of each prefix (so that lines can be broken at any character) and its glyph outlines.
// Indexes count UTF-16 code units, as the toolkit's texts do.

#include <memory>
#include <vector>

#include "platform/geometry/canvas_geometry.h"
#include "platform/system/ui_string.h"
#include "platform/text/typeface.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

class TextRun {
 public:
  TextRun(const Typeface& typeface, float size, UiStringView text);
  ~TextRun();
  TextRun(const TextRun&) = delete;
  TextRun& operator=(const TextRun&) = delete;

  size_t Length() const { return prefix_widths_.size() - 1; }
  float Size() const { return size_; }
  float Width() const { return prefix_widths_.back(); }
  // Width of the first count code units (a cluster counts from its first unit on).
  float PrefixWidth(size_t count) const;
  // How many code units from `start` fit into width, measured from start's left edge.
  size_t CountFitting(size_t start, float width) const;
  // Width of units [start, end).
  float RangeWidth(size_t start, size_t end) const { return PrefixWidth(end) - PrefixWidth(start); }

  // Ink extent of units [start, end) relative to their left edge and baseline (top < 0 above).
  RectF InkBounds(size_t start, size_t end) const;

  // Platform-internal: adds the outlines of units [start, end) with their left edge at x and
  // their baseline at y to cr's path (in cr's user space).
  void AppendPath(cairo_t* cr, size_t start, size_t end, double x, double y) const;

 private:
  UiString text_;
  float size_;
  PangoLayout* layout_ = nullptr;
  std::vector<float> prefix_widths_;  // Length() + 1 entries
  std::vector<int> byte_offsets_;     // UTF-8 offset of each unit, Length() + 1 entries
  const Typeface& typeface_;
};

}  // namespace platform
