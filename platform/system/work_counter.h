#pragma once
// Counts of the steps taken by the paths whose cost must stay near-linear in their input
// (rows looked at, group members visited, text shaped). Tests and the scaling
// probe read them to see how the work grows with the input; nothing on the render path reads
// them back. One render runs on one thread, so plain counters do.

#include <cstdint>

namespace platform {

enum class WorkKind {
  kListRowOrderCheck,    // a list body's row looked at to know whether its rows are in order
  kOptionGroupVisit,     // an option visited to deselect the others of its group
  kTextLineMeasurement,  // a byte of text shaped while a paragraph is broken into lines
  kCount
};

class WorkCounter {
 public:
  static void Add(WorkKind kind, uint64_t steps = 1) { counts_[static_cast<int>(kind)] += steps; }
  static uint64_t Get(WorkKind kind) { return counts_[static_cast<int>(kind)]; }
  static void Reset() {
    for (uint64_t& count : counts_) count = 0;
  }

 private:
  static inline uint64_t counts_[static_cast<int>(WorkKind::kCount)] = {};
};

}  // namespace platform
