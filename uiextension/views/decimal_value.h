#pragma once
// Decimal fractions of the extension attributes ("0.5", "2,3.5"), read as finite floats.

#include <array>

#include "platform/system/ui_string.h"

// The number at the start of the text; 0 when there is none. Values beyond the float range
// are clamped and NaN reads as 0, so later arithmetic on them stays defined.
float ReadDecimal(UiStringView text);

// Two numbers with exactly one character between them; a missing one reads as 0.
std::array<float, 2> ReadDecimalPair(UiStringView text);
