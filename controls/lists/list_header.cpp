/*
 * Lays a list's header items out side by side and paints each item. Header placement runs in two
 * passes. The first pass totals the widths the items measure, with their paddings and gaps, and
 * counts the items that measure no width. The second pass places items from left to right, giving
 * each counted item an equal share of the space left and the last one the remainder. With
 * scaleheader set, an item's width is its scale taken as a percentage of the inner width less the
 * list's vertical scroll bar.
 */
#include "controls/lists/list_header.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "controls/control_state.h"
#include "controls/image_modifier.h"
#include "controls/lists/list_item_settings.h"
#include "controls/size_clamp.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

namespace {

using namespace platform::text_style;

// Room a header keeps around the default font: the header at least, each item more.
constexpr int32_t kHeaderExtraHeight = 6;
constexpr int32_t kItemExtraHeight = 14;
constexpr int32_t kItemMinWidth = 16;

// Height of font record −1, or 0 without a paint manager.
int32_t DefaultFontHeight(const CPaintManagerUI* manager) {
  return manager ? manager->FontRecordById(-1)->Metrics().height : 0;
}

}  // namespace

// --- CListHeaderUI ---

void* CListHeaderUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListHeader")) return this;
  return CHorizontalLayoutUI::AsInterface(name);
}

void CListHeaderUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"scaleheader")) {
    scale_header_ = platform::ReadBool(value);
  } else {
    CHorizontalLayoutUI::SetAttribute(name, value);
  }
}

// With no fixed height and a paint manager, the header is as tall as its tallest item and at least
// the default font plus 6. Its width is the sum of the items' widths but never less than the width
// offered.
platform::Size CListHeaderUI::MeasureSize(platform::Size available) {
  int64_t height = GetFixedHeight();
  if (height == 0 && manager_) {
    for (CControlUI* item : items_) height = std::max<int64_t>(height, item->MeasureSize(available).cy);
    height = std::max<int64_t>(height, int64_t{DefaultFontHeight(manager_)} + kHeaderExtraHeight);
  }
  int64_t width = 0;
  for (CControlUI* item : items_) width += item->MeasureSize(available).cx;
  return {platform::Saturate(std::max<int64_t>(width, available.cx)), platform::Saturate(height)};
}

// Example: an inner width of 500 in a container whose vertical scroll bar is 17 wide gives 483.
// With no container parent or no bar, the inner width stands.
int64_t CListHeaderUI::ScaleBase(int64_t inner_width) const {
  auto* list = parent_ ? static_cast<CContainerUI*>(parent_->AsInterface(u"Container")) : nullptr;
  const CScrollBarUI* bar = list ? list->GetVerticalScrollBar() : nullptr;
  return bar ? inner_width - bar->GetItemRect().Width() : inner_width;
}

