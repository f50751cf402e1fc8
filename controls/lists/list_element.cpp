/*
 * Rows of a list that paint themselves from the owner's shared item settings. Each method that
 * needs those settings fetches them through Settings(); when the row has no owner it does nothing
 * or falls back to its fixed size. The label row measures to the offered width and paints one
 * text. The text row ignores the offered width, paints one text per settings column, and gathers
 * the markup links of all its columns into fixed arrays that GetLinkCount and GetLinkRect read
 * afterwards.
 */
#include "controls/lists/list_element.h"

#include <algorithm>
#include <span>

#include "controls/control_state.h"
#include "controls/lists/list_row_text.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "skin/resource_index.h"

namespace {

// Room a row keeps around its font when it sizes its own height.
constexpr int32_t kRowExtraHeight = 8;

}  // namespace

// --- CListElementUI ---

void* CListElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListItem")) return static_cast<IListItemUI*>(this);
  if (platform::EqualsIgnoreCase(name, u"ListElement")) return this;
  return CControlUI::AsInterface(name);
}

void CListElementUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"selected")) {
    Select(true);
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

RowLook CListElementUI::Look() const {
  return {GetIndex(), (GetRowState() & StateHot) != 0, IsSelected(), IsEnabled()};
}

ListItemSettings* CListElementUI::Settings() const { return GetOwner() ? &GetOwner()->GetItemSettings() : nullptr; }

// Example: a font height of 16 and a text padding of 2 above and below give 16 + 8 + 2 + 2 = 28.
// Without a paint manager the font counts as 0. The sum is clamped to the int32_t range.
int32_t CListElementUI::RowHeight(const ListItemSettings& s) const {
  if (GetFixedHeight() != 0) return GetFixedHeight();
  const int64_t font_height = manager_ ? manager_->FontRecordById(s.font)->Metrics().height : 0;
  return platform::Saturate(font_height + kRowExtraHeight + s.text_padding.top + s.text_padding.bottom);
}

// --- CListLabelElementUI ---

void* CListLabelElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListLabelElement")) return this;
  return CListElementUI::AsInterface(name);
}

platform::Size CListLabelElementUI::MeasureSize(platform::Size available) {
  const ListItemSettings* s = Settings();
  if (!s) return {};
  return {GetFixedWidth() != 0 ? GetFixedWidth() : available.cx, RowHeight(*s)};
}

// The dirty rectangle and stop control are ignored, and the text is laid out in the whole row
// rectangle.
bool CListLabelElementUI::PaintContent(platform::DeviceContext& dc, const platform::Rect&, CControlUI*) {
  PaintItemBackground(dc);
  PaintItemText(dc, item_);
  return true;
}

void CListLabelElementUI::PaintItemBackground(platform::DeviceContext& dc) {
  ListItemSettings* s = Settings();
  if (!s) return;
  GdiRowBackground gdi(dc, *this);
  PaintRowBackground(dc, *this, Look(), *s, gdi);
}

uint32_t CListLabelElementUI::TextColorFor(const ListItemSettings& s) const {
  return RowTextColor(s, Look(), s.text_color);
}

void CListLabelElementUI::PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) {
  const ListItemSettings* s = Settings();
  const UiString text = GetText();
  if (!s || text.empty()) return;
  DrawRowText(dc, manager_, rect.Deflate(ScaleRect(s->text_padding)), text, TextColorFor(*s), *s, nullptr);
}

// --- CListTextElementUI ---

void* CListTextElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListTextElement")) return this;
  return CListLabelElementUI::AsInterface(name);
}

// Only the fixed width counts, 0 when none is set, whatever width is offered.
platform::Size CListTextElementUI::MeasureSize(platform::Size) {
  const ListItemSettings* s = Settings();
  // Without a list there is no font to measure by: the fixed size stands.
  if (!s) return GetFixedSize();
  return {GetFixedWidth(), RowHeight(*s)};
}

