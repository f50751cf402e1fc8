#include "tests/support/deflate_walk.h"

#include <array>
#include <utility>

#include "png/deflate_format.h"

namespace {

using namespace deflate;

// A block's header may describe lengths for two distance codes beyond those in use.
constexpr int kDistanceSymbols = kDistanceCodes + 2;

// Bits least significant first, through a 64-bit buffer.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Position() const { return next_byte_ * 8 - static_cast<size_t>(buffered_); }

  // The next count bits (at most 16) without taking them; zeros past the end.
  uint32_t Peek(int count) {
    Refill();
    return static_cast<uint32_t>(buffer_ & ((uint64_t{1} << count) - 1));
  }
  // Takes count bits (at most 16) already peeked at; false when fewer are left.
  bool Consume(int count) {
    if (count > buffered_) return false;
    buffer_ >>= count;
    buffered_ -= count;
    return true;
  }
  std::optional<uint32_t> Take(int count) {
    const uint32_t value = Peek(count);
    if (!Consume(count)) return std::nullopt;
    return value;
  }
  void AlignToByte() { Consume(buffered_ % 8); }
  // Whole bytes, from a byte boundary.
  bool SkipBytes(size_t count) {
    const auto buffered_bytes = static_cast<size_t>(buffered_ / 8);
    if (count <= buffered_bytes) return Consume(static_cast<int>(count * 8));
    count -= buffered_bytes;
    buffer_ = 0;
    buffered_ = 0;
    if (count > bytes_.size() - next_byte_) return false;
    next_byte_ += count;
    return true;
  }

 private:
  // Whole bytes while they fit, so that most peeks find enough bits without reading.
  void Refill() {
    if (buffered_ >= 32) return;
    while (buffered_ <= 56 && next_byte_ < bytes_.size()) {
      buffer_ |= static_cast<uint64_t>(bytes_[next_byte_++]) << buffered_;
      buffered_ += 8;
    }
  }

  std::span<const uint8_t> bytes_;
  size_t next_byte_ = 0;
  uint64_t buffer_ = 0;
  int buffered_ = 0;
};

// Codes up to this long are looked up in one step; longer ones are read a bit at a time.
constexpr int kFastBits = 10;

struct FastEntry {
  uint16_t symbol = 0;
  uint8_t length = 0;  // 0: the code is longer than kFastBits
};

// A canonical Huffman code as the number of codes of each length and the symbols in code
// order, with a table from the next kFastBits bits of the stream to their symbol.
struct HuffmanCode {
  std::array<uint16_t, kMaxCodeBits + 1> count{};
  std::array<uint16_t, kLiteralLengthSymbols> symbol{};
  std::array<FastEntry, size_t{1} << kFastBits> fast{};
};

// The stream holds a code's bits first bit first, so the table is indexed by them reversed.
uint32_t Reversed(uint32_t code, int length) {
  uint32_t reversed = 0;
  for (int i = 0; i < length; ++i, code >>= 1) reversed = reversed << 1 | (code & 1u);
  return reversed;
}

void FillFastTable(HuffmanCode& code, std::span<const uint8_t> lengths) {
  code.fast.fill({});
  std::array<uint32_t, kMaxCodeBits + 1> next_code{};  // unused symbols (length 0) take no code
  for (int length = 2; length <= kMaxCodeBits; ++length) {
    next_code[length] = (next_code[length - 1] + code.count[length - 1]) << 1;
  }
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    const int length = lengths[symbol];
    if (length == 0) continue;
    const uint32_t reversed = Reversed(next_code[length]++, length);
    if (length > kFastBits) continue;
    for (uint32_t fill = reversed; fill < code.fast.size(); fill += uint32_t{1} << length) {
      code.fast[fill] = {static_cast<uint16_t>(symbol), static_cast<uint8_t>(length)};
    }
  }
}

// False when the lengths ask for more codes than their bits allow. Incomplete codes are valid
// (a block with one distance code has one).
bool BuildCode(HuffmanCode& code, std::span<const uint8_t> lengths) {
  code.count.fill(0);
  for (const uint8_t length : lengths) ++code.count[length];
  int left = 1;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    left = 2 * left - code.count[length];
    if (left < 0) return false;
  }
  std::array<uint16_t, kMaxCodeBits + 1> next{};
  for (int length = 1; length < kMaxCodeBits; ++length) next[length + 1] = next[length] + code.count[length];
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) code.symbol[next[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
  }
  FillFastTable(code, lengths);
  return true;
}

// A bit at a time: the codes of each length follow those of the length before.
std::optional<int> DecodeSlowly(BitReader& in, const HuffmanCode& code) {
  int value = 0, first = 0, index = 0;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    const auto bit = in.Take(1);
    if (!bit) return std::nullopt;
    value |= static_cast<int>(*bit);
    const int count = code.count[length];
    if (value - first < count) return code.symbol[index + value - first];
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return std::nullopt;
}

