#include "png/row_filter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kBytesPerPixel = 4;

// Sixteen bytes at a time through the compiler's vector types: plain loops are not turned
// into vector code at -O2.
using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint16_t __attribute__((vector_size(16)));

Bytes LoadBytes(const uint8_t* at) {
  Bytes bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// A filtered byte's size as the usual heuristic counts it: as a signed number, 0 to 128.
uint32_t Magnitude(uint8_t difference) { return difference < 128 ? difference : 256u - difference; }

struct Costs {
  uint64_t sub = 0;
  uint64_t up = 0;
};

// Sums of the magnitudes of row − left and row − above (above null: a row of zeros). Words
// of two byte lanes each collect the sums, emptied before they can overflow.
Costs MeasureFilters(const uint8_t* row, const uint8_t* above, size_t length) {
  const auto above_at = [above](size_t i) { return above ? LoadBytes(above + i) : Bytes{}; };
  const auto above_byte = [above](size_t i) { return above ? above[i] : uint8_t{0}; };
  Costs costs;
  size_t i = 0;
  for (; i < kBytesPerPixel && i < length; ++i) {
    costs.sub += Magnitude(row[i]);
    costs.up += Magnitude(static_cast<uint8_t>(row[i] - above_byte(i)));
  }
  constexpr size_t kRounds = 255;  // × 2 bytes × 128 stays below 65,536
  while (i + sizeof(Bytes) <= length) {
    Words sub{}, up{};
    for (size_t round = 0; round < kRounds && i + sizeof(Bytes) <= length; ++round, i += sizeof(Bytes)) {
      const Bytes here = LoadBytes(row + i);
      const Bytes to_left = here - LoadBytes(row + i - kBytesPerPixel);
      const Bytes to_above = here - above_at(i);
      // The smaller of d and −d as unsigned bytes is d's magnitude as a signed one.
      const Bytes sub_magnitude = to_left < -to_left ? to_left : -to_left;
      const Bytes up_magnitude = to_above < -to_above ? to_above : -to_above;
      Words sub_words, up_words;
      std::memcpy(&sub_words, &sub_magnitude, sizeof sub_words);
      std::memcpy(&up_words, &up_magnitude, sizeof up_words);
      sub += (sub_words & 0xFF) + (sub_words >> 8);
      up += (up_words & 0xFF) + (up_words >> 8);
    }
    for (size_t lane = 0; lane < sizeof(Words) / sizeof(uint16_t); ++lane) {
      costs.sub += sub[lane];
      costs.up += up[lane];
    }
  }
  for (; i < length; ++i) {
    costs.sub += Magnitude(static_cast<uint8_t>(row[i] - row[i - kBytesPerPixel]));
    costs.up += Magnitude(static_cast<uint8_t>(row[i] - above_byte(i)));
  }
  return costs;
}

// out[i] = row[i] − prediction[i].
void Subtract(const uint8_t* row, const uint8_t* prediction, uint8_t* __restrict out, size_t length) {
  size_t i = 0;
  for (; i + sizeof(Bytes) <= length; i += sizeof(Bytes)) {
    const Bytes difference = LoadBytes(row + i) - LoadBytes(prediction + i);
    std::memcpy(out + i, &difference, sizeof difference);
  }
  for (; i < length; ++i) out[i] = static_cast<uint8_t>(row[i] - prediction[i]);
}

}  // namespace

RowFilter FilterRow(std::span<const uint8_t> row, std::span<const uint8_t> above, std::span<uint8_t> out) {
  const size_t length = row.size();
  const uint8_t* above_bytes = above.empty() ? nullptr : above.data();
  // A row equal to the one above, common in pictures of layouts, is "up" and all zeros: found
  // by one comparison that stops at the first difference, instead of measuring both filters.
  if (above_bytes && length > 0 && std::memcmp(row.data(), above_bytes, length) == 0) {
    out[0] = static_cast<uint8_t>(RowFilter::kUp);
    std::memset(out.data() + 1, 0, length);
    return RowFilter::kUp;
  }
  const Costs costs = MeasureFilters(row.data(), above_bytes, length);
  // Ties go to "up", which leaves a row equal to the one above all zeros.
  const RowFilter filter = costs.sub < costs.up ? RowFilter::kSub : above_bytes ? RowFilter::kUp : RowFilter::kNone;
  out[0] = static_cast<uint8_t>(filter);
  uint8_t* bytes = out.data() + 1;
  switch (filter) {
    case RowFilter::kSub: {
      const size_t first = std::min(kBytesPerPixel, length);
      std::memcpy(bytes, row.data(), first);
      Subtract(row.data() + first, row.data(), bytes + first, length - first);
      break;
    }
    case RowFilter::kUp: Subtract(row.data(), above_bytes, bytes, length); break;
    case RowFilter::kNone: if (length > 0) std::memcpy(bytes, row.data(), length); break;
  }
  return filter;
}
