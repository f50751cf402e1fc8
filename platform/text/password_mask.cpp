/*
 * Replaces each UTF-16 code unit, or each well-formed surrogate pair, with one mask character.
 */
#include "platform/text/password_mask.h"

namespace platform {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

UiString MaskCharacters(UiStringView text, char16_t mask) {
  UiString masked;
  masked.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // For a well-formed pair the low half is skipped, so two units give one mask; a lone surrogate
    // counts as one character.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    masked.push_back(mask);
  }
  return masked;
}

}  // namespace platform