inline std::optional<int> Decode(BitReader& in, const HuffmanCode& code) {
  const FastEntry entry = code.fast[in.Peek(kFastBits)];
  if (entry.length == 0) return DecodeSlowly(in, code);
  if (!in.Consume(entry.length)) return std::nullopt;
  return entry.symbol;
}

// Reads past a block's coded symbols up to and including its end-of-block code.
bool SkipSymbols(BitReader& in, const HuffmanCode& literals, const HuffmanCode& distances) {
  for (;;) {
    const auto symbol = Decode(in, literals);
    if (!symbol) return false;
    if (*symbol < kEndOfBlock) continue;
    if (*symbol == kEndOfBlock) return true;
    const int length = *symbol - kFirstLengthSymbol;
    if (length >= static_cast<int>(std::size(kLengthExtraBits)) || !in.Take(kLengthExtraBits[length])) return false;
    const auto distance = Decode(in, distances);
    if (!distance || *distance >= static_cast<int>(std::size(kDistanceExtraBits)) ||
        !in.Take(kDistanceExtraBits[*distance])) {
      return false;
    }
  }
}

bool SkipStoredBlock(BitReader& in) {
  in.AlignToByte();
  const auto length = in.Take(16);
  const auto complement = in.Take(16);
  return length && complement && *length == (~*complement & 0xFFFFu) && in.SkipBytes(*length);
}

bool SkipFixedBlock(BitReader& in) {
  static const std::array<HuffmanCode, 2> fixed = [] {
    std::array<uint8_t, kLiteralLengthSymbols> literal_lengths{};
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol) {
      literal_lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    std::array<uint8_t, 30> distance_lengths{};
    distance_lengths.fill(5);
    std::array<HuffmanCode, 2> codes;
    BuildCode(codes[0], literal_lengths);
    BuildCode(codes[1], distance_lengths);
    return codes;
  }();
  return SkipSymbols(in, fixed[0], fixed[1]);
}

// The code lengths of a dynamic block, themselves coded with a code-length code and runs.
bool ReadCodeLengths(BitReader& in, std::span<uint8_t> lengths) {
  const auto listed = in.Take(4);
  if (!listed) return false;
  std::array<uint8_t, std::size(kCodeLengthOrder)> code_lengths{};
  for (uint32_t i = 0; i < *listed + 4; ++i) {
    const auto length = in.Take(3);
    if (!length) return false;
    code_lengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(*length);
  }
  HuffmanCode code_length_code;
  if (!BuildCode(code_length_code, code_lengths)) return false;
  for (size_t at = 0; at < lengths.size();) {
    const auto symbol = Decode(in, code_length_code);
    if (!symbol) return false;
    if (*symbol < 16) {
      lengths[at++] = static_cast<uint8_t>(*symbol);
      continue;
    }
    if (*symbol == 16 && at == 0) return false;  // nothing to repeat
    const uint8_t value = *symbol == 16 ? lengths[at - 1] : 0;
    const auto [extra_bits, least] = *symbol == 16 ? std::pair{2, 3} : *symbol == 17 ? std::pair{3, 3} : std::pair{7, 11};
    const auto extra = in.Take(extra_bits);
    if (!extra) return false;
    const size_t repeat = least + *extra;
    if (repeat > lengths.size() - at) return false;
    for (size_t i = 0; i < repeat; ++i) lengths[at++] = value;
  }
  return true;
}

bool SkipDynamicBlock(BitReader& in) {
  const auto literal_count = in.Take(5);
  const auto distance_count = in.Take(5);
  if (!literal_count || !distance_count) return false;
  const size_t literals = *literal_count + 257, distances = *distance_count + 1;
  if (literals > 286 || distances > 30) return false;
  std::array<uint8_t, kLiteralLengthSymbols + kDistanceSymbols> lengths{};
  if (!ReadCodeLengths(in, std::span(lengths).first(literals + distances)) || lengths[kEndOfBlock] == 0) return false;
  HuffmanCode literal_code, distance_code;
  return BuildCode(literal_code, std::span(lengths).first(literals)) &&
         BuildCode(distance_code, std::span(lengths).subspan(literals, distances)) &&
         SkipSymbols(in, literal_code, distance_code);
}

}  // namespace

std::optional<DeflateStreamShape> WalkDeflateStream(std::span<const uint8_t> stream) {
  BitReader in(stream);
  for (;;) {
    const size_t header = in.Position();
    const auto final = in.Take(1);
    const auto type = in.Take(2);
    if (!final || !type) return std::nullopt;
    const bool read = *type == 0 ? SkipStoredBlock(in) : *type == 1 ? SkipFixedBlock(in) : *type == 2 && SkipDynamicBlock(in);
    if (!read) return std::nullopt;
    if (*final) return DeflateStreamShape{header, in.Position()};
  }
}

bool AppendWalkedPart(DeflateJoin& join, std::span<const uint8_t> stream) {
  const auto shape = WalkDeflateStream(stream);
  if (!shape) return false;
  join.AppendPart(stream, *shape);
  return true;
}
