#pragma once
// The language step: texts, code and font character set of a language, before any window.

#include <cstdint>

#include "platform/system/ui_string.h"

// Character set that fonts are created with for a language code (compared exactly).
int32_t CharsetForLanguage(UiStringView code);

// Resets the text table, loads "language/<code>.xml" from beside the executable or else from
// the skin, and sets the language code and character set.
void ApplyLanguage(UiStringView code);
