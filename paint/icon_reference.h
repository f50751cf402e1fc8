#pragma once
// Icon fonts put their glyphs in the private use area; layouts write one as a hexadecimal
// character reference ("&#xe600;") in a plain text.

#include <optional>

#include "platform/system/ui_string.h"

// The character of the first "&#x" reference: at most four characters after it, a trailing
// space and then a trailing ";" dropped, the rest read as hexadecimal (no digits: 0). None
// when the text has no "&#x".
std::optional<char16_t> IconCharacterReference(UiStringView text);
