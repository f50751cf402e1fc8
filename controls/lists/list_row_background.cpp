/*
 * Paints a list row's background in three layers. First comes a fill colour and a state image
 * chosen from the list's item settings, then the row's own or the list's background image, then
 * the grid lines. Fill and Draw go through the drawer, while the grid lines go straight to the
 * device context.
 */
#include "controls/lists/list_row_background.h"

#include "controls/control.h"
#include "paint/painter.h"

// The colour passes through the row's AdjustColor before the fill covers the row's item rectangle.
void GdiRowBackground::Fill(uint32_t color) { CPainter::FillColor(dc_, row_.GetItemRect(), row_.AdjustColor(color)); }

bool GdiRowBackground::Draw(UiStringView image) { return row_.DrawImage(dc_, image); }

namespace {

void PaintGridLines(platform::DeviceContext& dc, const CControlUI& row, const ListItemSettings& s) {
  // A line colour of 0 turns off both kinds of grid line, whatever the show flags say.
  if (s.line_color == 0) return;
  const platform::Rect& r = row.GetItemRect();
  const uint32_t color = row.AdjustColor(s.line_color);
  if (s.show_row_line) CPainter::StrokeLine(dc, {r.left, r.bottom - 1, r.right, r.bottom - 1}, 1, color, 0);
  if (!s.show_column_line) return;
  for (int c = 0; c < s.column_count && c < ListItemSettings::kMaxColumns; ++c) {
    // Column lines sit on the last pixel of each header column and span the row's height.
    const int32_t x = s.columns[static_cast<size_t>(c)].right - 1;
    CPainter::StrokeLine(dc, {x, r.top, x, r.bottom}, 1, color, 0);
  }
}

}  // namespace

void PaintRowBackground(platform::DeviceContext& dc, CControlUI& row, const RowLook& look,
                        const ListItemSettings& s, RowBackgroundDrawer& draw) {
  // With alternate_bk, odd rows start from no colour: index 3 with a bk_color gets no fill unless
  // it is hot, selected or disabled.
  const bool odd_alternate = s.alternate_bk && (look.index % 2 != 0);
  uint32_t color = odd_alternate ? 0 : s.bk_color;
  // Later states win: disabled over selected over hot.
  if (look.hot && s.hot_bk_color != 0) color = s.hot_bk_color;
  if (look.selected && s.selected_bk_color != 0) color = s.selected_bk_color;
  if (!look.enabled && s.disabled_bk_color != 0) color = s.disabled_bk_color;
  if (color != 0) draw.Fill(color);

  // A state image that draws ends the painting, so no background image or grid lines follow; a
  // failed draw falls through.
  if (!look.enabled && !s.disabled_image.empty() && draw.Draw(s.disabled_image)) return;
  if (look.selected) {
    if (!s.selected_image.empty() && draw.Draw(s.selected_image)) return;
  } else if (look.hot && !s.hot_image.empty() && draw.Draw(s.hot_image)) {
    return;
  }

  const UiString& own_image = row.GetBkImage();
  if (!own_image.empty()) {
    if (!odd_alternate) draw.Draw(own_image);
  } else if (!s.bk_image.empty() && draw.Draw(s.bk_image)) {
    return;  // the list's row image replaces the grid lines
  }
  PaintGridLines(dc, row, s);
}
