/*
 * Parses integers, hexadecimal numbers, decimal fractions and booleans from UTF-16 markup text.
 * The positional readers move pos past what they consumed and leave it unchanged when no digits
 * are found. The whole-text ReadInt, ReadBool and CheckIntList add warnings on top. They report
 * through ReportUnreadValue only while WarningSink says an attribute is being applied, and they
 * name the value actually used.
 */
#include "platform/system/number_text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/system/warning_sink.h"

namespace platform {
namespace {

// A plain space, or any character from tab to carriage return: tab, line feed, vertical tab, form
// feed and carriage return.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// White space and sign; returns the position of the first digit candidate.
size_t SkipSpaceAndSign(UiStringView text, size_t pos, bool& negative) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  return pos;
}

bool OnlySpacesFrom(UiStringView text, size_t pos) {
  for (; pos < text.size(); ++pos) {
    if (!IsSpace(text[pos])) return false;
  }
  return true;
}

}  // namespace

int32_t ReadInt(UiStringView text, size_t& pos) {
  bool negative;
  size_t p = SkipSpaceAndSign(text, pos, negative);
  const size_t digits_start = p;
  int64_t magnitude = 0;
  // The magnitude saturates at 2^31, which is exactly the most negative int32 once negated; the
  // cap also keeps the int64 from overflowing on long digit strings.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; p < text.size() && text[p] >= u'0' && text[p] <= u'9'; ++p) {
    magnitude = std::min<int64_t>(magnitude * 10 + (text[p] - u'0'), kLimit);
  }
  // pos is written only after digits were seen, so a bare sign or blanks leave it where it was.
  if (p == digits_start) return 0;
  pos = p;
  if (negative) return static_cast<int32_t>(-magnitude);
  // A positive value is capped one lower: "3000000000" reads 2147483647, while "-3000000000" reads
  // -2147483648.
  return static_cast<int32_t>(std::min<int64_t>(magnitude, kLimit - 1));
}

uint32_t ReadHex(UiStringView text, size_t& pos) {
  bool negative;
  size_t p = SkipSpaceAndSign(text, pos, negative);
  // The prefix is taken only when a hex digit follows it, so "0x" on its own reads as the digit 0
  // and leaves pos at the x.
  const bool has_prefix = p + 2 < text.size() && text[p] == u'0' && (text[p + 1] == u'x' || text[p + 1] == u'X') &&
                          HexDigit(text[p + 2]) >= 0;
  if (has_prefix) p += 2;
  const size_t digits_start = p;
  uint64_t value = 0;
  bool overflow = false;
  for (int d; p < text.size() && (d = HexDigit(text[p])) >= 0; ++p) {
    value = value * 16 + static_cast<uint64_t>(d);
    // Past 32 bits the value is held at the maximum, so later digits cannot overflow the 64-bit
    // accumulator.
    if (value > 0xFFFFFFFFull) {
      overflow = true;
      value = 0xFFFFFFFFull;
    }
  }
  if (p == digits_start) return 0;
  pos = p;
  if (overflow) return 0xFFFFFFFFu;
  const auto result = static_cast<uint32_t>(value);
  // A minus sign wraps modulo 2^32: "-1" gives 0xFFFFFFFF.
  return negative ? 0u - result : result;
}

double ReadDouble(UiStringView text, size_t& pos) {
  // Only ASCII can form a number, so the narrow reader sees the same text.
  std::string ascii;
  // Copying stops at the first non-ASCII character, so the count strtod consumes maps one to one
  // back onto positions in text.
  for (size_t p = pos; p < text.size() && text[p] < 128; ++p) ascii.push_back(static_cast<char>(text[p]));
  char* end = nullptr;
  const double value = std::strtod(ascii.c_str(), &end);
  if (end == ascii.c_str()) return 0;
  pos += static_cast<size_t>(end - ascii.c_str());
  return value;
}

bool ReadBool(UiStringView text) {
  const bool value = EqualsIgnoreCase(text, u"true");
  // Only text that is neither true nor false is reported, with false named as the value used.
  if (!value && WarningSink::InAttribute() && !EqualsIgnoreCase(text, u"false")) {
    ReportUnreadValue(text, "true or false", "false");
  }
  return value;
}

int32_t ReadInt(UiStringView text) {
  size_t pos = 0;
  const int32_t value = ReadInt(text, pos);
  // Trailing blanks are accepted, and empty text is never reported even though it reads as 0.
  if (WarningSink::InAttribute() && !text.empty() && !OnlySpacesFrom(text, pos)) {
    ReportUnreadValue(text, "a whole number", std::to_string(value));
  }
  return value;
}

void CheckIntList(UiStringView text, const int32_t* values, size_t count) {
  if (!WarningSink::InAttribute() || text.empty()) return;
  size_t pos = 0;
  bool whole = true;
  for (size_t i = 0; i < count && whole; ++i) {
    const size_t start = pos;
    ReadInt(text, pos);
    // A number counts only if digits were read and, for every number but the last, a separator
    // character follows; pos then steps over that separator just as ReadList does.
    whole = pos != start && (i + 1 == count || pos < text.size());
    ++pos;
  }
  // pos is one past the end of the last number here, so checking from pos - 1 allows nothing after
  // it but blanks.
  if (whole && OnlySpacesFrom(text, pos - 1)) return;
  std::string used;
  for (size_t i = 0; i < count; ++i) used += (i ? "," : "") + std::to_string(values[i]);
  // The warning lists the values used: "1,2" with three expected reports "1,2,0".
  ReportUnreadValue(text, std::to_string(count) + " numbers", used);
}

}  // namespace platform
