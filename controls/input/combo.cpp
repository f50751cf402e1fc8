/*
 * The combo owns the children that answer as list items and numbers them by their place among its
 * children. It keeps one selection index in step as children are added or removed. Painting draws
 * only the control's own layers: a state image chosen from the focus, enabled and button bits, and
 * the selected item's text in the combo's text settings. CComboBoxUI replaces the state image with
 * one cell cut from an arrow strip at the right edge. It lets the selected row paint its own text
 * to the left of that arrow.
 */
#include "controls/input/combo.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "controls/control_state.h"
#include "controls/image_modifier.h"
#include "controls/input/input_state_images.h"
#include "controls/text_style_words.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

using namespace platform::text_style;

namespace {

// Room a combo keeps around the default font when it sizes its own height.
constexpr int32_t kComboExtraHeight = 12;

// Unlike a label's, the combo's "left" also turns single line off.
constexpr StyleWord kAlignWords[] = {
    {u"left", kCenter | kRight | kSingleLine, 0},
    {u"center", kRight, kCenter},
    {u"right", kCenter | kSingleLine, kRight},
};

// Each vertical word sets single line along with its alignment bit; top sets only single line and
// clears the other two.
constexpr StyleWord kVerticalAlignWords[] = {
    {u"top", kVerticalCenter | kBottom, kSingleLine},
    {u"vcenter", kBottom, kVerticalCenter | kSingleLine},
    {u"bottom", kVerticalCenter, kBottom | kSingleLine},
};

// Gives null both for a null control and for one that does not answer to ListItem.
IListItemUI* AsRow(CControlUI* control) {
  return control ? static_cast<IListItemUI*>(control->AsInterface(u"ListItem")) : nullptr;
}

platform::Rect RectFromList(UiStringView value) {
  const auto v = platform::ReadIntList<4>(value);
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace

// --- CComboUI: items and selection ---

CComboUI::CComboUI() : text_style_(kVerticalCenter | kSingleLine) { settings_.text_style = kVerticalCenter; }

void* CComboUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Combo")) return this;
  if (platform::EqualsIgnoreCase(name, u"IListOwner")) return static_cast<IListOwnerUI*>(this);
  return CContainerUI::AsInterface(name);
}

IListItemUI* CComboUI::RowAt(int index) const { return AsRow(GetItemAt(index)); }

void CComboUI::RenumberFrom(int index) {
  // A negative start is clamped to 0, and each later row takes its child position. For example,
  // inserting at 2 makes the old row 2 index 3.
  for (int i = std::max(index, 0); i < GetCount(); ++i) {
    if (IListItemUI* row = RowAt(i)) row->SetIndex(i);
  }
}

bool CComboUI::Add(CControlUI* control) {
  if (IListItemUI* row = AsRow(control)) {
    row->SetOwner(this);
    // The row will sit at the end, so its index is the count before the add.
    row->SetIndex(GetCount());
  }
  return CContainerUI::Add(control);
}

bool CComboUI::AddAt(CControlUI* control, int index) {
  // The insert comes first; ownership, numbering and selection change only after it succeeds.
  if (!CContainerUI::AddAt(control, index)) return false;
  if (IListItemUI* row = AsRow(control)) row->SetOwner(this);
  RenumberFrom(index);
  // A selection at or after the insert point moves down by one; for example, selection 3 with an
  // insert at 1 becomes 4.
  if (current_selection_ >= index) ++current_selection_;
  return true;
}

bool CComboUI::Remove(CControlUI* control) {
  // The index is read before removal, because afterwards the control is no longer among the
  // children.
  const int index = GetItemIndex(control);
  if (index < 0 || !CContainerUI::Remove(control)) return false;
  // Removing the selected row clears the selection. Removing one before it shifts it up; for
  // example, selection 5 with a removal at 2 becomes 4.
  if (current_selection_ == index) {
    current_selection_ = -1;
  } else if (current_selection_ > index) {
    --current_selection_;
  }
  RenumberFrom(index);
  return true;
}

bool CComboUI::RemoveAt(int index) { return Remove(GetItemAt(index)); }

void CComboUI::RemoveAll() {
  current_selection_ = -1;
  CContainerUI::RemoveAll();
}

bool CComboUI::SelectItem(int index, bool /*take_focus: no drop-down takes it here*/) {
  // Selecting the current index again succeeds at once and leaves the row untouched.
  if (index == current_selection_) return true;
  // The old row is deselected and the selection cleared first, so every failure below leaves
  // nothing selected.
  if (IListItemUI* old = RowAt(current_selection_)) old->Select(false);
  current_selection_ = -1;
  if (index < 0 || GetCount() == 0) return false;
  // An index past the end is clamped; for example, 9 in a five-item combo selects item 4.
  index = std::min(index, GetCount() - 1);
  CControlUI* item = GetItemAt(index);
  IListItemUI* row = AsRow(item);
  // A child that is not a row, or a disabled item, fails and leaves no selection.
  if (!row || !item->IsEnabled()) return false;
  current_selection_ = index;
  // The row comes back here, finds itself selected already and stops.
  row->Select(true);
  Invalidate();
  return true;
}

UiString CComboUI::GetText() const {
  const CControlUI* selected = current_selection_ >= 0 ? GetItemAt(current_selection_) : nullptr;
  // Without a selection, or when no item is at the selected index, the combo's own text is used.
  return selected ? selected->GetText() : CContainerUI::GetText();
}

// --- Attributes ---

void CComboUI::SetAttribute(UiStringView name, UiStringView value) {
  using Handler = std::function<void(CComboUI&, UiStringView)>;
  // The table is built once, on first use. Each handler writes fields only, and the caller
  // invalidates afterwards.
  static const std::unordered_map<UiString, Handler> kHandlers = {
      {u"align", [](CComboUI& c, UiStringView v) { c.text_style_ = ApplyStyleWords(c.text_style_, v, kAlignWords); }},
      {u"valign",
       [](CComboUI& c, UiStringView v) { c.text_style_ = ApplyStyleWords(c.text_style_, v, kVerticalAlignWords); }},
      {u"endellipsis",
       [](CComboUI& c, UiStringView v) {
         c.text_style_ = platform::ReadBool(v) ? c.text_style_ | kEndEllipsis : c.text_style_ & ~kEndEllipsis;
       }},
      {u"wordbreak",
       [](CComboUI& c, UiStringView v) {
         const uint32_t wrap = kWordBreak | kEditControl;
         // Turning word break on clears single line and adds the word-break and edit-control bits.
         // Turning it off removes both and restores single line.
         c.text_style_ = platform::ReadBool(v) ? (c.text_style_ & ~kSingleLine) | wrap : (c.text_style_ & ~wrap) | kSingleLine;
       }},
      {u"font", [](CComboUI& c, UiStringView v) { c.font_ = platform::ReadInt(v); }},
      {u"textcolor", [](CComboUI& c, UiStringView v) { c.text_color_ = ParseColorValue(v); }},
      {u"disabledtextcolor", [](CComboUI& c, UiStringView v) { c.disabled_text_color_ = ParseColorValue(v); }},
      {u"textpadding", [](CComboUI& c, UiStringView v) { c.text_padding_ = RectFromList(v); }},
      {u"showhtml", [](CComboUI& c, UiStringView v) { c.show_html_ = platform::ReadBool(v); }},
      {u"showshadow", [](CComboUI& c, UiStringView v) { c.show_shadow_ = platform::ReadBool(v); }},
      {u"normalimage", [](CComboUI& c, UiStringView v) { c.normal_image_ = v; }},
      {u"hotimage", [](CComboUI& c, UiStringView v) { c.hot_image_ = v; }},
      {u"pushedimage", [](CComboUI& c, UiStringView v) { c.pushed_image_ = v; }},
      {u"focusedimage", [](CComboUI& c, UiStringView v) { c.focused_image_ = v; }},
      {u"disabledimage", [](CComboUI& c, UiStringView v) { c.disabled_image_ = v; }},
      {u"scrollselect", [](CComboUI& c, UiStringView v) { c.scroll_select_ = platform::ReadBool(v); }},
      {u"dropbox", [](CComboUI& c, UiStringView v) { c.drop_box_attributes_ = v; }},
      {u"dropboxsize",
       [](CComboUI& c, UiStringView v) {
         // Two integers, width then height.
         const auto size = platform::ReadIntList<2>(v);
         c.drop_box_size_ = {size[0], size[1]};
       }},
      {u"dropboxinset", [](CComboUI& c, UiStringView v) { c.drop_box_inset_ = RectFromList(v); }},
  };
  // Names are lowered before lookup. A name the table lacks is tried next as a list item setting
  // shared with the rows, and last by the container.
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler != kHandlers.end()) {
    handler->second(*this, value);
    Invalidate();
  } else if (ApplyListItemAttribute(settings_, name, value)) {
    Invalidate();
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

// --- Layout ---

platform::Size CComboUI::MeasureSize(platform::Size /*available*/) {
  // A nonzero fixed height wins. So does the fixed size when there is no manager to measure a font
  // with.
  if (GetFixedHeight() != 0 || !manager_) return GetFixedSize();
  // The width is handed on as written, unscaled.
  const int64_t font_height = manager_->FontRecordById(-1)->Metrics().height;
  return {GetStoredFixedSize().cx, platform::Saturate(font_height + kComboExtraHeight)};
}

void CComboUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  // An unchanged rectangle returns early, so the items are not placed again.
  if (rect == item_) return;
  // Every item gets the empty rectangle without invalidation, so none takes room in the combo's
  // own area.
  for (CControlUI* item : items_) item->SetPosition({}, false);
  // The container's SetPosition is skipped; only the control's own rectangle is set here.
  CControlUI::SetPosition(rect, invalidate);
}

// --- Painting ---

bool CComboUI::PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  // The container's PaintContent is bypassed, so only the control's layers are drawn and the
  // children are not.
  return CControlUI::PaintContent(dc, dirty, stop);
}