// Items side by side; those measuring no width share what the others leave.
void CListHeaderUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  if (items_.empty()) return;
  const platform::Rect inner = item_.Deflate(GetInset());
  const int64_t inner_width = inner.Width(), inner_height = inner.Height();
  const platform::Size avail{inner.Width(), inner.Height()};

  int64_t fixed = 0;
  int adjustable = 0, counted = 0;
  // Hidden and floating items take no part. A measured width of 0 marks an item as adjustable, and
  // only its paddings are counted.
  for (CControlUI* item : items_) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    int64_t width = item->MeasureSize(avail).cx;
    if (width == 0) {
      ++adjustable;
    } else {
      width = ClampSize(width, item->GetMinWidth(), item->GetMaxWidth());
    }
    const platform::Rect p = item->GetPadding();
    fixed += int64_t{p.left} + width + p.right;
    ++counted;
  }
  fixed += int64_t{counted - 1} * GetChildPadding();
  // Example: an inner width of 400, a fixed total of 250 and two adjustable items give each item a
  // share of 75. When the fixed widths overflow, the share is 0.
  const int64_t share = adjustable > 0 ? std::max<int64_t>(0, (inner_width - fixed) / adjustable) : 0;

  const int64_t scale_base = ScaleBase(inner_width);
  const int64_t gap = StoredChildPadding();
  // remaining starts from the scale base and shrinks as items are placed, so each later item
  // measures against the room the earlier ones left.
  int64_t x = inner.left, remaining = scale_base;
  int adjusted = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    CControlUI* item = items_[i];
    if (item->IsFloat()) {
      PlaceFloatChild(static_cast<int>(i));
      continue;
    }
    if (!item->IsVisible()) continue;
    const platform::Rect p = item->GetPadding();
    const int64_t room = remaining - p.left;
    int64_t width;
    // Example: a scale of 25 on a base of 483 gives 120.75, cut to 120. A child that is not a
    // header item gets scale 0 and so becomes adjustable.
    if (scale_header_) {
      const auto* header_item = static_cast<CListHeaderItemUI*>(item->AsInterface(u"ListHeaderItem"));
      const float scale = header_item ? static_cast<float>(header_item->GetScale()) : 0.0f;
      width = static_cast<int64_t>(std::clamp(scale * static_cast<float>(scale_base) / 100.0f, -2147483648.0f,
                                              2147483647.0f));
    } else {
      width = item->MeasureSize({platform::Saturate(room), avail.cy}).cx;
    }
    // Zero-width items take the share, except the last adjustable one. That item takes the room
    // left after its right padding and the widths still counted in fixed. Measured items subtract
    // their width from fixed as they are placed.
    if (width == 0) {
      ++adjusted;
      width = adjusted == adjustable ? std::max<int64_t>(0, room - p.right - fixed) : share;
      width = ClampSize(width, item->GetMinWidth(), item->GetMaxWidth());
    } else {
      width = ClampSize(width, item->GetMinWidth(), item->GetMaxWidth());
      fixed -= width;
    }
    // Unless the height is fixed, it fills the inner height less the vertical padding, and is then
    // clamped to the item's limits.
    int64_t height = item->GetFixedHeight();
    if (height == 0) height = std::max<int64_t>(0, inner_height - p.top - p.bottom);
    height = ClampSize(height, item->GetMinHeight(), item->GetMaxHeight());
    const int64_t left = x + p.left, top = int64_t{inner.top} + p.top;
    // The rectangle takes in the right padding but not the bottom one.
    item->SetPosition(platform::Rect::FromWide(left, top, left + width + p.right, top + height), true);
    x += p.left + width + p.right + gap;
    remaining = room - (p.right + width + gap);
  }
}

// --- CListHeaderItemUI ---

CListHeaderItemUI::CListHeaderItemUI() : text_style_(kCenter | kVerticalCenter | kSingleLine) {
  SetMinWidth(kItemMinWidth);
}

void* CListHeaderItemUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ListHeaderItem")) return this;
  return CContainerUI::AsInterface(name);
}

