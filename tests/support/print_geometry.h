/*
 * Gives GoogleTest PrintTo overloads inside namespace platform, where argument lookup finds them,
 * so failed assertions show geometry as numbers.
 */
#pragma once
// Readable geometry in test failure messages.

#include <ostream>

#include "platform/geometry/geometry.h"

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace platform
