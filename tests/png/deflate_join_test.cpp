#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "png/deflate_join.h"
#include "tests/support/deflate_walk.h"
#include "tests/support/raw_inflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Deflate(const Bytes& input, int level) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  Bytes stream(libdeflate_deflate_compress_bound(compressor, input.size()));
  stream.resize(libdeflate_deflate_compress(compressor, input.data(), input.size(), stream.data(), stream.size()));
  libdeflate_free_compressor(compressor);
  return stream;
}

// Text, runs and noise in turn, so that the compressor writes stored, fixed and dynamic blocks.
Bytes Part(size_t index) {
  Bytes part(1 + index * 37 % 3000);
  uint32_t state = static_cast<uint32_t>(index) * 2654435761u + 1;
  for (size_t i = 0; i < part.size(); ++i) {
    state = state * 1103515245u + 12345u;
    switch (index % 3) {
      case 0: part[i] = static_cast<uint8_t>("layout render "[i % 14]); break;
      case 1: part[i] = static_cast<uint8_t>(i / 64); break;
      default: part[i] = static_cast<uint8_t>(state >> 24); break;
    }
  }
  return part;
}

TEST(DeflateJoin, JoinedStreamsInflateToTheirInputsInOrder) {
  constexpr size_t kParts = 60;
  std::vector<Bytes> streams;
  Bytes expected;
  std::set<size_t> end_bits_in_byte;
  std::set<uint32_t> block_types;
  for (size_t i = 0; i < kParts; ++i) {
    const Bytes input = Part(i);
    expected.insert(expected.end(), input.begin(), input.end());
    streams.push_back(Deflate(input, static_cast<int>(i % 13)));
    const auto shape = WalkDeflateStream(streams.back());
    ASSERT_TRUE(shape) << "part " << i;
    EXPECT_EQ((shape->end_bit + 7) / 8, streams.back().size()) << "the stream ends in its last byte";
    end_bits_in_byte.insert(shape->end_bit % 8);
    block_types.insert(streams.back()[shape->final_block_bit / 8] >> (shape->final_block_bit % 8 + 1) & 3u);
  }
  // The parts reach every case of the join: each bit position at which a stream can end, and
  // (for the final blocks at least) every kind of block.
  EXPECT_EQ(end_bits_in_byte.size(), 8u);
  EXPECT_EQ(block_types, (std::set<uint32_t>{0, 1, 2})) << "stored, fixed and dynamic";

  // Two joins, the second ending in the last stream, concatenated: as bands on two threads.
  DeflateJoin first, second;
  for (size_t i = 0; i + 1 < kParts; ++i) ASSERT_TRUE(AppendWalkedPart(i < kParts / 2 ? first : second, streams[i]));
  second.AppendLast(streams.back());
  Bytes joined = std::move(first).Take();
  const Bytes rest = std::move(second).Take();
  joined.insert(joined.end(), rest.begin(), rest.end());
  const auto inflated = InflateWithZlib(joined, expected.size());
  ASSERT_TRUE(inflated) << "zlib refuses the joined stream";
  EXPECT_TRUE(*inflated == expected);
}

TEST(DeflateJoin, WalkAcceptsOnlyAWholeStream) {
  Bytes input;
  for (size_t i = 0; i < 9; ++i) {
    const Bytes part = Part(i);
    input.insert(input.end(), part.begin(), part.end());
  }
  for (const int level : {0, 1, 6, 12}) {
    const Bytes stream = Deflate(input, level);
    ASSERT_TRUE(WalkDeflateStream(stream)) << "level " << level;
    for (size_t size = 0; size < stream.size(); ++size) {
      EXPECT_FALSE(WalkDeflateStream({stream.data(), size})) << "level " << level << ", first " << size << " bytes";
    }
  }
  // Block type 3 does not exist; garbage ends in a refusal, not a crash.
  EXPECT_FALSE(WalkDeflateStream(Bytes{0x07}));
  Bytes noise(4096);
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    uint32_t state = seed;
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    (void)WalkDeflateStream(noise);
  }
}

}  // namespace
