#pragma once
// The tag syntax of marked-up text. Tags open with "<" or "{" and close with ">" or "}":
// an opening tag is one lower-case letter followed by a space or the closing character
// ("<b>", "{c #FF0000}"), a closing tag is "/" and a letter of either case ("</b>", "</B>";
// only lower-case ones have an effect). Four escapes give the bracket characters themselves:
// "<{>" "{", "<}>" "}", "{<}" "<", "{>}" ">".
// Readers take the text and a position, and move the position behind what they read.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/system/ui_string.h"

namespace markup {

// The letter of an opening tag starting at pos.
std::optional<char16_t> OpeningTagAt(UiStringView text, size_t pos);
// The letter of a closing tag starting at pos.
std::optional<char16_t> ClosingTagAt(UiStringView text, size_t pos);
// The one-character text an escape starting at pos stands for.
std::optional<UiStringView> EscapeAt(UiStringView text, size_t pos);
// "</r>" or "{/r}", which end raw text.
bool RawEndAt(UiStringView text, size_t pos);
constexpr size_t kRawEndLength = 4;
// The position after the next ">" or "}" at or after pos; the end of the text when none.
size_t SkipPastTagEnd(UiStringView text, size_t pos);
// Where a text run starting at pos ends: before the next "<" or "{" after pos (a bracket at
// pos itself did not form a tag and belongs to the run) or line feed; in raw text before the
// next raw end or line feed. The end of the text when none.
size_t TextRunEnd(UiStringView text, size_t pos, bool raw);

// White space: the characters up to code 32 (other than the end of the text).
void SkipSpace(UiStringView text, size_t& pos);
// The text up to ">" or "}", after white space.
UiString ReadLinkText(UiStringView text, size_t& pos);
// White space, one "#", then a signed hexadecimal number: values beyond the 32-bit signed
// range stop at its ends, so "FFFF0000" reads as 0x7FFFFFFF.
uint32_t ReadTagColor(UiStringView text, size_t& pos);
// A decimal number; 0 when there is none.
int32_t ReadTagNumber(UiStringView text, size_t& pos);

// A font written in an "f" tag: a font id, or a face with size and style words.
struct FontRequest {
  std::optional<int32_t> id;
  UiString face;
  int32_t size = 10;
  bool bold = false;
  bool underline = false;
  bool italic = false;
};
// "f 2" names font 2; "f Arial 14 bold underline" a face, a size (10 when none) and the
// words bold, underline and italic, in any letter case.
FontRequest ReadFontRequest(UiStringView text, size_t& pos);

}  // namespace markup
