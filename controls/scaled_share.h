#pragma once
// a × b / c for sizes from markup, whose product may leave 64 bits: exact while it fits,
// else in long double.

#include <cstdint>
#include <cstdlib>
#include <limits>

inline int64_t ScaledShare(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  if (a != 0 && std::llabs(b) > std::numeric_limits<int64_t>::max() / std::llabs(a)) {
    const long double share = static_cast<long double>(a) * static_cast<long double>(b) / static_cast<long double>(c);
    if (share >= 9.2e18L) return std::numeric_limits<int64_t>::max();
    if (share <= -9.2e18L) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(share);
  }
  return a * b / c;
}
