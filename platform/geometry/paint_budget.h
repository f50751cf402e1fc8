#pragma once
// A ceiling on the raster work of one render, so that every input within the limits ends in
// bounded time. Each raster operation charges, before it draws, the work it can do in pixel
// units: the pixels it can touch (its device bounding box cut to the clip and the bitmap,
// not its exact coverage) times what touching one costs it. The first operation the budget
// cannot take is skipped whole, and so is every later one of the same render: the picture
// stops there and is never left with an operation half-drawn. The limit is reported once.
//
// Painting runs on one thread. The render pool's workers only draw parts of an operation
// that their caller has paid for (Prepaid), so they never touch the account.

#include <cstddef>
#include <cstdint>

#include "platform/geometry/geometry.h"

namespace platform {

// What one pixel costs each kind of operation, in pixel units (one unit: a pixel of a plain
// fill composited source-over). Measured with bench/paint_budget_bench.cpp.
struct PaintCost {
  // Every operation, whatever it draws: setting up the rasteriser, shaping a run of text.
  static constexpr int64_t kPerOperation = 2048;
  // Fills, strokes, unscaled image copies, clears and masks.
  static constexpr int64_t kPlain = 1;
  // Images sampled through a filter (scaled, rotated): several source pixels per pixel.
  static constexpr int64_t kFiltered = 4;
  // Sources computed per pixel: a linear gradient, a sweep (a mesh of patches).
  static constexpr int64_t kGradient = 8;
  static constexpr int64_t kSweep = 32;
  // Each dash of a dashed stroke.
  static constexpr int64_t kPerDash = 256;
  // Text drawn by its outlines with a stroke (path_measure.h): each pixel of the outlines'
  // length and each corner, to build them and their stroke's edges; and, for each pair of the
  // outline's turns that share rows (within the stroke's width of each other vertically), each
  // pixel of the width: the round joins' edges stay in the scan converter's list of edges on
  // every row they sweep, and that list is walked on each of them. That part rules a wide
  // stroke over much text: it grows with the square of the text on its rows.
  static constexpr int64_t kPerOutlineStep = 256;
  static constexpr int64_t kPerTurnPairAndWidthPixel = 1;
  // Text: its box, plus laying out the run and shaping and rasterising each code unit of it.
  static constexpr int64_t kPerTextRun = 4096;
  static constexpr int64_t kPerCodeUnit = 256;
  // Blurs: byte steps (gaussian_blur.h, BlurWork) per unit.
  static constexpr int64_t kBlurStepsPerUnit = 4;
};

// The work of one operation: the pixels it can touch (device pixels, before the clip), what
// each costs, and work not tied to pixels.
struct PaintWork {
  Rect reach;
  int64_t per_pixel = PaintCost::kPlain;
  int64_t fixed = 0;
};

// Text laid out in `box` (its overflow is cut by the clip or small beside the box).
inline PaintWork TextWork(const Rect& box, size_t code_units) {
  return {box, PaintCost::kPlain, PaintCost::kPerTextRun + static_cast<int64_t>(code_units) * PaintCost::kPerCodeUnit};
}

class PaintBudget {
 public:
  // Chosen so that the largest picture painted over sixteen times, with a shadow of the
  // largest blur across all of it, stays far inside, while the slowest work it admits ends
  // within about a minute (docs/limits.md, "Worst case").
  static constexpr int64_t kDefaultUnits = int64_t{16} << 30;

  // True when an operation of `units` (plus PaintCost::kPerOperation) may draw: the units are
  // then on the account. False once the budget cannot take them, and for every operation after
  // that until the next render.
  static bool Charge(int64_t units);
  // The work's reach cut to `clip` (the clip's bounding box, inside the bitmap).
  static bool Charge(const PaintWork& work, const Rect& clip);
  // Pixels of a rectangle; 0 when empty.
  static int64_t Area(const Rect& rect);

  // Units charged since the current (or last) render began. Outside a render nothing is
  // counted: drawing into bitmaps that no render paints (tests, benchmarks of one operation).
  static int64_t Spent() { return spent_; }
  // Counts renders, so that work done once per render (a blurred mask kept between renders)
  // is charged once in each.
  static uint64_t RenderSerial() { return serial_; }
  // True once an operation was refused in this render.
  static bool Stopped() { return stopped_; }
  static int64_t Units() { return units_; }
  // A smaller budget for tests and fuzzing; 0 or less restores the default.
  static void SetUnitsForTesting(int64_t units);

  // Alive while a render paints. The outermost one opens a new account; nested ones (layers,
  // child bitmaps painted within the render) keep it.
  class Render {
   public:
    Render();
    ~Render() { --depth_; }
    Render(const Render&) = delete;
    Render& operator=(const Render&) = delete;
  };

  // While alive on a thread, its charges are taken without counting: the parts of an
  // operation whose whole cost was charged before they are drawn (a nine-patch's patches, the
  // tiles that the render pool draws).
  class Prepaid {
   public:
    Prepaid() : previous_(prepaid_) { prepaid_ = true; }
    ~Prepaid() { prepaid_ = previous_; }
    Prepaid(const Prepaid&) = delete;
    Prepaid& operator=(const Prepaid&) = delete;

   private:
    bool previous_;
  };

 private:
  static inline int64_t units_ = kDefaultUnits;
  static inline int64_t spent_ = 0;
  static inline bool stopped_ = false;
  static inline int depth_ = 0;
  static inline uint64_t serial_ = 0;
  static inline thread_local bool prepaid_ = false;
};

}  // namespace platform
