#pragma once
// Pixel comparisons for drawing tests: premultiplied 0xAARRGGBB values, channel by channel.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics/bitmap.h"

inline testing::AssertionResult PixelNear(const platform::Bitmap& bitmap, int x, int y, uint32_t expected,
                                          int tolerance = 1) {
  const uint32_t actual = bitmap.PixelAt(x, y);
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%d, %d) is 0x%08X, expected 0x%08X ±%d", x, y, actual, expected,
                    tolerance);
      return testing::AssertionFailure() << text;
    }
  }
  return testing::AssertionSuccess();
}

// One character per pixel of a row or column: 'x' where alpha is not 0, '.' elsewhere.
inline std::string CoverageRow(const platform::Bitmap& bitmap, int y, int from_x, int to_x) {
  std::string row;
  for (int x = from_x; x < to_x; ++x) row += (bitmap.PixelAt(x, y) >> 24) != 0 ? 'x' : '.';
  return row;
}

inline std::string CoverageColumn(const platform::Bitmap& bitmap, int x, int from_y, int to_y) {
  std::string column;
  for (int y = from_y; y < to_y; ++y) column += (bitmap.PixelAt(x, y) >> 24) != 0 ? 'x' : '.';
  return column;
}
