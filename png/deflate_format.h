#pragma once
// The deflate stream format's fixed numbers and tables, shared by the compressor and the
// tests' stream walker (tests/support/deflate_walk).

#include <cstddef>
#include <cstdint>

namespace deflate {

inline constexpr size_t kWindowSize = 32768;
inline constexpr size_t kMaxStoredBytes = 65535;
inline constexpr int kMaxCodeBits = 15;
inline constexpr int kMaxCodeLengthBits = 7;
inline constexpr int kLiteralLengthSymbols = 288;
// Distance codes in use; a block's header may describe two more.
inline constexpr int kDistanceCodes = 30;
inline constexpr int kCodeLengthSymbols = 19;
inline constexpr int kEndOfBlock = 256;
inline constexpr int kFirstLengthSymbol = 257;

inline constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr uint8_t kLengthExtraBits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr uint8_t kDistanceExtraBits[kDistanceCodes] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of its code-length code.
inline constexpr uint8_t kCodeLengthOrder[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
// Extra bits of the code-length code's repeat symbols 16, 17 and 18.
inline constexpr uint8_t kRepeatExtraBits[3] = {2, 3, 7};

}  // namespace deflate
