#include "png/deflate_join.h"

void DeflateJoin::AppendPart(std::span<const uint8_t> stream, const DeflateStreamShape& shape) {
  const size_t start = joined_.size();
  joined_.insert(joined_.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>((shape.end_bit + 7) / 8));
  joined_[start + shape.final_block_bit / 8] &= static_cast<uint8_t>(~(1u << (shape.final_block_bit % 8)));
  // An empty stored block after the last one: three zero bits (not final, stored), zero bits
  // up to the byte, then length 0 and its complement.
  const size_t bits_in_last_byte = shape.end_bit % 8;
  if (bits_in_last_byte != 0) joined_.back() &= static_cast<uint8_t>((1u << bits_in_last_byte) - 1);
  if (bits_in_last_byte == 0 || bits_in_last_byte > 5) joined_.push_back(0);
  joined_.insert(joined_.end(), {0x00, 0x00, 0xFF, 0xFF});
}

void DeflateJoin::AppendLast(std::span<const uint8_t> stream) { joined_.insert(joined_.end(), stream.begin(), stream.end()); }
