#include "png/picture_deflate.h"

#include "png/deflate_format.h"
#include "png/prefix_code.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using namespace deflate;

constexpr size_t kMinMatch = 4;
constexpr size_t kMaxMatch = 258;
constexpr int kHashBits = 14;
// A block is coded after this many symbols: small enough that noise and detail get codes
// (or stored blocks) of their own, large enough that the code tables cost little.
constexpr size_t kBlockSymbols = 16384;
// After each place without a match, one place is passed over per 2^kMissesPerSkip such
// places in a row.
constexpr int kMissesPerSkip = 6;
// One pixel back: repeats of a filtered pixel (gradients, flat colours under the sub filter).
constexpr size_t kPixelDistance = 4;

// Match length → its length symbol's index (0 for 3 … 28 for 258).
constexpr std::array<uint8_t, kMaxMatch + 1> kLengthIndex = [] {
  std::array<uint8_t, kMaxMatch + 1> index{};
  for (uint8_t i = 0; i < 29; ++i) {
    for (size_t length = kLengthBase[i]; length <= kMaxMatch && (i == 28 || length < kLengthBase[i + 1]); ++length) {
      index[length] = i;
    }
  }
  return index;
}();

uint32_t Load32(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

uint64_t Load64(const uint8_t* at) {
  uint64_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The index of the first byte in memory order at which two loaded words differ (not 0).
size_t FirstDifferentByte(uint64_t difference) {
  if constexpr (std::endian::native == std::endian::little) return static_cast<size_t>(std::countr_zero(difference)) / 8;
  return static_cast<size_t>(std::countl_zero(difference)) / 8;
}

// How many bytes (at most limit) at here repeat those at earlier; both readable that far.
// Runs are most of a rendered picture: they are compared 32 bytes to a step.
inline size_t MatchLength(const uint8_t* earlier, const uint8_t* here, size_t limit) {
  size_t length = 0;
  for (; length + 32 <= limit; length += 32) {
    const auto difference = [&](size_t at) { return Load64(earlier + length + at) ^ Load64(here + length + at); };
    if ((difference(0) | difference(8) | difference(16) | difference(24)) != 0) break;
  }
  for (; length + 8 <= limit; length += 8) {
    const uint64_t difference = Load64(earlier + length) ^ Load64(here + length);
    if (difference != 0) return length + FirstDifferentByte(difference);
  }
  while (length < limit && earlier[length] == here[length]) ++length;
  return length;
}

uint32_t Hash(uint32_t sequence) { return (sequence * 0x9E3779B1u) >> (32 - kHashBits); }

// Bits least significant first through a 64-bit buffer. Every write is checked against the
// end of the output; once it is reached the writer only records that it overflowed.
class BitWriter {
 public:
  explicit BitWriter(std::span<uint8_t> out) : begin_(out.data()), next_(out.data()), end_(out.data() + out.size()) {}

  int Pending() const { return pending_; }
  // Bits put so far, from the first byte.
  uint64_t Position() const { return static_cast<uint64_t>(next_ - begin_) * 8 + static_cast<uint64_t>(pending_); }
  // The final block's header starts here.
  void MarkFinalBlock() { final_block_bit_ = Position(); }
  // At most 56 bits may be put between flushes.
  void Put(uint64_t value, int count) {
    bits_ |= value << pending_;
    pending_ += count;
  }
  // Writes the whole bytes put so far; fewer than 8 bits stay.
  void Flush() {
    const int bytes = pending_ / 8;
    if (std::endian::native == std::endian::little && end_ - next_ >= 8) {
      std::memcpy(next_, &bits_, sizeof bits_);
      next_ += bytes;
    } else {
      for (int i = 0; i < bytes; ++i) WriteByte(static_cast<uint8_t>(bits_ >> (8 * i)));
    }
    bits_ = bytes == 8 ? 0 : bits_ >> (8 * bytes);
    pending_ -= 8 * bytes;
  }
  void AlignToByte() {
    Put(0, (8 - pending_ % 8) % 8);
    Flush();
  }
  // From a byte boundary.
  void WriteBytes(std::span<const uint8_t> bytes) {
    if (static_cast<size_t>(end_ - next_) < bytes.size()) {
      overflowed_ = true;
      next_ = end_;
      return;
    }
    if (!bytes.empty()) std::memcpy(next_, bytes.data(), bytes.size());
    next_ += bytes.size();
  }
  // The stream's size once its last bits are written; 0 when the output was too small.
  size_t Finish() {
    end_bit_ = Position();
    AlignToByte();
    return overflowed_ ? 0 : static_cast<size_t>(next_ - begin_);
  }
  // Where the final block starts and the stream ends, once finished.
  DeflateStreamShape Shape() const { return {final_block_bit_, end_bit_}; }

 private:
  void WriteByte(uint8_t byte) {
    if (next_ == end_) {
      overflowed_ = true;
      return;
    }
    *next_++ = byte;
  }

  uint8_t* begin_;
  uint8_t* next_;
  uint8_t* end_;
  uint64_t bits_ = 0;
  int pending_ = 0;
  bool overflowed_ = false;
  uint64_t final_block_bit_ = 0;
  uint64_t end_bit_ = 0;
};

template <size_t N>
struct Code {
  std::array<uint8_t, N> lengths{};
  std::array<uint16_t, N> codes{};
};

struct BlockCode {
  Code<kLiteralLengthSymbols> literals;
  Code<kDistanceCodes> distances;
};

template <size_t N>
uint64_t CodedBits(const std::array<uint32_t, N>& counts, const Code<N>& code) {
  uint64_t bits = 0;
  for (size_t symbol = 0; symbol < N; ++symbol) bits += uint64_t{counts[symbol]} * code.lengths[symbol];
  return bits;
}

const BlockCode& FixedCode() {
  static const BlockCode code = [] {
    BlockCode fixed;
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol) {
      fixed.literals.lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    fixed.distances.lengths.fill(5);
    AssignCanonicalCodes(fixed.literals.lengths, fixed.literals.codes);
    AssignCanonicalCodes(fixed.distances.lengths, fixed.distances.codes);
    return fixed;
  }();
  return code;
}

// The symbols of a block and how often each occurs. A symbol is a literal byte, or a copy
// packed as its length symbol (9 bits), the length's extra value (5), its distance symbol
// (5) and the distance's extra value (13).
struct Block {
  std::unique_ptr<uint32_t[]> symbols = std::make_unique_for_overwrite<uint32_t[]>(kBlockSymbols);
  size_t count = 0;
  size_t first_byte = 0;
  std::array<uint32_t, kLiteralLengthSymbols> literal_counts{};
  std::array<uint32_t, kDistanceCodes> distance_counts{};
  uint64_t extra_bits = 0;

  bool Full() const { return count == kBlockSymbols; }
  void Literal(uint8_t byte) {
    symbols[count++] = byte;
    ++literal_counts[byte];
  }
  void Copy(size_t length, size_t distance) {
    const uint32_t index = kLengthIndex[length];
    const auto x = static_cast<uint32_t>(distance - 1);
    // Distances 1-4 have symbols of their own; then two symbols per power of two.
    const int top = std::bit_width(x) - 1;
    const uint32_t distance_symbol = x < 4 ? x : static_cast<uint32_t>(2 * top) + ((x >> (top - 1)) & 1u);
    const uint32_t distance_extra = x < 4 ? 0 : x & ((1u << (top - 1)) - 1);
    symbols[count++] = (kFirstLengthSymbol + index) | (static_cast<uint32_t>(length) - kLengthBase[index]) << 9 |
                       distance_symbol << 14 | distance_extra << 19;
    ++literal_counts[kFirstLengthSymbol + index];
    ++distance_counts[distance_symbol];
    extra_bits += kLengthExtraBits[index] + kDistanceExtraBits[distance_symbol];
  }
  void Reset(size_t next_byte) {
    count = 0;
    first_byte = next_byte;
    literal_counts.fill(0);
    distance_counts.fill(0);
    extra_bits = 0;
  }
};

// A dynamic block's code lengths as the stream lists them: runs coded with the code-length
// code's repeat symbols (16: the last length 3-6 times, 17: 3-10 zeros, 18: 11-138 zeros).
struct DynamicHeader {
  int literal_count = 0, distance_count = 0, code_length_count = 0;
  std::array<uint8_t, kLiteralLengthSymbols + kDistanceCodes> items{}, item_extras{};
  size_t item_count = 0;
  Code<kCodeLengthSymbols> code_lengths;
  uint64_t bits = 0;

  void Add(uint8_t item, uint8_t extra) {
    items[item_count] = item;
    item_extras[item_count++] = extra;
  }
  void AddRun(uint8_t length, size_t run) {
    if (length == 0) {
      for (; run >= 11; run -= std::min<size_t>(run, 138)) Add(18, static_cast<uint8_t>(std::min<size_t>(run, 138) - 11));
      if (run >= 3) Add(17, static_cast<uint8_t>(run - 3)), run = 0;
    } else {
      Add(length, 0), --run;
      for (; run >= 3; run -= std::min<size_t>(run, 6)) Add(16, static_cast<uint8_t>(std::min<size_t>(run, 6) - 3));
    }
    for (; run > 0; --run) Add(length, 0);
  }
};


int UsedCount(std::span<const uint8_t> lengths, int least) {
  int count = static_cast<int>(lengths.size());
  while (count > least && lengths[static_cast<size_t>(count) - 1] == 0) --count;
  return count;
}

DynamicHeader MakeHeader(const BlockCode& code) {
  DynamicHeader header;
  header.literal_count = UsedCount(code.literals.lengths, kFirstLengthSymbol);
  header.distance_count = UsedCount(code.distances.lengths, 1);
  std::array<uint8_t, kLiteralLengthSymbols + kDistanceCodes> all{};
  const auto literals = static_cast<size_t>(header.literal_count), total = literals + static_cast<size_t>(header.distance_count);
  std::copy_n(code.literals.lengths.begin(), literals, all.begin());
  std::copy_n(code.distances.lengths.begin(), header.distance_count, all.begin() + static_cast<ptrdiff_t>(literals));
  for (size_t at = 0; at < total;) {
    size_t run = 1;
    while (at + run < total && all[at + run] == all[at]) ++run;
    header.AddRun(all[at], run);
    at += run;
  }
  std::array<uint32_t, kCodeLengthSymbols> counts{};
  for (size_t i = 0; i < header.item_count; ++i) ++counts[header.items[i]];
  BuildCodeLengths(counts, kMaxCodeLengthBits, header.code_lengths.lengths);
  AssignCanonicalCodes(header.code_lengths.lengths, header.code_lengths.codes);
  header.code_length_count = kCodeLengthSymbols;
  while (header.code_length_count > 4 && header.code_lengths.lengths[kCodeLengthOrder[header.code_length_count - 1]] == 0) {
    --header.code_length_count;
  }
  header.bits = 5 + 5 + 4 + 3 * static_cast<uint64_t>(header.code_length_count) + CodedBits(counts, header.code_lengths);
  for (int repeat = 0; repeat < 3; ++repeat) header.bits += uint64_t{counts[16 + repeat]} * kRepeatExtraBits[repeat];
  return header;
}

void WriteHeader(BitWriter& out, const DynamicHeader& header) {
  out.Put(static_cast<uint64_t>(header.literal_count - kFirstLengthSymbol), 5);
  out.Put(static_cast<uint64_t>(header.distance_count - 1), 5);
  out.Put(static_cast<uint64_t>(header.code_length_count - 4), 4);
  out.Flush();
  for (int i = 0; i < header.code_length_count; ++i) {
    out.Put(header.code_lengths.lengths[kCodeLengthOrder[i]], 3);
    out.Flush();
  }
  for (size_t i = 0; i < header.item_count; ++i) {
    const uint8_t item = header.items[i];
    out.Put(header.code_lengths.codes[item], header.code_lengths.lengths[item]);
    if (item >= 16) out.Put(header.item_extras[i], kRepeatExtraBits[item - 16]);
    out.Flush();
  }
}

void WriteSymbols(BitWriter& out, const Block& block, const BlockCode& code) {
  const auto& literals = code.literals;
  const auto& distances = code.distances;
  for (size_t i = 0; i < block.count; ++i) {
    const uint32_t symbol = block.symbols[i];
    const uint32_t literal = symbol & 0x1FFu;
    out.Put(literals.codes[literal], literals.lengths[literal]);
    if (literal >= kFirstLengthSymbol) {
      const uint32_t index = literal - kFirstLengthSymbol;
      out.Put(symbol >> 9 & 0x1Fu, kLengthExtraBits[index]);
      const uint32_t distance = symbol >> 14 & 0x1Fu;
      out.Put(distances.codes[distance], distances.lengths[distance]);
      out.Put(symbol >> 19, kDistanceExtraBits[distance]);
    }
    out.Flush();
  }
  out.Put(literals.codes[kEndOfBlock], literals.lengths[kEndOfBlock]);
  out.Flush();
}

// The bits of the bytes as stored blocks, from a writer with pending bits not yet written.
uint64_t StoredBits(int pending, size_t size) {
  uint64_t bits = static_cast<uint64_t>(pending);
  do {
    const size_t part = std::min(size, kMaxStoredBytes);
    bits = (bits + 3 + 7) / 8 * 8 + 32 + 8 * uint64_t{part};
    size -= part;
  } while (size > 0);
  return bits - static_cast<uint64_t>(pending);
}

void WriteStored(BitWriter& out, std::span<const uint8_t> bytes, bool final) {
  do {
    const size_t part = std::min(bytes.size(), kMaxStoredBytes);
    if (final && part == bytes.size()) out.MarkFinalBlock();
    out.Put(final && part == bytes.size() ? 1 : 0, 1);
    out.Put(0, 2);
    out.AlignToByte();
    out.Put(part, 16);
    out.Put(~part & 0xFFFFu, 16);
    out.Flush();
    out.WriteBytes(bytes.first(part));
    bytes = bytes.subspan(part);
  } while (!bytes.empty());
}

// Codes the block as whichever of a dynamic, fixed or stored block is smallest.
void WriteBlock(BitWriter& out, Block& block, std::span<const uint8_t> bytes, bool final) {
  ++block.literal_counts[kEndOfBlock];
  BlockCode dynamic;
  BuildCodeLengths(block.literal_counts, kMaxPrefixCodeBits, dynamic.literals.lengths);
  BuildCodeLengths(block.distance_counts, kMaxPrefixCodeBits, dynamic.distances.lengths);
  AssignCanonicalCodes(dynamic.literals.lengths, dynamic.literals.codes);
  AssignCanonicalCodes(dynamic.distances.lengths, dynamic.distances.codes);
  const DynamicHeader header = MakeHeader(dynamic);
  const BlockCode& fixed = FixedCode();
  const uint64_t dynamic_bits = header.bits + CodedBits(block.literal_counts, dynamic.literals) +
                                CodedBits(block.distance_counts, dynamic.distances);
  const uint64_t fixed_bits = CodedBits(block.literal_counts, fixed.literals) + CodedBits(block.distance_counts, fixed.distances);
  if (StoredBits(out.Pending(), bytes.size()) < 3 + block.extra_bits + std::min(dynamic_bits, fixed_bits)) {
    WriteStored(out, bytes, final);
    return;
  }
  const bool use_dynamic = dynamic_bits < fixed_bits;
  if (final) out.MarkFinalBlock();
  out.Put(final ? 1 : 0, 1);
  out.Put(use_dynamic ? 2 : 1, 2);
  if (use_dynamic) WriteHeader(out, header);
  WriteSymbols(out, block, use_dynamic ? dynamic : fixed);
}

struct Match {
  size_t length = 0;
  size_t distance = 0;
};

// LZ77 over the input with one step of lazy matching, from a few candidates at each place.
class Compressor {
 public:
  Compressor(std::span<const uint8_t> input, std::span<uint8_t> out)
      : input_(input), out_(out), table_(std::make_unique<uint32_t[]>(size_t{1} << kHashBits)) {}

  size_t Run() {
    const size_t size = input_.size();
    size_t at = 0;
    while (at + kMinMatch <= size) {
      Match match = FindMatch(at);
      // Lazily: a longer match one byte on wins over this one, which becomes a literal.
      while (match.length >= kMinMatch && match.length < kMaxMatch && at + 1 + kMinMatch <= size) {
        const Match next = FindMatch(at + 1);
        if (next.length <= match.length) break;
        Literal(at++);
        match = next;
      }
      if (match.length >= kMinMatch) {
        // The places a match covers are not indexed: measured on rendered pictures, indexing
        // them cost time and made the stream larger (the table keeps one place a sequence,
        // and the latest inside a match is seldom the most useful).
        block_.Copy(match.length, match.distance);
        at += match.length;
        if (block_.Full()) EndBlock(at, false);
        misses_ = 0;
      } else {
        Literal(at++);
        // Past a stretch without matches (noise, photographs) ever more places are only
        // indexed, not searched from: noise is compressed four times faster, rendered layouts
        // as small as before, and a later copy of the stretch is still found.
        const size_t skipped = ++misses_ >> kMissesPerSkip;
        for (size_t i = 0; i < skipped && at + kMinMatch <= size; ++i) {
          Index(at);
          Literal(at++);
        }
      }
    }
    while (at < size) Literal(at++);
    EndBlock(size, true);
    return out_.Finish();
  }

  DeflateStreamShape Shape() const { return out_.Shape(); }

 private:
  void Literal(size_t at) {
    block_.Literal(input_[at]);
    if (block_.Full()) EndBlock(at + 1, false);
  }

  void Index(size_t at) { table_[Hash(Load32(input_.data() + at))] = static_cast<uint32_t>(at); }

  // The longest of the copies at distance 1, one pixel back and from the last place the same
  // four bytes were seen (the first of equally long ones, in that order).
  Match FindMatch(size_t at) {
    const uint8_t* here = input_.data() + at;
    const size_t limit = std::min(kMaxMatch, input_.size() - at);
    const uint32_t sequence = Load32(here);
    uint32_t& slot = table_[Hash(sequence)];
    // Positions are kept modulo 2^32: a stale or wrapped entry fails the byte comparison.
    const size_t seen = static_cast<uint32_t>(static_cast<uint32_t>(at) - slot);
    slot = static_cast<uint32_t>(at);
    Match best;
    for (const size_t distance : {size_t{1}, kPixelDistance, seen}) {
      if (best.length == limit || distance == 0 || distance > kWindowSize || distance > at ||
          Load32(here - distance) != sequence) {
        continue;
      }
      const size_t length = MatchLength(here - distance, here, limit);
      if (length > best.length) best = {length, distance};
    }
    return best;
  }

  void EndBlock(size_t end, bool final) {
    WriteBlock(out_, block_, input_.subspan(block_.first_byte, end - block_.first_byte), final);
    block_.Reset(end);
  }

  std::span<const uint8_t> input_;
  BitWriter out_;
  std::unique_ptr<uint32_t[]> table_;
  Block block_;
  size_t misses_ = 0;  // places without a match since the last match
};

}  // namespace

size_t PictureDeflateBound(size_t size) {
  // Each block is no larger than its bytes stored: a header of at most 42 bits per 65,535
  // bytes, and every block but the last holds at least kBlockSymbols bytes. An empty final
  // block takes 10 bits.
  const size_t blocks = size / kMaxStoredBytes + size / kBlockSymbols + 2;
  const size_t overhead = blocks * 6 + 8;
  return size > std::numeric_limits<size_t>::max() - overhead ? std::numeric_limits<size_t>::max() : size + overhead;
}

size_t DeflatePicture(std::span<const uint8_t> input, std::span<uint8_t> out, DeflateStreamShape* shape) {
  Compressor compressor(input, out);
  const size_t size = compressor.Run();
  if (shape) *shape = compressor.Shape();
  return size;
}
