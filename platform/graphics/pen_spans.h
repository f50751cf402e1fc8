#pragma once
// The device pixels an aliased pen covers, as rectangles for one fill. Lines leave out their
// end point; outlines lie inside their box. One-pixel pens follow the dash pattern of their
// style, counted in pixels along the line and carried on around an outline; wider pens are
// centred on the line and always solid.

#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/graphics/pen.h"

namespace platform {

// Pixels outside `visible` may be left out, which keeps the work bounded by its size.
std::vector<Rect> LineSpans(Point from, Point to, const Pen& pen, const Rect& visible);
std::vector<Rect> OutlineSpans(const Rect& box, const Pen& pen, const Rect& visible);

}  // namespace platform