// A column out of range gives an empty text. A resource row uses its stored text as a key into the
// resource index.
UiString CListTextElementUI::GetColumnText(int column) const {
  if (column < 0 || static_cast<size_t>(column) >= texts_.size()) return {};
  const UiString& text = texts_[static_cast<size_t>(column)];
  return IsResourceText() ? CResourceIndex::GetInstance().GetText(text) : text;
}

void CListTextElementUI::SetColumnText(int column, UiStringView text) {
  if (column < 0 || column >= ListItemSettings::kMaxColumns) return;
  // Setting column 3 on a row with no texts grows the vector to 4, leaving columns 0 to 2 empty.
  if (texts_.size() <= static_cast<size_t>(column)) texts_.resize(static_cast<size_t>(column) + 1);
  texts_[static_cast<size_t>(column)] = text;
  Invalidate();
}

void CListTextElementUI::SetColumnTextColor(int column, uint32_t color) {
  if (column < 0 || column >= ListItemSettings::kMaxColumns) return;
  // Unset colours stay 0, which ColumnColor reads as the settings' text colour.
  if (colors_.size() <= static_cast<size_t>(column)) colors_.resize(static_cast<size_t>(column) + 1, 0);
  colors_[static_cast<size_t>(column)] = color;
  Invalidate();
}

uint32_t CListTextElementUI::ColumnColor(const ListItemSettings& s, int column) const {
  const uint32_t own = static_cast<size_t>(column) < colors_.size() ? colors_[static_cast<size_t>(column)] : 0;
  // The row's own colour, or else the settings' colour, goes to RowTextColor as the normal colour
  // together with the row's look.
  const uint32_t normal = own != 0 ? own : s.text_color;
  return RowTextColor(s, Look(), normal);
}

void CListTextElementUI::PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) {
  const ListItemSettings* s = Settings();
  if (!s) return;
  const auto* list = static_cast<IListUI*>(GetOwnerControl() ? GetOwnerControl()->AsInterface(u"IList") : nullptr);
  IListTextProvider* provider = list ? list->GetTextProvider() : nullptr;
  const RowLook look = Look();
  // The state handed to the text provider is 3 when disabled, 2 when selected, 1 when hot and 0
  // otherwise, checked in that order.
  const int state = !look.enabled ? 3 : look.selected ? 2 : look.hot ? 1 : 0;
  const platform::Rect& pad = s->text_padding;
  link_count_ = 0;
  const int columns = std::min(s->column_count, ListItemSettings::kMaxColumns);
  for (int i = 0; i < columns; ++i) {
    const platform::Rect& column = s->columns[static_cast<size_t>(i)];
    // Each column's box takes its horizontal extent from the settings column and its vertical
    // extent from the row, both shrunk by the unscaled text padding.
    const platform::Rect box = platform::Rect::FromWide(int64_t{column.left} + pad.left, int64_t{rect.top} + pad.top,
                                                        int64_t{column.right} - pad.right,
                                                        int64_t{rect.bottom} - pad.bottom);
    const UiString text = provider ? provider->GetItemText(this, GetIndex(), i) : GetColumnText(i);
    const uint32_t color = provider ? provider->GetItemTextColor(this, GetIndex(), i, state) : ColumnColor(*s, i);
    if (text.empty()) continue;
    if (s->show_html) {
      // Each column's markup gets the link slots that earlier columns left free and the remaining
      // capacity, then adds the links it recorded to the count.
      const auto used = static_cast<size_t>(link_count_);
      MarkupLinks links{std::span(link_rects_).subspan(used), std::span(link_texts_).subspan(used),
                        kMaxLinks - link_count_};
      DrawRowText(dc, manager_, box, text, color, *s, &links);
      link_count_ += links.count;
    } else {
      DrawRowText(dc, manager_, box, text, color, *s, nullptr);
    }
  }
  // Slots past the count are emptied so that links from an earlier paint don't linger.
  for (size_t i = static_cast<size_t>(link_count_); i < kMaxLinks; ++i) {
    link_rects_[i] = {};
    link_texts_[i].clear();
  }
}
