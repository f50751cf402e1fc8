/*
 * Charges run on the painting thread's account: a refusal latches until the next render, and only
 * the outermost Render resets the account.
 */
#include "platform/geometry/paint_budget.h"

#include "platform/system/warning_sink.h"

namespace platform {

bool PaintBudget::Charge(int64_t units) {
  if (prepaid_ || depth_ == 0) return true;
  if (stopped_) return false;
  // Negative costs count as zero, and every counted charge adds kPerOperation: a charge of 0 takes
  // 2048 units.
  units = (units > 0 ? units : 0) + PaintCost::kPerOperation;
  if (units > units_ - spent_) {
    stopped_ = true;
    ReportLimit("paint work of the picture", units_, "pixel units");
    return false;
  }
  spent_ += units;
  return true;
}

bool PaintBudget::Charge(const PaintWork& work, const Rect& clip) {
  return Charge(Area(work.reach.Intersect(clip)) * work.per_pixel + work.fixed);
}

int64_t PaintBudget::Area(const Rect& rect) {
  return rect.IsEmpty() ? 0 : int64_t{rect.Width()} * rect.Height();
}

void PaintBudget::SetUnitsForTesting(int64_t units) { units_ = units > 0 ? units : kDefaultUnits; }

PaintBudget::Render::Render() {
  // Depth 0 before the increment marks the outermost Render; nested ones only raise the depth.
  if (depth_++ > 0) return;
  spent_ = 0;
  stopped_ = false;
  ++serial_;
}

}  // namespace platform
