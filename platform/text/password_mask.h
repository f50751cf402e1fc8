#pragma once
// Text shown in place of a password: one mask character per character typed.

#include "platform/system/ui_string.h"

namespace platform {

// Every character of text becomes mask; a surrogate pair is one character.
UiString MaskCharacters(UiStringView text, char16_t mask);

}  // namespace platform
