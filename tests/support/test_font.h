#pragma once
// Fonts for tests that lay out or draw text, made once per face and size and kept for the
// whole run.

#include <string_view>

#include "platform/text/font.h"

const platform::Font& TestFont(std::u16string_view face, int em_pixels);