void CComboUI::RefreshState() { state_ = WithFocusAndEnabled(state_, IsFocused(), IsEnabled()); }

void CComboUI::PaintStateImages(platform::DeviceContext& dc) {
  PaintStateImagesWith(dc, [this](platform::DeviceContext& target, UiStringView image) {
    return DrawImage(target, image);
  });
}

void CComboUI::PaintStateImagesWith(platform::DeviceContext& dc, const PushableStateImages::Drawer& draw) {
  RefreshState();
  // The five descriptors are handed over as normal, hot, pushed, focused and disabled; the state
  // bits decide which one is drawn.
  const PushableStateImages images{normal_image_, hot_image_, pushed_image_, focused_image_, disabled_image_};
  images.Paint(dc, state_, draw);
}

platform::Rect CComboUI::TextRect() const { return item_.Deflate(text_padding_); }

uint32_t CComboUI::ColorForPaint() {
  // Zero counts as unset and is replaced by the window default for good. This needs manager_,
  // which PaintText checks first.
  if (text_color_ == 0) text_color_ = manager_->GetDefaultColor(DefaultColor::kText);
  if (disabled_text_color_ == 0) disabled_text_color_ = manager_->GetDefaultColor(DefaultColor::kDisabledText);
  return IsEnabled() ? text_color_ : disabled_text_color_;
}

void CComboUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  const uint32_t color = ColorForPaint();
  const UiString text = GetText();
  // Empty text draws nothing, but the colours have already been filled in by then.
  if (text.empty()) return;
  platform::Rect rect = TextRect();
  // Markup or plain painting, both with the combo's own font and style inside the padded
  // rectangle.
  if (show_html_) {
    PaintMarkupText(dc, manager_, rect, text, color, nullptr, font_, text_style_);
  } else {
    PaintPlainText(dc, manager_, rect, text, color, font_, text_style_);
  }
}

// --- CComboBoxUI ---

namespace {

// Where the numbers of an arrow strip's "source='l,t,r,b'" are, and what they say.
struct ArrowSource {
  size_t begin = 0;  // the "source" word
  size_t end = 0;    // behind the closing quote
  platform::Rect strip;
};

std::optional<ArrowSource> FindArrowSource(UiStringView descriptor) {
  // The first occurrence of the word is used; without it there is no source span.
  const size_t word = descriptor.find(u"source");
  if (word == UiStringView::npos) return std::nullopt;
  const size_t open = descriptor.find(u'\'', word);
  if (open == UiStringView::npos) return std::nullopt;
  const size_t close = descriptor.find(u'\'', open + 1);
  // If the closing quote is missing, the span runs to the end of the descriptor, and the
  // replacement later takes all of it.
  const size_t end = close == UiStringView::npos ? descriptor.size() : close + 1;
  // The numbers are read from just after the opening quote; for example, source='0,0,100,20' gives
  // a strip 100 wide.
  return ArrowSource{word, end, RectFromList(descriptor.substr(open + 1))};
}

// The cell the state shows: disabled, else pushed, else hot, else focused, else normal.
int ArrowCell(uint32_t state) {
  if (state & StateDisabled) return 4;
  if (state & StatePushed) return 2;
  if (state & StateHot) return 1;
  if (state & StateFocused) return 3;
  return 0;
}

}  // namespace

void CComboBoxUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"arrowimage")) {
    arrow_image_ = value;
    Invalidate();
  } else {
    CComboUI::SetAttribute(name, value);
  }
}

void CComboBoxUI::PaintStateImages(platform::DeviceContext& dc) {
  if (arrow_image_.empty()) {
    CComboUI::PaintStateImages(dc);
    return;
  }
  RefreshState();
  // Without a source part the cells cannot be found: no arrow then.
  const std::optional<ArrowSource> source = FindArrowSource(arrow_image_);
  if (!source) {
    // The width is cleared so that PaintText does not narrow the text for an arrow that was not
    // drawn.
    arrow_width_ = 0;
    return;
  }
  const platform::Rect& strip = source->strip;
  // One cell's width: a strip from 0 to 100 gives 20 per cell. 64 bits keep the subtraction from
  // overflowing.
  const int64_t width = (int64_t{strip.right} - strip.left) / kArrowCells;
  // The cells sit side by side; in that strip, hot (cell 1) runs from 20 to 40 and disabled (cell
  // 4) from 80 to 100.
  const int64_t left = strip.left + ArrowCell(GetButtonState()) * width;
  const platform::Rect cell = platform::Rect::FromWide(left, strip.top, left + width, strip.bottom);
  // The cell is in the image's units, scaled when the descriptor is parsed; the arrow's place
  // is found in device pixels and so must not be scaled again.
  arrow_width_ = Scale(platform::Saturate(width));
  const int32_t border = GetBorderSize();
  // The arrow sits inside the border, in the control's own coordinates starting at 0,0.
  const platform::Rect inside = platform::Rect{0, 0, GetWidth(), GetHeight()}.Deflate({border, border, border, border});
  // The arrow is right-aligned. For example, a 120-wide control with border 1 and a 20-pixel arrow
  // gives a box from 99 to 119.
  const platform::Rect dest = platform::Rect::FromWide(int64_t{inside.right} - arrow_width_, inside.top, inside.right,
                                                       inside.bottom);
  UiString modifier = arrow_image_;
  // Only the source span is swapped for the chosen cell; the rest of the descriptor stays as
  // written.
  modifier.replace(source->begin, source->end - source->begin, SourceModifier(cell));
  DrawImageAt(dc, arrow_image_, modifier, dest);
}

void CComboBoxUI::PaintText(platform::DeviceContext& dc) {
  // Without a selected row nothing is drawn, not even the combo's own text.
  IListItemUI* row = RowAt(GetCurrentSelection());
  if (!row) return;
  platform::Rect rect = TextRect();
  // arrow_width_ is whatever the most recent PaintStateImages left, and 0 before any arrow was
  // drawn.
  rect.right = platform::Saturate(int64_t{rect.right} - arrow_width_);
  row->PaintItemText(dc, rect);
}
