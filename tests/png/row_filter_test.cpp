/*
 * Tests FilterRow, which writes a filter-type byte and then the filtered row into an output one
 * byte longer than the row, and returns the filter it chose. FilterAndCheck runs it into a buffer
 * with a guard byte, checks the type byte and rebuilds the row with Unfilter, a decoder-side
 * reverse of None, Sub and Up with four bytes per pixel. ExpectedFilter repeats the choice with
 * plain byte loops, and the noise test compares the two.
 */
#include "png/row_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The row back from its filtered form, as a PNG decoder reads it.
Bytes Unfilter(const Bytes& filtered, const Bytes& above) {
  Bytes row(filtered.begin() + 1, filtered.end());
  for (size_t i = 0; i < row.size(); ++i) {
    switch (filtered[0]) {
      case 0: break;
      // Sub adds the byte four places to the left, which is already restored, so the loop must run
      // left to right.
      case 1: row[i] = static_cast<uint8_t>(row[i] + (i >= 4 ? row[i - 4] : 0)); break;
      // With no row above, Up adds zero.
      case 2: row[i] = static_cast<uint8_t>(row[i] + (above.empty() ? 0 : above[i])); break;
      default: ADD_FAILURE() << "filter " << int{filtered[0]};
    }
  }
  return row;
}

// Byte by byte: the sums of the differences, each as a signed byte.
RowFilter ExpectedFilter(const Bytes& row, const Bytes& above) {
  uint64_t sub = 0, up = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    // The wrapped difference is read as a signed byte before abs: 3 − 253 = −250 becomes 6, so it
    // counts 6, not 250.
    sub += static_cast<uint64_t>(std::abs(static_cast<int8_t>(row[i] - (i >= 4 ? row[i - 4] : 0))));
    up += static_cast<uint64_t>(std::abs(static_cast<int8_t>(row[i] - (above.empty() ? 0 : above[i]))));
  }
  // Sub is chosen only when its sum is strictly smaller. A tie, such as an all-zero first row with
  // both sums 0, gives None when there is no row above and Up when there is one.
  return sub < up ? RowFilter::kSub : above.empty() ? RowFilter::kNone : RowFilter::kUp;
}

Bytes Noise(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  return bytes;
}

Bytes Ramp(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i / 4 * 3 + i % 4);
  return bytes;
}

RowFilter FilterAndCheck(const Bytes& row, const Bytes& above) {
  // Two bytes more than the row: one for the type byte and a 0xEE guard that lies beyond the span
  // given to FilterRow.
  Bytes out(row.size() + 2, 0xEE);
  const RowFilter filter = FilterRow(row, above, std::span(out).first(row.size() + 1));
  EXPECT_EQ(out.back(), 0xEE) << "written past the row";
  out.pop_back();
  EXPECT_EQ(out[0], static_cast<uint8_t>(filter));
  EXPECT_TRUE(Unfilter(out, above) == row) << "the filtered row does not give the row back";
  return filter;
}

struct FilterCase {
  const char* name;
  Bytes row, above;
  RowFilter expected;
};

TEST(RowFilter, PicksTheFilterWithSmallerDifferences) {
  const Bytes ramp = Ramp(4800), noise = Noise(4800, 7);
  Bytes ramp_brighter = ramp;
  // Every byte then differs from the one above by 1, while the Sub differences are mostly 3, so Up
  // wins.
  for (uint8_t& byte : ramp_brighter) byte = static_cast<uint8_t>(byte + 1);
  const FilterCase cases[] = {
      {"same as above", noise, noise, RowFilter::kUp},
      {"flat, same as above", Bytes(4800, 9), Bytes(4800, 9), RowFilter::kUp},
      {"ramp under noise", ramp, noise, RowFilter::kSub},
      {"ramp one brighter than above", ramp_brighter, ramp, RowFilter::kUp},
      {"first row, ramp", ramp, {}, RowFilter::kSub},
      {"first row, zeros", Bytes(4800, 0), {}, RowFilter::kNone},
      {"one pixel", {1, 2, 3, 4}, {1, 2, 3, 4}, RowFilter::kUp},
      {"no pixel", {}, {}, RowFilter::kNone},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FilterAndCheck(c.row, c.above), c.expected);
  }
}

// Noise rows make the two sums close, so that a slip in the vector sums (a lane dropped, a
// sum that wraps on long rows) picks the other filter.
TEST(RowFilter, AgreesWithByteByByteSumsOnNoise) {
  for (const size_t length : {4u, 8u, 20u, 36u, 4800u, 8164u, 40'000u}) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << length << " bytes, seed " << seed);
      const Bytes row = Noise(length, seed);
      // Seeds 8, 16, 24, 32 and 40 have no row above, so the choice between Sub and None is
      // checked too.
      const Bytes above = seed % 8 == 0 ? Bytes{} : Noise(length, seed + 1000);
      EXPECT_EQ(FilterAndCheck(row, above), ExpectedFilter(row, above));
    }
  }
}

}  // namespace
