#pragma once
// The text of a list row: its colour by the row's state from the owner's item settings, and
// the text drawn in the settings' font and style, plain or marked up.

#include <cstdint>

#include "controls/lists/list_item_settings.h"
#include "controls/lists/list_row_background.h"
#include "paint/text_painter.h"
#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

class CPaintManagerUI;

// normal, replaced by the settings' hot, selected and disabled text colours as the row's state
// asks; later states win, and none of them is checked for 0.
uint32_t RowTextColor(const ListItemSettings& settings, const RowLook& look, uint32_t normal);

// Marked up when the settings show html; links may be none.
void DrawRowText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect rect, UiStringView text,
                 uint32_t color, const ListItemSettings& settings, MarkupLinks* links);
