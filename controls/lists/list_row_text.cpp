/*
 * Picks a row's text colour by its state and draws the text in the list's font and style, as
 * markup or as plain text.
 */
#include "controls/lists/list_row_text.h"

uint32_t RowTextColor(const ListItemSettings& s, const RowLook& look, uint32_t normal) {
  uint32_t color = normal;
  if (look.hot) color = s.hot_text_color;
  if (look.selected) color = s.selected_text_color;
  // A row that is both hot and disabled gets the disabled colour.
  if (!look.enabled) color = s.disabled_text_color;
  return color;
}

void DrawRowText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect rect, UiStringView text,
                 uint32_t color, const ListItemSettings& s, MarkupLinks* links) {
  if (s.show_html) {
    PaintMarkupText(dc, manager, rect, text, color, links, s.font, s.text_style);
  } else {
    PaintPlainText(dc, manager, rect, text, color, s.font, s.text_style);
  }
}
