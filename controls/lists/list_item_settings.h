#pragma once
// The row painting settings a list keeps once for all its rows: columns, font, text style,
// padding, colours and images by state, and grid lines. Every row reads them when it paints.

#include <array>
#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"
#include "platform/text/text_style.h"

struct ListItemSettings {
  static constexpr int kMaxColumns = 32;

  // Taken from the header at every list layout.
  int column_count = 0;
  std::array<platform::Rect, kMaxColumns> columns{};

  int32_t font = -1;
  uint32_t text_style = platform::text_style::kVerticalCenter | platform::text_style::kSingleLine;
  platform::Rect text_padding;  // unscaled
  uint32_t text_color = 0xFF000000;
  uint32_t bk_color = 0;
  UiString bk_image;
  bool alternate_bk = false;
  uint32_t selected_text_color = 0xFF000000;
  uint32_t selected_bk_color = 0xFFC1E3FF;
  UiString selected_image;
  uint32_t hot_text_color = 0xFF000000;
  uint32_t hot_bk_color = 0xFFE9F5FF;
  UiString hot_image;
  uint32_t disabled_text_color = 0xFFCCCCCC;
  uint32_t disabled_bk_color = 0xFFFFFFFF;
  UiString disabled_image;
  uint32_t line_color = 0;  // 0: no grid lines
  bool show_row_line = false;
  bool show_column_line = false;
  bool show_html = false;
  bool multi_expanding = false;
};

// The style with the horizontal alignment words of value ("left", "center", "right", tested
// in this order) applied.
uint32_t ApplyListAlignWords(uint32_t style, UiStringView value);

// Reads one of the item attributes (itemfont, itemalign, itemtextcolor, …) into settings;
// false when the name is not one of them. Names ignore case.
bool ApplyListItemAttribute(ListItemSettings& settings, UiStringView name, UiStringView value);
