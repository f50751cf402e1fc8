#pragma once
// The filter of one row of 8-bit RGBA pixels in a PNG picture: each row is written as a
// filter type byte and its bytes minus a prediction. Of the five filters, "sub" (the pixel to
// the left) and "up" (the pixel above) take almost all of what a per-row choice among all
// five saves on rendered layouts, for a fraction of the time; the row gets whichever of the
// two leaves the smaller differences.

#include <cstddef>
#include <cstdint>
#include <span>

enum class RowFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2 };

// Writes the filter type and the filtered bytes of row (row.size() + 1 bytes) to out, which
// holds at least that many. above: the row above, as long as row, or empty for the first
// row (then "none" stands in for "up"). Returns the filter chosen.
RowFilter FilterRow(std::span<const uint8_t> row, std::span<const uint8_t> above, std::span<uint8_t> out);
