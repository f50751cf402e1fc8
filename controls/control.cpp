/*
 * Implements the base control that every widget shares: it stores geometry, colours, images,
 * border and text settings, scales them on read through the paint manager when there is one, and
 * turns markup attributes into setter calls. Attribute text enters through ApplyAttributes, which
 * resolves style names, splits the text into name="value" pairs and hands each pair to
 * SetAttribute's table of handlers; names with no handler are kept as custom attributes. Setters
 * record the new value and then ask for a repaint (Invalidate) or a layout pass of the parent
 * (RequestParentUpdate), and only a control with a manager reaches the window. Paint clips to the
 * dirty area, and PaintLayers then draws background colour, background image, state images,
 * foreground, text and border, in that order.
 */
#include "controls/control.h"

#include <algorithm>
#include <functional>

#include "controls/control_state.h"

#include "paint/color_value.h"
#include "paint/image_painting.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"
#include "platform/system/warning_sink.h"
#include "skin/resource_index.h"

using platform::ReadBool;
using platform::ReadInt;

namespace {

// Shared by both nesting checks in ApplyAttributes, so a style chain that is too deep and a style
// that names itself report the same limit.
void ReportStyleNestingLimit() {
  platform::ReportLimit("styles naming styles (style, innerstyle, class defaults)", CControlUI::kMaxStyleNesting,
                        "levels");
}

// Pairs a cursor attribute word with the id passed to SetCursor.
struct CursorWord {
  std::u16string_view word;
  uint16_t id;
};

// Matched case-insensitively by the "cursor" attribute; a word not listed leaves the cursor
// unchanged.
constexpr CursorWord kCursors[] = {
    {u"arrow", 32512},    {u"ibeam", 32513},    {u"wait", 32514},    {u"cross", 32515},
    {u"uparrow", 32516},  {u"size", 32640},     {u"icon", 32641},    {u"sizenwse", 32642},
    {u"sizenesw", 32643}, {u"sizewe", 32644},   {u"sizens", 32645},  {u"sizeall", 32646},
    {u"no", 32648},       {u"hand", 32649},
};

// Copies the text piece by piece, so every occurrence is replaced and the inserted text is never
// searched again; for example "a{\n}b" with from "{\n}" and to a newline gives "a", newline, "b".
UiString ReplaceAll(UiStringView text, UiStringView from, UiStringView to) {
  UiString out;
  size_t start = 0;
  for (size_t found; (found = text.find(from, start)) != UiStringView::npos; start = found + from.size()) {
    out.append(text.substr(start, found - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

// The list is read in the order left, top, right, bottom.
platform::Rect RectFromList(const std::array<int32_t, 4>& v) { return {v[0], v[1], v[2], v[3]}; }

using AttributeHandler = std::function<void(CControlUI&, UiStringView)>;

}  // namespace

CControlUI::CControlUI() = default;
namespace {
// One rule shared by every control; while it is set, Invalidate calls it and skips the window's
// own repaint logic.
CControlUI::InvalidateRule g_invalidate_rule = nullptr;
}  // namespace

// Callbacks run in the order they were added, while the control's members still exist.
CControlUI::~CControlUI() {
  for (auto& callback : destroy_callbacks_) callback();
}

void CControlUI::AddDestroyCallback(std::function<void()> callback) {
  destroy_callbacks_.push_back(std::move(callback));
}

void CControlUI::SetInvalidateRule(InvalidateRule rule) { g_invalidate_rule = rule; }

void* CControlUI::AsInterface(UiStringView name) {
  return platform::EqualsIgnoreCase(name, u"Control") ? this : nullptr;
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  manager_ = manager;
  parent_ = parent;
  // Init runs only when asked for and when there is a parent, so a root control given a manager is
  // not initialised here.
  if (init && parent) Init();
}

void CControlUI::Init() { InitSelf(); }

// --- Scaling ---

int32_t CControlUI::Scale(int32_t value) const { return manager_ ? manager_->ScaleValue(value) : value; }

// Without a manager the stored value comes back unscaled; the getters below all read through these
// three helpers, so the fields hold markup values and the getters return scaled ones.
platform::Rect CControlUI::ScaleRect(const platform::Rect& rect) const {
  return manager_ ? manager_->GetDpiScaler().ScaleRect(rect) : rect;
}

platform::Size CControlUI::ScalePair(platform::Size pair) const {
  return manager_ ? manager_->GetDpiScaler().ScalePair(pair) : pair;
}

// --- Text ---

UiString CControlUI::GetText() const {
  // With resource text on, text_ is a key looked up in the resource index rather than the text
  // itself.
  return resource_text_ ? CResourceIndex::GetInstance().GetText(text_) : text_;
}

void CControlUI::SetText(UiStringView text) {
  if (text == text_) return;
  // The markup sequence {\n} becomes a real line break before the text is stored.
  text_ = ReplaceAll(text, u"{\\n}", u"\n");
  Invalidate();
}

void CControlUI::SetResourceText(bool value) {
  if (value == resource_text_) return;
  resource_text_ = value;
  Invalidate();
}

// In tooltips the sequence <n> becomes a carriage return and line feed.
void CControlUI::SetToolTip(UiStringView tooltip) { tooltip_ = ReplaceAll(tooltip, u"<n>", u"\r\n"); }

int32_t CControlUI::GetToolTipWidth() const { return Scale(tooltip_width_); }

UiString CControlUI::GetVirtualWindow() const {
  // Walks up from this control and returns the first non-empty name, so a child inherits its
  // nearest ancestor's virtual window; empty when none has one.
  for (const CControlUI* c = this; c; c = c->parent_) {
    if (!c->virtual_window_.empty()) return c->virtual_window_;
  }
  return {};
}

// --- Geometry ---

platform::Rect CControlUI::GetRelativeRect() const {
  if (!parent_) return {};
  // Expressed relative to the parent's top-left corner; a control without a parent gets an empty
  // rectangle.
  return item_.Offset(-parent_->item_.left, -parent_->item_.top);
}

void CControlUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  // A rectangle whose right or bottom lies before its left or top is collapsed to zero width or
  // height rather than kept inverted.
  platform::Rect normalised = rect;
  normalised.right = std::max(normalised.right, normalised.left);
  normalised.bottom = std::max(normalised.bottom, normalised.top);
  // On the first placement (empty old rectangle) the old area is taken to be the new one, so only
  // the new area is repainted.
  const platform::Rect old = item_.IsEmpty() ? normalised : item_;
  item_ = normalised;
  if (!manager_) return;
  // Placing the control counts as its layout, so a pending update request is cleared.
  update_needed_ = false;
  if (invalidate && IsVisible()) {
    // The area repainted covers both where the control was and where it now is, clipped by each
    // ancestor; nothing is repainted if an ancestor is hidden or the clipped area becomes empty.
    platform::Rect dirty = old.Union(item_);
    for (const CControlUI* p = parent_; p; p = p->parent_) {
      if (!p->IsVisible()) return;
      dirty = dirty.Intersect(p->item_);
      if (dirty.IsEmpty()) return;
    }
    manager_->Invalidate(dirty);
  }
}

platform::Rect CControlUI::GetPadding() const { return ScaleRect(padding_); }

void CControlUI::SetPadding(const platform::Rect& padding) {
  padding_ = padding;
  RequestParentUpdate();
}

platform::Size CControlUI::GetFixedOffset() const { return ScalePair(fixed_offset_); }

void CControlUI::SetFixedOffset(platform::Size offset) {
  fixed_offset_ = offset;
  RequestParentUpdate();
}

int32_t CControlUI::GetFixedWidth() const { return Scale(fixed_size_.cx); }
int32_t CControlUI::GetFixedHeight() const { return Scale(fixed_size_.cy); }
int32_t CControlUI::GetMinWidth() const { return Scale(min_size_.cx); }
int32_t CControlUI::GetMaxWidth() const { return Scale(max_size_.cx); }
int32_t CControlUI::GetMinHeight() const { return Scale(min_size_.cy); }
int32_t CControlUI::GetMaxHeight() const { return Scale(max_size_.cy); }

void CControlUI::SetFixedWidth(int32_t width) {
  // Negative widths are ignored, but an unchanged width still asks for a layout pass, unlike the
  // min and max setters.
  if (width < 0) return;
  fixed_size_.cx = width;
  RequestParentUpdate();
}

void CControlUI::SetFixedHeight(int32_t height) {
  if (height < 0) return;
  fixed_size_.cy = height;
  RequestParentUpdate();
}

namespace {
// Min and max setters ignore negative and unchanged values.
bool StoreBound(int32_t& field, int32_t value) {
  // Returns whether the field changed, so the caller asks for layout only on a real change.
  if (value < 0 || value == field) return false;
  field = value;
  return true;
}
}  // namespace

void CControlUI::SetMinWidth(int32_t width) {
  if (StoreBound(min_size_.cx, width)) RequestParentUpdate();
}
void CControlUI::SetMaxWidth(int32_t width) {
  if (StoreBound(max_size_.cx, width)) RequestParentUpdate();
}
void CControlUI::SetMinHeight(int32_t height) {
  if (StoreBound(min_size_.cy, height)) RequestParentUpdate();
}
void CControlUI::SetMaxHeight(int32_t height) {
  if (StoreBound(max_size_.cy, height)) RequestParentUpdate();
}

void CControlUI::SetFloatPercent(const std::array<double, 4>& percent) {
  float_percent_ = percent;
  RequestParentUpdate();
}

void CControlUI::SetFloatAlign(uint32_t align) {
  float_align_ = align;
  RequestParentUpdate();
}

platform::Size CControlUI::MeasureSize(platform::Size) { return {GetFixedWidth(), GetFixedHeight()}; }

// --- Flags ---

void CControlUI::SetVisible(bool visible) {
  // Focus is dropped on any change of the own flag, but the parent lays out again only when the
  // effective visibility reported by IsVisible changes.
  if (visible == visible_) return;
  const bool was_visible = IsVisible();
  visible_ = visible;
  focused_ = false;
  if (IsVisible() != was_visible) RequestParentUpdate();
}

void CControlUI::SetParentVisible(bool visible) { parent_visible_ = visible; }

void CControlUI::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void CControlUI::SetFloat(bool is_float) {
  if (is_float == float_) return;
  float_ = is_float;
  RequestParentUpdate();
}

// --- Colours, images, border ---

void CControlUI::SetBkColor(int index, uint32_t color) {
  // The index is not checked here; callers in this file pass 0, 1 or 2 for the three background
  // colours.
  if (bk_color_[static_cast<size_t>(index)] == color) return;
  bk_color_[static_cast<size_t>(index)] = color;
  Invalidate();
}

void CControlUI::SetBkImage(UiStringView image) {
  if (image == bk_image_) return;
  bk_image_ = image;
  Invalidate();
}

int32_t CControlUI::GetBorderSize() const { return Scale(border_size_); }
platform::Size CControlUI::GetBorderRound() const { return ScalePair(border_round_); }
platform::Rect CControlUI::GetBorderSides() const { return ScaleRect(border_sides_); }

// --- Requests (only a live window acts on them) ---

void CControlUI::Invalidate() {
  // A rule installed with SetInvalidateRule replaces all of the logic below.
  if (g_invalidate_rule) {
    g_invalidate_rule(*this);
    return;
  }
  if (!IsVisible() || !manager_) return;
  // The repaint area is the control's paint extent narrowed by every ancestor's extent, and the
  // walk stops as soon as nothing is left to repaint.
  platform::Rect dirty = GetPaintExtent();
  for (const CControlUI* p = parent_; p; p = p->parent_) {
    dirty = dirty.Intersect(p->GetPaintExtent());
    if (dirty.IsEmpty()) return;
  }
  manager_->Invalidate(dirty);
}

void CControlUI::RequestUpdate() {
  // Hidden controls neither mark themselves as needing layout nor repaint.
  if (!IsVisible()) return;
  update_needed_ = true;
  Invalidate();
  if (manager_) manager_->NeedUpdate();
}

void CControlUI::RequestParentUpdate() {
  // A child's size or position change is laid out by its parent, so the parent is marked and
  // repainted; a root control marks itself instead.
  if (parent_) {
    parent_->RequestUpdate();
    parent_->Invalidate();
  } else {
    RequestUpdate();
  }
  if (manager_) manager_->NeedUpdate();
}

// --- Attributes ---

void CControlUI::SetPosAttribute(UiStringView value) {
  const auto v = platform::ReadIntList<4>(value);
  const int32_t left = v[0], top = v[1], right = v[2], bottom = v[3];
  // The offset takes left and top when they are not negative, and right and bottom otherwise; for
  // "10,20,110,70" the offset is (10,20), the width 100 and the height 50.
  SetFixedOffset({left >= 0 ? left : right, top >= 0 ? top : bottom});
  // The difference is computed in 64 bits and saturated to avoid overflow; a negative result, as
  // when right is less than left, is then ignored by SetFixedWidth.
  SetFixedWidth(platform::Saturate(int64_t{right} - left));
  SetFixedHeight(platform::Saturate(int64_t{bottom} - top));
}

void CControlUI::SetBorderSizeAttribute(UiStringView value) {
  // A single number sets the uniform size and clears the per-side sizes; a comma list sets only
  // the four per-side sizes and leaves the uniform size as it was.
  if (value.find(u',') == UiStringView::npos) {
    border_size_ = ReadInt(value);
    border_sides_ = {};
  } else {
    border_sides_ = RectFromList(platform::ReadIntList<4>(value));
  }
  Invalidate();
}

void CControlUI::ApplyFloatAlign(UiStringView words) {
  struct Word {
    std::u16string_view word;
    uint32_t set;
    uint32_t clear;
  };
  static constexpr Word kWords[] = {
      {u"null", 0, 0xF},
      {u"left", 0, FloatAlignCenter | FloatAlignRight},
      {u"center", FloatAlignCenter, FloatAlignRight},
      {u"right", FloatAlignRight, FloatAlignCenter},
      {u"top", 0, FloatAlignVCenter | FloatAlignBottom},
      {u"vcenter", FloatAlignVCenter, FloatAlignBottom},
      {u"bottom", FloatAlignBottom, FloatAlignVCenter},
  };
  // Starts from the current alignment, so words only change the bits they name; "right" sets the
  // right bit and clears the centre bit, and "null" sets nothing and clears its whole mask.
  uint32_t align = float_align_;
  size_t start = 0;
  // Words are split at commas or spaces; empty pieces from doubled separators match no word and
  // are skipped, and words later in the list override earlier ones.
  while (start <= words.size()) {
    size_t end = words.find_first_of(u", ", start);
    if (end == UiStringView::npos) end = words.size();
    const UiStringView word = words.substr(start, end - start);
    for (const auto& w : kWords) {
      if (word == w.word) align = (align & ~w.clear) | w.set;
    }
    start = end + 1;
  }
  SetFloatAlign(align);
}

void CControlUI::ApplyStyleAttribute(UiStringView value) {
  // Without a manager no style can be found, so the attribute falls through to the warning and is
  // kept as a custom "style" attribute.
  const auto style = manager_ ? manager_->StyleText(value) : std::nullopt;
  if (style) {
    ApplyAttributes(*style);
  } else {
    platform::WarningSink::Report(platform::WarningCode::kUndefinedStyle, [&] {
      return platform::WarningSink::CurrentPlace() + "style " + platform::Quoted(value) + " is not defined";
    });
    AddCustomAttribute(u"style", value);
  }
}

void CControlUI::SetAttribute(UiStringView name, UiStringView value) {
  // Built once and shared by all controls; keys are lower case because the name is lowered before
  // lookup, so attribute names match in any letter case.
  static const std::unordered_map<UiString, AttributeHandler> kHandlers = {
      {u"style", [](CControlUI& c, UiStringView v) { c.ApplyStyleAttribute(v); }},
      {u"innerstyle", [](CControlUI& c, UiStringView v) { c.ApplyAttributes(v); }},
      {u"pos", [](CControlUI& c, UiStringView v) { c.SetPosAttribute(v); }},
      {u"float",
       [](CControlUI& c, UiStringView v) {
         // A value without a comma is a plain on/off flag; a comma list gives four percentages and
         // also turns floating on.
         if (v.find(u',') == UiStringView::npos) {
           c.SetFloat(ReadBool(v));
         } else {
           c.SetFloatPercent(platform::ReadDoubleList<4>(v));
           c.SetFloat(true);
         }
       }},
      {u"floatalign", [](CControlUI& c, UiStringView v) { c.ApplyFloatAlign(v); }},
      {u"padding", [](CControlUI& c, UiStringView v) { c.SetPadding(RectFromList(platform::ReadIntList<4>(v))); }},
      {u"gradient", [](CControlUI& c, UiStringView v) { c.gradient_ = v; }},
      {u"bkcolor", [](CControlUI& c, UiStringView v) { c.SetBkColor(0, ParseColorValue(v)); }},
      {u"bkcolor1", [](CControlUI& c, UiStringView v) { c.SetBkColor(0, ParseColorValue(v)); }},
      {u"bkcolor2", [](CControlUI& c, UiStringView v) { c.SetBkColor(1, ParseColorValue(v)); }},
      {u"bkcolor3", [](CControlUI& c, UiStringView v) { c.SetBkColor(2, ParseColorValue(v)); }},
      {u"forecolor", [](CControlUI& c, UiStringView v) { c.fore_color_ = ParseColorValue(v); }},
      {u"bordercolor", [](CControlUI& c, UiStringView v) { c.border_color_ = ParseColorValue(v); }},
      {u"focusbordercolor", [](CControlUI& c, UiStringView v) { c.focus_border_color_ = ParseColorValue(v); }},
      {u"colorhsl", [](CControlUI& c, UiStringView v) { c.color_hsl_ = ReadBool(v); }},
      {u"bordersize", [](CControlUI& c, UiStringView v) { c.SetBorderSizeAttribute(v); }},
      {u"leftbordersize", [](CControlUI& c, UiStringView v) { c.border_sides_.left = ReadInt(v); }},
      {u"topbordersize", [](CControlUI& c, UiStringView v) { c.border_sides_.top = ReadInt(v); }},
      {u"rightbordersize", [](CControlUI& c, UiStringView v) { c.border_sides_.right = ReadInt(v); }},
      {u"bottombordersize", [](CControlUI& c, UiStringView v) { c.border_sides_.bottom = ReadInt(v); }},
      {u"borderstyle", [](CControlUI& c, UiStringView v) { c.border_style_ = ReadInt(v); }},
      {u"borderround",
       [](CControlUI& c, UiStringView v) {
         const auto r = platform::ReadIntList<2>(v);
         c.border_round_ = {r[0], r[1]};
       }},
      {u"bkimage", [](CControlUI& c, UiStringView v) { c.SetBkImage(v); }},
      {u"foreimage", [](CControlUI& c, UiStringView v) { c.fore_image_ = v; }},
      {u"width", [](CControlUI& c, UiStringView v) { c.SetFixedWidth(ReadInt(v)); }},
      {u"height", [](CControlUI& c, UiStringView v) { c.SetFixedHeight(ReadInt(v)); }},
      {u"minwidth", [](CControlUI& c, UiStringView v) { c.SetMinWidth(ReadInt(v)); }},
      {u"minheight", [](CControlUI& c, UiStringView v) { c.SetMinHeight(ReadInt(v)); }},
      {u"maxwidth", [](CControlUI& c, UiStringView v) { c.SetMaxWidth(ReadInt(v)); }},
      {u"maxheight", [](CControlUI& c, UiStringView v) { c.SetMaxHeight(ReadInt(v)); }},
      {u"name", [](CControlUI& c, UiStringView v) { c.SetName(v); }},
      {u"drag", [](CControlUI& c, UiStringView v) { c.drag_enabled_ = ReadBool(v); }},
      {u"drop", [](CControlUI& c, UiStringView v) { c.drop_enabled_ = ReadBool(v); }},
      {u"resourcetext", [](CControlUI& c, UiStringView v) { c.SetResourceText(ReadBool(v)); }},
      {u"richevent", [](CControlUI& c, UiStringView v) { c.rich_event_ = ReadBool(v); }},
      {u"text", [](CControlUI& c, UiStringView v) { c.SetText(v); }},
      {u"tooltip", [](CControlUI& c, UiStringView v) { c.SetToolTip(v); }},
      {u"userdata", [](CControlUI& c, UiStringView v) { c.SetUserData(v); }},
      {u"enabled", [](CControlUI& c, UiStringView v) { c.SetEnabled(ReadBool(v)); }},
      {u"mouse", [](CControlUI& c, UiStringView v) { c.SetMouseEnabled(ReadBool(v)); }},
      {u"keyboard", [](CControlUI& c, UiStringView v) { c.SetKeyboardEnabled(ReadBool(v)); }},
      {u"visible", [](CControlUI& c, UiStringView v) { c.SetVisible(ReadBool(v)); }},
      {u"shortcut", [](CControlUI& c, UiStringView v) { c.SetShortcut(v.empty() ? 0 : v.front()); }},
      {u"menu", [](CControlUI& c, UiStringView v) { c.menu_enabled_ = ReadBool(v); }},
      {u"cursor",
       [](CControlUI& c, UiStringView v) {
         for (const auto& cursor : kCursors) {
           if (platform::EqualsIgnoreCase(v, cursor.word)) c.SetCursor(cursor.id);
         }
       }},
      {u"virtualwnd", [](CControlUI& c, UiStringView v) { c.virtual_window_ = v; }},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    // Derived controls that already read the name set taken_above_, so they pass unknown names
    // here without a warning.
    if (!taken_above_) {
      platform::WarningSink::Report(platform::WarningCode::kUnknownAttribute, [&] {
        return platform::WarningSink::CurrentPlace() + "attribute " + platform::Quoted(name) + " is not read by " +
               platform::UiToUtf8(GetClassText()) + " (kept as a custom attribute)";
      });
    }
    AddCustomAttribute(name, value);
  } else {
    handler->second(*this, value);
  }
}

void CControlUI::ApplyAttributes(UiStringView list) {
  // Each nested ApplyAttributes call (from style or innerstyle) counts one level, so a style that
  // names itself stops at the limit instead of recursing without end.
  if (style_depth_ >= kMaxStyleNesting) {  // a style that names itself ends here
    ReportStyleNestingLimit();
    return;
  }
  ++style_depth_;
  UiString text(list);
  // A list that is itself a style name is replaced by that style's text, repeatedly, so one style
  // may name another; the loop gives up after the nesting limit.
  for (int i = 0; manager_; ++i) {
    const auto style = manager_->StyleText(text);
    if (!style) break;
    if (i == kMaxStyleNesting) {
      ReportStyleNestingLimit();
      break;
    }
    text = *style;
  }
  // Escaped quotes are turned into real quotes only after style resolution, before the pairs are
  // split.
  text = ReplaceAll(text, u"&quot;", u"\"");
  const UiStringView rest_all(text);
  size_t pos = 0;
  while (pos < rest_all.size()) {
    const size_t equals = rest_all.find(u'=', pos);
    // Each pair must be name, equals sign and a quoted value; the first malformed pair ends
    // parsing, and the pairs before it stay applied.
    if (equals == UiStringView::npos || equals + 1 >= rest_all.size() || rest_all[equals + 1] != u'"') break;
    const size_t close = rest_all.find(u'"', equals + 2);
    if (close == UiStringView::npos) break;
    SetAttribute(rest_all.substr(pos, equals - pos), rest_all.substr(equals + 2, close - equals - 2));
    pos = close + 1;
    if (pos >= rest_all.size()) break;
    // Pairs are separated by exactly one space or comma; for width="10" height="20" the space is
    // skipped and parsing resumes at height.
    if (rest_all[pos] != u' ' && rest_all[pos] != u',') break;
    ++pos;
  }
  --style_depth_;
}

void CControlUI::AddCustomAttribute(UiStringView name, UiStringView value) {
  // Empty names or values are dropped, and try_emplace keeps the first value stored for a name, so
  // later duplicates are ignored.
  if (name.empty() || value.empty()) return;
  custom_attributes_.try_emplace(UiString(name), value);
}

std::optional<UiString> CControlUI::GetCustomAttribute(UiStringView name) const {
  const auto found = custom_attributes_.find(UiString(name));
  if (found == custom_attributes_.end()) return std::nullopt;
  return found->second;
}

// --- Painting ---

uint32_t CControlUI::AdjustColor(uint32_t color) const {
  // Colours pass unchanged unless the colorhsl attribute is on, in which case the manager's global
  // hue, saturation and lightness shift is applied.
  if (!color_hsl_) return color;
  const HslShift shift = CPaintManagerUI::GetHslShift();
  return CPainter::ShiftColorHsl(color, shift.hue, shift.saturation, shift.lightness);
}

bool CControlUI::Paint(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  // Reaching the stop control ends the paint pass; false tells the caller to stop too.
  if (stop == this) return false;
  // Missing images or fonts reported while this object lives are attributed to this control's
  // source place.
  const platform::WarningSink::Place place(Source());  // an image or font missing here was asked for here
  // Later layer painting reads paint_rect_, so it must be set here before PaintContent; nothing is
  // drawn if the dirty area misses the control.
  paint_rect_ = dirty.Intersect(GetPaintExtent());
  if (paint_rect_.IsEmpty()) return true;
  return PaintContent(dc, dirty, stop);
}

bool CControlUI::PaintContent(platform::DeviceContext& dc, const platform::Rect&, CControlUI*) {
  const platform::Size round = GetBorderRound();
  // With rounded corners the clip object stays alive only for the layer painting, so every layer
  // is cut to the rounded shape.
  if (round.cx > 0 || round.cy > 0) {
    PaintClip clip(dc, paint_rect_, item_, round.cx, round.cy);
    PaintLayers(dc);
  } else {
    PaintLayers(dc);
  }
  return true;
}

void CControlUI::PaintLayers(platform::DeviceContext& dc) {
  PaintBackgroundColor(dc);
  PaintBackgroundImage(dc);
  PaintStateImages(dc);
  PaintForegroundColor(dc);
  PaintForegroundImage(dc);
  PaintText(dc);
  PaintBorder(dc);
}

void CControlUI::PaintBackgroundColor(platform::DeviceContext& dc) {
  const auto& [c1, c2, c3] = bk_color_;
  // A first colour of 0 means no background; a zero second colour gives a flat fill, a non-zero
  // third colour gives two gradients, otherwise one gradient from the first to the second.
  if (c1 == 0) return;
  // Gradients run vertically unless the gradient attribute is "hor", in any letter case.
  const bool vertical = !platform::EqualsIgnoreCase(gradient_, u"hor");
  if (c2 == 0) {
    // A colour at or above 0xFF000000 fills only the dirty part; any other fills the whole item
    // rectangle.
    CPainter::FillColor(dc, c1 >= 0xFF000000 ? paint_rect_ : item_, AdjustColor(c1));
  } else if (c3 != 0) {
    // The midpoint is computed in 64 bits; for top 0 and bottom 100 the upper gradient covers 0 to
    // 50 and the lower 50 to 100.
    const auto mid = static_cast<int32_t>((int64_t{item_.top} + item_.bottom) / 2);
    CPainter::FillGradient(dc, {item_.left, item_.top, item_.right, mid}, AdjustColor(c1), AdjustColor(c2), vertical, 8);
    CPainter::FillGradient(dc, {item_.left, mid, item_.right, item_.bottom}, AdjustColor(c2), AdjustColor(c3), vertical,
                           8);
  } else {
    CPainter::FillGradient(dc, item_, AdjustColor(c1), AdjustColor(c2), vertical, 16);
  }
}

void CControlUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  if (!bk_image_.empty()) DrawImage(dc, bk_image_);
}

void CControlUI::PaintForegroundImage(platform::DeviceContext& dc) {
  if (!fore_image_.empty()) DrawImage(dc, fore_image_);
}

bool CControlUI::DrawImage(platform::DeviceContext& dc, UiStringView descriptor, UiStringView modifier) {
  if (descriptor.empty()) return false;
  return PaintImageDescriptor(dc, manager_, item_, paint_rect_, descriptor, modifier);
}

bool CControlUI::DrawImageAt(platform::DeviceContext& dc, UiStringView descriptor, UiStringView modifier,
                             const platform::Rect& dest) {
  if (descriptor.empty() || !manager_) return false;
  const ImageDrawSpec* parsed = manager_->DrawSpecFor(descriptor, modifier);
  if (!parsed) return false;
  // The cached spec is copied, so changing the destination affects only this draw.
  ImageDrawSpec placed = *parsed;
  placed.destination = dest;
  return PaintImageSpec(dc, manager_, item_, paint_rect_, &placed);
}

void CControlUI::PaintForegroundColor(platform::DeviceContext& dc) {
  CPainter::FillColor(dc, item_, AdjustColor(fore_color_));
}

void CControlUI::PaintBorder(platform::DeviceContext& dc) {
  const uint32_t color = AdjustColor(border_color_);
  const uint32_t focus_color = AdjustColor(focus_border_color_);
  // Nothing is drawn when both border colours are 0.
  if (border_color_ == 0 && focus_border_color_ == 0) return;
  const int32_t size = GetBorderSize();
  const platform::Size round = GetBorderRound();
  // The focus colour is used only when the control has focus and a focus colour is set.
  const bool use_focus = IsFocused() && focus_border_color_ != 0;
  // Cases are tried in order: rounded border, focused rectangle, per-side lines, then a plain
  // rectangle; each earlier match returns before the later ones.
  if (size > 0 && (round.cx > 0 || round.cy > 0)) {
    CPainter::StrokeRoundRect(dc, item_, size, round.cx, round.cy, use_focus ? focus_color : color);
    return;
  }
  if (use_focus && size > 0) {
    CPainter::StrokeRect(dc, item_, size, focus_color);
    return;
  }
  // Per-side lines always use the normal border colour and the border style, even when focused;
  // right and bottom lines sit one pixel inside the item rectangle.
  const platform::Rect sides = GetBorderSides();
  if (sides.left > 0 || sides.top > 0 || sides.right > 0 || sides.bottom > 0) {
    const platform::Rect& r = item_;
    const struct {
      int32_t width;
      platform::Rect line;
    } lines[] = {
        {sides.left, {r.left, r.top, r.left, r.bottom}},
        {sides.top, {r.left, r.top, r.right, r.top}},
        {sides.right, {r.right - 1, r.top, r.right - 1, r.bottom}},
        {sides.bottom, {r.left, r.bottom - 1, r.right, r.bottom - 1}},
    };
    for (const auto& line : lines) {
      if (line.width > 0) CPainter::StrokeLine(dc, line.line, line.width, color, border_style_);
    }
    return;
  }
  if (size > 0) CPainter::StrokeRect(dc, item_, size, color);
}
