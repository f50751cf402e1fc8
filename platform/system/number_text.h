#pragma once
// Numbers read from markup text the way the C library's wide conversions read them: leading
// white space and a sign are accepted, reading stops at the first other character, and no
// digits give 0.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/system/ui_string.h"

namespace platform {

// Decimal, clamped to the 32-bit range. pos moves behind the number; it stays when there
// are no digits.
int32_t ReadInt(UiStringView text, size_t& pos);
// The whole text as one number; while markup is applied, text after the number is warned about.
int32_t ReadInt(UiStringView text);

// Hexadecimal with an optional "0x"; a value beyond 32 bits gives 0xFFFFFFFF.
uint32_t ReadHex(UiStringView text, size_t& pos);

// Decimal fraction ("0.5", "-1e2").
double ReadDouble(UiStringView text, size_t& pos);

// N numbers, each read where the previous one stopped plus exactly one character of any kind
// (normally a comma). Numbers missing at the end of the text are 0.
template <size_t N, typename T, typename Reader>
std::array<T, N> ReadList(UiStringView text, Reader read) {
  std::array<T, N> values{};
  size_t pos = 0;
  for (size_t i = 0; i < N && pos < text.size(); ++i) {
    values[i] = read(text, pos);
    ++pos;
  }
  return values;
}

// While markup is applied, a text that is not exactly count numbers is warned about.
void CheckIntList(UiStringView text, const int32_t* values, size_t count);

template <size_t N>
std::array<int32_t, N> ReadIntList(UiStringView text) {
  const auto values = ReadList<N, int32_t>(text, [](UiStringView t, size_t& p) { return ReadInt(t, p); });
  CheckIntList(text, values.data(), N);
  return values;
}

template <size_t N>
std::array<double, N> ReadDoubleList(UiStringView text) {
  return ReadList<N, double>(text, [](UiStringView t, size_t& p) { return ReadDouble(t, p); });
}

// "true" in any letter case; while markup is applied, anything but true or false is warned about.
bool ReadBool(UiStringView text);

}  // namespace platform
