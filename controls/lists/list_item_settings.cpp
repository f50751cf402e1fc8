/*
 * Turns a list's item attributes into ListItemSettings fields. A table built on the first call
 * maps each lowercase attribute name to a handler. Most handlers come from three factories that
 * bind a member pointer to a colour, image or flag parser. The alignment words go through
 * ApplyStyleWords with the two word tables below.
 */
#include "controls/lists/list_item_settings.h"

#include <functional>
#include <unordered_map>

#include "controls/text_style_words.h"
#include "paint/color_value.h"
#include "platform/system/number_text.h"

using namespace platform::text_style;

namespace {

// These are tested in the order written; "left" carries no bits in its last field, where "center"
// and "right" carry their own flag.
constexpr StyleWord kAlignWords[] = {
    {u"left", kCenter | kRight, 0},
    {u"center", kRight, kCenter},
    {u"right", kCenter | kRight, kRight},
};

// Unlike "top" and "bottom", "vcenter" also names kWordBreak and kSingleLine, so it touches the
// line-breaking bits as well as the vertical ones.
constexpr StyleWord kVerticalAlignWords[] = {
    {u"top", kVerticalCenter | kBottom, 0},
    {u"vcenter", kBottom | kWordBreak, kVerticalCenter | kSingleLine},
    {u"bottom", kVerticalCenter | kBottom, kBottom},
};

using Handler = std::function<void(ListItemSettings&, UiStringView)>;

// Each factory captures a pointer to one field, so each table entry writes just that field; Color
// stores whatever ParseColorValue returns.
Handler Color(uint32_t ListItemSettings::*field) {
  return [field](ListItemSettings& s, UiStringView v) { s.*field = ParseColorValue(v); };
}
// The descriptor text is kept as written; nothing here checks that it can be drawn.
Handler Image(UiString ListItemSettings::*field) {
  return [field](ListItemSettings& s, UiStringView v) { s.*field = v; };
}
Handler Flag(bool ListItemSettings::*field) {
  return [field](ListItemSettings& s, UiStringView v) { s.*field = platform::ReadBool(v); };
}

}  // namespace

uint32_t ApplyListAlignWords(uint32_t style, UiStringView value) {
  return ApplyStyleWords(style, value, kAlignWords);
}

bool ApplyListItemAttribute(ListItemSettings& settings, UiStringView name, UiStringView value) {
  // Built once, on the first call. The keys are lowercase because the name is lowered before the
  // lookup.
  static const std::unordered_map<UiString, Handler> kHandlers = {
      {u"multiexpanding", Flag(&ListItemSettings::multi_expanding)},
      {u"itemfont", [](ListItemSettings& s, UiStringView v) { s.font = platform::ReadInt(v); }},
      {u"itemalign", [](ListItemSettings& s, UiStringView v) { s.text_style = ApplyListAlignWords(s.text_style, v); }},
      {u"itemvalign",
       [](ListItemSettings& s, UiStringView v) {
         s.text_style = ApplyStyleWords(s.text_style, v, kVerticalAlignWords);
       }},
      {u"itemendellipsis",
       [](ListItemSettings& s, UiStringView v) {
         // Only the ellipsis bit changes; alignment bits set by itemalign or itemvalign stay.
         s.text_style = platform::ReadBool(v) ? s.text_style | kEndEllipsis : s.text_style & ~kEndEllipsis;
       }},
      {u"itemtextpadding",
       [](ListItemSettings& s, UiStringView v) {
         // The four numbers fill the rectangle in the order written, so "4,0,4,0" gives left 4,
         // top 0, right 4 and bottom 0; they stay unscaled until a row paints.
         const auto p = platform::ReadIntList<4>(v);
         s.text_padding = {p[0], p[1], p[2], p[3]};
       }},
      {u"itemtextcolor", Color(&ListItemSettings::text_color)},
      {u"itembkcolor", Color(&ListItemSettings::bk_color)},
      {u"itembkimage", Image(&ListItemSettings::bk_image)},
      {u"itemaltbk", Flag(&ListItemSettings::alternate_bk)},
      {u"itemselectedtextcolor", Color(&ListItemSettings::selected_text_color)},
      {u"itemselectedbkcolor", Color(&ListItemSettings::selected_bk_color)},
      {u"itemselectedimage", Image(&ListItemSettings::selected_image)},
      {u"itemhottextcolor", Color(&ListItemSettings::hot_text_color)},
      {u"itemhotbkcolor", Color(&ListItemSettings::hot_bk_color)},
      {u"itemhotimage", Image(&ListItemSettings::hot_image)},
      {u"itemdisabledtextcolor", Color(&ListItemSettings::disabled_text_color)},
      {u"itemdisabledbkcolor", Color(&ListItemSettings::disabled_bk_color)},
      {u"itemdisabledimage", Image(&ListItemSettings::disabled_image)},
      {u"itemlinecolor", Color(&ListItemSettings::line_color)},
      {u"itemshowrowline", Flag(&ListItemSettings::show_row_line)},
      {u"itemshowcolumnline", Flag(&ListItemSettings::show_column_line)},
      {u"itemshowhtml", Flag(&ListItemSettings::show_html)},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  // An unknown name returns false with settings untouched, so the caller can handle the attribute
  // itself.
  if (handler == kHandlers.end()) return false;
  handler->second(settings, value);
  return true;
}
