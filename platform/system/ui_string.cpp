/*
 * Converts text between UTF-8, Windows-1252, ASCII and the UTF-16 UiString, and offers ASCII-only
 * case folding, trimming and a Unicode letter-or-digit test through GLib. UTF-8 input goes through
 * DecodeOne, which reads one sequence with the strict second-byte ranges and returns how many
 * bytes it used; Utf8ToUi advances by that count and writes each code point with AppendUtf16.
 * UiToUtf8 goes the other way, joining surrogate pairs before AppendUtf8. No state is shared
 * between calls.
 */
#include "platform/system/ui_string.h"

#include <glib.h>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// From U+10000 up, the value is split into a pair: U+1F600 less 0x10000 is 0xF600, giving 0xD800 +
// 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(UiString& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// The width follows the value, for example U+00E9 gives 0xC3 0xA9; callers pass no surrogate,
// since UiToUtf8 replaces a lone one first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at bytes[i]; returns the number of bytes consumed (at least 1) and
// sets cp, or kReplacement for a maximal invalid subpart.
size_t DecodeOne(std::string_view bytes, size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t length;
  char32_t value;
  // The tighter bounds reject overlong forms (after 0xE0 and 0xF0), surrogates (after 0xED) and
  // values above U+10FFFF (after 0xF4).
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    cp = kReplacement;
    return 1;
  }
  size_t used = 1;
  // Stops at the end of input or at the first byte that does not fit, so E2 82 41 uses two bytes
  // for one U+FFFD and the 0x41 is decoded afresh as 'A'.
  for (; used < length; ++used) {
    if (i + used >= bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[i + used]);
    if (used == 1 ? (b < lo || b > hi) : !IsContinuation(b)) break;
    value = (value << 6) | (b & 0x3F);
  }
  cp = used == length ? value : kReplacement;
  return used;
}

}  // namespace

UiString Utf8ToUi(std::string_view bytes) {
  UiString out;
  // UTF-16 never needs more code units than UTF-8 has bytes, so this reserve is enough.
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    i += DecodeOne(bytes, i, cp);
    AppendUtf16(out, cp);
  }
  return out;
}

std::string UiToUtf8(UiStringView text, std::vector<int>* unit_offsets) {
  std::string out;
  out.reserve(text.size());
  if (unit_offsets) unit_offsets->assign(text.size() + 1, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (unit_offsets) (*unit_offsets)[i] = static_cast<int>(out.size());
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
      // The low unit's entry copies the high unit's, so both point at the start of the four bytes.
      if (unit_offsets) (*unit_offsets)[i] = (*unit_offsets)[i - 1];
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  if (unit_offsets) (*unit_offsets)[text.size()] = static_cast<int>(out.size());
  return out;
}

std::string UiToUtf8(UiStringView text) { return UiToUtf8(text, nullptr); }

UiString AnsiToUi(std::string_view bytes) {
  // 0x80–0x9F of Windows-1252; 0 marks the five undefined codes, kept as the C1 control.
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  UiString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Below 0x80 and from 0xA0 up the byte is its own code point; a 0 in the table sends an
    // undefined code to the same fallback.
    const char16_t mapped = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : 0;
    out.push_back(mapped ? mapped : char16_t(b));
  }
  return out;
}

UiString AsciiToUi(std::string_view ascii) { return UiString(ascii.begin(), ascii.end()); }

UiStringView TrimSpaces(UiStringView text) {
  // Tab, line feed, vertical tab, form feed and carriage return lie in \t to \r.
  auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(UiStringView a, UiStringView b) {
  // ASCII folding never changes a length, so unequal sizes can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

UiString AsciiLowered(UiStringView text) {
  UiString out(text);
  for (auto& c : out) c = AsciiLower(c);
  return out;
}

bool IsLetterOrDigit(char32_t code_point) {
  return g_unichar_isalpha(code_point) || g_unichar_isdigit(code_point);
}

}  // namespace platform
