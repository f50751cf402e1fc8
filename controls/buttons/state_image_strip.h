#pragma once
// A state image strip: one image holding the pictures of several button states side by
// side in cells of equal width. Buttons cut it into descriptors of their own, one per cell.

#include <cstdint>
#include <vector>

#include "platform/system/ui_string.h"

class CPaintManagerUI;

// Descriptors of the first min(count, max_cells) cells of the strip named by descriptor,
// each naming the strip's file, resource type and destination with the cell as its source.
// Empty when the count is not above 0 or the image cannot be had or has no pixels.
std::vector<UiString> CutStateImageStrip(CPaintManagerUI& manager, UiStringView descriptor, int32_t count,
                                         int32_t max_cells);
