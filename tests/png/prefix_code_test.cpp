#include "png/prefix_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Kraft's sum of the lengths, in units of 2^-15: exactly 2^15 for a complete code.
uint64_t KraftSum(const std::vector<uint8_t>& lengths) {
  uint64_t sum = 0;
  for (const uint8_t length : lengths) {
    if (length != 0) sum += uint64_t{1} << (kMaxPrefixCodeBits - length);
  }
  return sum;
}

uint64_t CodedBits(const std::vector<uint32_t>& counts, const std::vector<uint8_t>& lengths) {
  uint64_t bits = 0;
  for (size_t i = 0; i < counts.size(); ++i) bits += uint64_t{counts[i]} * lengths[i];
  return bits;
}

// The least output of any prefix code with no code longer than limit (package-merge: the
// 2n − 2 lightest items after limit − 1 rounds of pairing and merging with the counts). Every
// symbol takes a bit at least, also the only one.
uint64_t OptimalBits(const std::vector<uint32_t>& counts, int limit) {
  std::vector<uint64_t> weights;
  for (const uint32_t count : counts) {
    if (count != 0) weights.push_back(count);
  }
  std::sort(weights.begin(), weights.end());
  if (weights.size() < 2) return weights.empty() ? 0 : weights[0];
  std::vector<uint64_t> items = weights;
  for (int round = 1; round < limit; ++round) {
    std::vector<uint64_t> packages;
    for (size_t i = 0; i + 1 < items.size(); i += 2) packages.push_back(items[i] + items[i + 1]);
    items.clear();
    std::merge(weights.begin(), weights.end(), packages.begin(), packages.end(), std::back_inserter(items));
  }
  uint64_t bits = 0;
  for (size_t i = 0; i < 2 * (weights.size() - 1); ++i) bits += items[i];
  return bits;
}

std::vector<uint32_t> Fibonacci(size_t count) {
  std::vector<uint32_t> counts = {1, 1};
  while (counts.size() < count) counts.push_back(counts[counts.size() - 1] + counts[counts.size() - 2]);
  return counts;
}

struct LengthCase {
  const char* name;
  std::vector<uint32_t> counts;
  int limit;
  // How much larger than the best code within the limit the output may be: none unless the
  // limit binds, where lengths are cut back instead of searched for.
  int percent_over_best;
};

TEST(PrefixCode, LengthsMakeACompleteCodeWithinTheLimit) {
  std::vector<uint32_t> sparse(288, 0);
  sparse[7] = 5;
  sparse[200] = 1;
  sparse[256] = 1;
  std::vector<uint32_t> skewed(286, 1);
  skewed[0] = 1'000'000;
  const LengthCase cases[] = {
      {"even", std::vector<uint32_t>(256, 10), 15, 0},
      {"small", {1, 1, 2, 4}, 15, 0},
      {"sparse", sparse, 15, 0},
      {"skewed", skewed, 15, 0},
      {"deeper than 15", Fibonacci(30), 15, 2},
      // Fibonacci counts make the deepest trees for their total, the most to cut back.
      {"deeper than 7", Fibonacci(19), 7, 12},
      {"one symbol used", {0, 0, 9, 0}, 15, 0},
      {"none used", {0, 0, 0}, 7, 0},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> lengths(c.counts.size(), 99);
    BuildCodeLengths(c.counts, c.limit, lengths);
    EXPECT_EQ(KraftSum(lengths), uint64_t{1} << kMaxPrefixCodeBits) << "complete";
    EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), c.limit);
    // A code exactly for the symbols that occur, and for two when fewer do.
    const auto used = static_cast<size_t>(std::count_if(c.counts.begin(), c.counts.end(), [](uint32_t n) { return n != 0; }));
    size_t coded = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
      if (c.counts[i] != 0 || used >= 2) {
        EXPECT_EQ(lengths[i] != 0, c.counts[i] != 0) << "symbol " << i;
      }
      coded += lengths[i] != 0;
    }
    EXPECT_EQ(coded, std::max<size_t>(used, 2));
    const uint64_t best = OptimalBits(c.counts, c.limit);
    EXPECT_GE(CodedBits(c.counts, lengths), best);
    EXPECT_LE(CodedBits(c.counts, lengths), best + best * static_cast<uint64_t>(c.percent_over_best) / 100);
  }
}

TEST(PrefixCode, LengthsOfAKnownCode) {
  std::vector<uint8_t> lengths(4);
  BuildCodeLengths(std::vector<uint32_t>{1, 1, 2, 4}, 15, lengths);
  EXPECT_EQ(lengths, (std::vector<uint8_t>{3, 3, 2, 1}));
  BuildCodeLengths(std::vector<uint32_t>{1, 1, 2, 4}, 2, lengths);
  EXPECT_EQ(lengths, (std::vector<uint8_t>{2, 2, 2, 2})) << "limited to two bits";
}

TEST(PrefixCode, RefusesWhatNoCodeFits) {
  std::vector<uint8_t> lengths(300, 5);
  BuildCodeLengths(std::vector<uint32_t>(289, 1), 15, lengths);
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 0), 300) << "more symbols than an alphabet has";
  lengths.assign(9, 5);
  BuildCodeLengths(std::vector<uint32_t>(9, 1), 3, lengths);
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 0), 9) << "nine symbols in codes of three bits";
}

// The canonical codes of the deflate format's own example (lengths 3 3 3 3 3 2 4 4 give
// 010 011 100 101 110 00 1110 1111), bit-reversed.
TEST(PrefixCode, CanonicalCodesFollowTheLengths) {
  const std::vector<uint8_t> lengths = {3, 3, 3, 3, 3, 2, 4, 4};
  std::vector<uint16_t> codes(lengths.size());
  AssignCanonicalCodes(lengths, codes);
  EXPECT_EQ(codes, (std::vector<uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
}

}  // namespace
