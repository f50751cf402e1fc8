#pragma once
// Colour values are 0xAARRGGBB; alpha 0 means no colour. Two textual forms exist.

#include <cstdint>

#include "platform/system/ui_string.h"

// "#" (optional) followed by hexadecimal digits; six digits therefore mean alpha 0.
uint32_t ParseHexColor(UiStringView text);

// Like ParseHexColor, but "RRGGBB p%" (or "AARRGGBB p%") also sets the alpha from an
// opacity percentage, ORed with the value's own alpha.
uint32_t ParseColorValue(UiStringView text);
