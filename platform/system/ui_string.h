#pragma once
// UiString: the UTF-16 text type of every markup text, attribute value, file name and key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using UiString = std::u16string;
using UiStringView = std::u16string_view;

namespace platform {

// UTF-8 → UTF-16. Each invalid or truncated sequence becomes one U+FFFD; a byte-order mark
// is kept as U+FEFF; NUL bytes are kept.
UiString Utf8ToUi(std::string_view bytes);
// UTF-16 → UTF-8. An unpaired surrogate becomes U+FFFD.
std::string UiToUtf8(UiStringView text);
// The same, with the UTF-8 offset of every code unit (the second unit of a surrogate pair
// shares the pair's) and the total length last: text.size() + 1 entries.
std::string UiToUtf8(UiStringView text, std::vector<int>* unit_offsets);
// Windows-1252, the ANSI code page of an English system.
UiString AnsiToUi(std::string_view bytes);
// Plain ASCII text (string literals of the program) → UiString.
UiString AsciiToUi(std::string_view ascii);

constexpr char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; }
// Compares two texts ignoring the case of ASCII letters only.
bool EqualsIgnoreCase(UiStringView a, UiStringView b);
UiString AsciiLowered(UiStringView text);
// Without the spaces, tabs and line breaks at both ends.
UiStringView TrimSpaces(UiStringView text);

// Letters and digits by Unicode property (any script).
bool IsLetterOrDigit(char32_t code_point);

}  // namespace platform
