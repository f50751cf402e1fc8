#pragma once
// Joins raw deflate streams compressed one by one (on several threads) into one stream that
// inflates to their inputs in order. The compressor marks the last block of every stream
// final and says where that block starts; the join clears the mark of every stream but the
// last and ends it with an empty stored block, which pads to a whole byte so that the next
// stream starts where its own byte-aligned parts (stored blocks) expect.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Where a raw deflate stream's final block header starts and where the stream ends, in bits
// from the first byte (least significant bit first).
struct DeflateStreamShape {
  size_t final_block_bit = 0;
  size_t end_bit = 0;
};

class DeflateJoin {
 public:
  // Appends a stream that more streams will follow; shape is the stream's own, as its
  // compressor reported it.
  void AppendPart(std::span<const uint8_t> stream, const DeflateStreamShape& shape);
  // Appends the stream that ends the joined one, as it is.
  void AppendLast(std::span<const uint8_t> stream);
  // The joined bytes. Parts alone, without a last stream, end on a byte boundary with the
  // stream unfinished: more parts or a last stream may follow them, joined by concatenation.
  std::vector<uint8_t> Take() && { return std::move(joined_); }

 private:
  std::vector<uint8_t> joined_;
};
