#pragma once
// Prefix codes as deflate streams carry them: a length per symbol, the codes themselves
// following from the lengths (canonical codes).

#include <cstddef>
#include <cstdint>
#include <span>

// The most symbols a code may have (deflate's literal/length alphabet) and its longest code.
inline constexpr size_t kMaxPrefixCodeSymbols = 288;
inline constexpr int kMaxPrefixCodeBits = 15;

// Lengths of an optimal prefix code for symbols that occur counts[s] times, none longer than
// limit, into lengths (0 for a symbol without a code). The code is complete, and at least two
// symbols get one whatever their counts: inflaters refuse some codes of one symbol. Between 2
// and kMaxPrefixCodeSymbols counts, a limit from 1 to kMaxPrefixCodeBits and at most 2^limit
// symbols to code; otherwise every length is 0.
void BuildCodeLengths(std::span<const uint32_t> counts, int limit, std::span<uint8_t> lengths);

// The canonical code of each symbol with a length (1 to kMaxPrefixCodeBits), bit-reversed: a stream holds a code's
// first bit first, in its least significant bit.
void AssignCanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes);
