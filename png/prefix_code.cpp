#include "png/prefix_code.h"

#include <algorithm>
#include <array>

namespace {

// Lengths of an optimal prefix code, in place: counts sorted ascending in, the code length of
// each out (the in-place minimum-redundancy construction of Moffat and Katajainen). At least
// two entries.
void MinimumRedundancyLengths(std::span<uint64_t> a) {
  const size_t n = a.size();
  // The tree's internal nodes take the places of the leaves they replace: first their weight,
  // then the index of their parent.
  a[0] += a[1];
  size_t root = 0, leaf = 2;
  for (size_t next = 1; next + 1 < n; ++next) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = next;
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = next;
    } else {
      a[next] += a[leaf++];
    }
  }
  // Parent indices → depths of the internal nodes, from the root down.
  a[n - 2] = 0;
  for (size_t next = n - 2; next-- > 0;) a[next] = a[a[next]] + 1;
  // Depths of internal nodes → depths of the leaves: each level's free places are leaves.
  size_t available = 1, used = 0;
  uint64_t depth = 0;
  auto internal = static_cast<ptrdiff_t>(n) - 2, next = static_cast<ptrdiff_t>(n) - 1;
  while (available > 0) {
    while (internal >= 0 && a[static_cast<size_t>(internal)] == depth) {
      ++used;
      --internal;
    }
    for (; available > used; --available) a[static_cast<size_t>(next--)] = depth;
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

}  // namespace

void BuildCodeLengths(std::span<const uint32_t> counts, int limit, std::span<uint8_t> lengths) {
  std::fill(lengths.begin(), lengths.end(), uint8_t{0});
  if (counts.size() < 2 || counts.size() > kMaxPrefixCodeSymbols || lengths.size() < counts.size() || limit < 1 ||
      limit > kMaxPrefixCodeBits) {
    return;  // outside what the code is made for: no code
  }
  // Count and symbol in one number, so that sorting compares plain integers.
  constexpr int kSymbolBits = 9;
  std::array<uint64_t, kMaxPrefixCodeSymbols> leaves;
  size_t used = 0;
  for (size_t symbol = 0; symbol < counts.size(); ++symbol) {
    if (counts[symbol] != 0) leaves[used++] = uint64_t{counts[symbol]} << kSymbolBits | symbol;
  }
  for (size_t symbol = 0; used < 2 && symbol < counts.size(); ++symbol) {
    if (counts[symbol] == 0) leaves[used++] = symbol;
  }
  std::sort(leaves.begin(), leaves.begin() + static_cast<ptrdiff_t>(used));
  if (used > (size_t{1} << limit)) return;  // more symbols than codes of that length
  std::array<uint64_t, kMaxPrefixCodeSymbols> depths{};
  for (size_t i = 0; i < used; ++i) depths[i] = leaves[i] >> kSymbolBits;
  MinimumRedundancyLengths(std::span(depths).first(used));

  // Deeper leaves are lifted to the limit, then leaves at the limit moved up and shorter ones
  // split until the lengths fit a prefix code again (Kraft's sum at most one).
  std::array<uint32_t, kMaxPrefixCodeBits + 1> per_length{};
  for (size_t i = 0; i < used; ++i) ++per_length[std::min<uint64_t>(depths[i], static_cast<uint64_t>(limit))];
  uint32_t kraft = 0;
  for (int length = 1; length <= limit; ++length) kraft += per_length[length] << (limit - length);
  for (; kraft > (1u << limit); --kraft) {
    --per_length[limit];
    for (int length = limit - 1; length > 0; --length) {
      if (per_length[length] != 0) {
        --per_length[length];
        per_length[length + 1] += 2;
        break;
      }
    }
  }
  size_t at = used;  // the most frequent symbols, last in leaves, get the shortest codes
  for (int length = 1; length <= limit; ++length) {
    for (uint32_t k = per_length[length]; k > 0; --k) {
      lengths[leaves[--at] & ((1u << kSymbolBits) - 1)] = static_cast<uint8_t>(length);
    }
  }
}

void AssignCanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
  std::array<uint32_t, kMaxPrefixCodeBits + 1> count{}, next{};
  for (const uint8_t length : lengths) {
    if (length <= kMaxPrefixCodeBits) ++count[length];
  }
  count[0] = 0;
  for (int length = 1; length <= kMaxPrefixCodeBits; ++length) next[length] = (next[length - 1] + count[length - 1]) << 1;
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    const int length = lengths[symbol];
    if (length == 0 || length > kMaxPrefixCodeBits) continue;
    uint32_t code = next[length]++, reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1) reversed = reversed << 1 | (code & 1u);
    codes[symbol] = static_cast<uint16_t>(reversed);
  }
}

