#pragma once
// Joins raw deflate streams compressed one by one (on several threads) into one stream that
// inflates to their inputs in order. The compressor marks the last block of every stream
// final; each stream but the last is walked to find that block, whose mark the join clears,
// and ends with an empty stored block, which pads to a whole byte so that the next stream
// starts where its own byte-aligned parts (stored blocks) expect.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Where a raw deflate stream's final block header starts and where the stream ends, in bits
// from the first byte (least significant bit first). None when the bytes are not one complete
// valid stream.
struct DeflateStreamShape {
  size_t final_block_bit = 0;
  size_t end_bit = 0;
};
std::optional<DeflateStreamShape> WalkDeflateStream(std::span<const uint8_t> stream);

class DeflateJoin {
 public:
  // The joined stream is appended to prefix (which may hold what goes before it, with room
  // reserved for what follows).
  explicit DeflateJoin(std::vector<uint8_t> prefix) : joined_(std::move(prefix)) {}
  // Appends a stream that more streams will follow, with its shape as WalkDeflateStream gave it.
  void AppendPart(std::span<const uint8_t> stream, const DeflateStreamShape& shape);
  // Appends the last stream as it is and gives the joined stream.
  std::vector<uint8_t> Finish(std::span<const uint8_t> last_stream) &&;

 private:
  std::vector<uint8_t> joined_;
};