void CListHeaderItemUI::SetAttribute(UiStringView name, UiStringView value) {
  using Handler = std::function<void(CListHeaderItemUI&, UiStringView)>;
  // The table is built once. Names are matched lowercased, unknown names fall through to the
  // container, and any handled attribute repaints the item.
  static const std::unordered_map<UiString, Handler> kHandlers = {
      {u"dragable", [](CListHeaderItemUI& c, UiStringView v) { c.dragable_ = platform::ReadBool(v); }},
      {u"sepwidth", [](CListHeaderItemUI& c, UiStringView v) { c.separator_width_ = platform::ReadInt(v); }},
      {u"align", [](CListHeaderItemUI& c, UiStringView v) { c.text_style_ = ApplyListAlignWords(c.text_style_, v); }},
      {u"endellipsis",
       [](CListHeaderItemUI& c, UiStringView v) {
         c.text_style_ = platform::ReadBool(v) ? c.text_style_ | kEndEllipsis : c.text_style_ & ~kEndEllipsis;
       }},
      {u"font", [](CListHeaderItemUI& c, UiStringView v) { c.font_ = platform::ReadInt(v); }},
      {u"textcolor", [](CListHeaderItemUI& c, UiStringView v) { c.text_color_ = ParseColorValue(v); }},
      {u"textpadding",
       [](CListHeaderItemUI& c, UiStringView v) {
         const auto p = platform::ReadIntList<4>(v);
         c.text_padding_ = {p[0], p[1], p[2], p[3]};
       }},
      {u"showhtml", [](CListHeaderItemUI& c, UiStringView v) { c.show_html_ = platform::ReadBool(v); }},
      {u"normalimage", [](CListHeaderItemUI& c, UiStringView v) { c.normal_image_ = v; }},
      {u"hotimage", [](CListHeaderItemUI& c, UiStringView v) { c.hot_image_ = v; }},
      {u"pushedimage", [](CListHeaderItemUI& c, UiStringView v) { c.pushed_image_ = v; }},
      {u"focusedimage", [](CListHeaderItemUI& c, UiStringView v) { c.focused_image_ = v; }},
      {u"sepimage", [](CListHeaderItemUI& c, UiStringView v) { c.separator_image_ = v; }},
      {u"scale", [](CListHeaderItemUI& c, UiStringView v) { c.scale_ = platform::ReadInt(v); }},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CContainerUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
    Invalidate();
  }
}

// Without a fixed height, the width is the stored fixed width, 0 when unset, which makes the item
// adjustable in the header. The height is the default font plus 14.
platform::Size CListHeaderItemUI::MeasureSize(platform::Size) {
  if (GetFixedHeight() != 0) return GetFixedSize();
  return {GetStoredFixedSize().cx, platform::Saturate(int64_t{DefaultFontHeight(manager_)} + kItemExtraHeight)};
}

// A positive width puts the separator at the right edge and a negative one at the left; a width of
// −3 covers left to left + 3.
platform::Rect CListHeaderItemUI::SeparatorRect() const {
  const int64_t w = separator_width_;
  const platform::Rect& r = item_;
  return w >= 0 ? platform::Rect::FromWide(r.right - w, r.top, r.right, r.bottom)
                : platform::Rect::FromWide(r.left, r.top, r.left - w, r.bottom);
}

void CListHeaderItemUI::PaintStateImages(platform::DeviceContext& dc) {
  // The focus bit is synced before the image is chosen. Pushed wins over hot, and hot over
  // focused. An empty chosen image lets the normal one show.
  state_ = IsFocused() ? state_ | StateFocused : state_ & ~StateFocused;
  if (state_ & (StatePushed | StateHot | StateFocused)) {
    const UiString& chosen = (state_ & StatePushed) ? pushed_image_ : (state_ & StateHot) ? hot_image_ : focused_image_;
    if (chosen.empty() && !normal_image_.empty()) DrawImage(dc, normal_image_);
    DrawImage(dc, chosen);
  } else if (!normal_image_.empty()) {
    DrawImage(dc, normal_image_);
  }
  if (separator_image_.empty()) return;
  // The separator rectangle is turned into coordinates relative to the item for the destination
  // modifier.
  const platform::Rect area = SeparatorRect().Offset(-int64_t{item_.left}, -int64_t{item_.top});
  DrawImage(dc, separator_image_, DestModifier(area));
}

void CListHeaderItemUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  // An unset colour is replaced by the manager's default text colour, and the replacement is kept.
  if (text_color_ == 0) text_color_ = manager_->GetDefaultColor(DefaultColor::kText);
  const UiString text = GetText();
  if (text.empty()) return;
  platform::Rect rect = item_.Deflate(text_padding_);
  if (show_html_) {
    PaintMarkupText(dc, manager_, rect, text, text_color_, nullptr, font_, text_style_);
  } else {
    PaintPlainText(dc, manager_, rect, text, text_color_, font_, text_style_);
  }
}
