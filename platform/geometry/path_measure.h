#pragma once
// The size of a cairo path as the stroker sees it, and what stroking it costs in paint units.
// Platform-internal: only platform/*.cpp include this.

#include <cairo.h>

#include <cstdint>

namespace platform {

struct PathSize {
  double length = 0;    // of the flattened path, in pixels
  int64_t corners = 0;  // points of the flattened path
  // Full turns of the path's direction, summed over its corners: a round join sweeps the
  // stroke's pen once around per turn.
  double turns = 0;
  // Pairs of those turns whose heights lie within the reach given to MeasurePath of each
  // other, however far apart across (each pair counted both ways, a turn with itself once).
  double turn_pairs = 0;
};

// The current path of cr, flattened at cr's tolerance; the path itself is left as it was.
// Turns are paired when their heights are within about `reach` pixels of each other.
PathSize MeasurePath(cairo_t* cr, double reach);

// Filling the path and stroking it `width` wide, in paint units (PaintCost; measured with
// bench/paint_budget_bench.cpp, BM_WorkOutlinedText). Measure the path with a reach of the
// width plus the size of a glyph: the pen's sweeps around turns that far apart share rows.
int64_t StrokeWork(const PathSize& path, double width);

}  // namespace platform
