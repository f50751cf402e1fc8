#pragma once
#include <cstdint>

// Clamps to [lo, hi]; the upper bound wins when lo > hi.
inline int64_t ClampSize(int64_t v, int64_t lo, int64_t hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return v;
}
