#pragma once
// The comma-separated lists of gradients: colours ("#FFFF0000, #FF0000FF") and stop
// positions ("0,0.3,1"). Pieces are trimmed and empty pieces are skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/system/ui_string.h"

using ColorList = std::vector<uint32_t>;
using FloatList = std::vector<float>;

// Pieces beyond this many are ignored: a list is sized by its text, and no gradient needs
// more stops than this.
inline constexpr size_t kMaxGradientListItems = 256;

// Each piece through ParseColorValue; an unreadable piece keeps its place as 0.
ColorList ParseColorList(UiStringView text);
// Each piece as a decimal fraction; a piece without a number gives 0.
FloatList ParseFloatList(UiStringView text);
