/*
 * Holds the menu list and the menu rows. A menu row keeps its menu-element children in its own
 * sub_menu_ vector rather than as container children, paints them nowhere, and deletes them itself
 * when it owns its children. A row paints either a separator line, or a clipped sequence of
 * background, text, icon, expand arrow and ordinary children, with colours taken from the owning
 * list's item settings.
 */
#include "controls/lists/menu.h"

#include "controls/image_modifier.h"
#include "controls/lists/list_row_text.h"
#include "paint/color_value.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"

namespace {

// Used when a separator has no linecolor, or a linecolor of 0.
constexpr uint32_t kDefaultLineColor = 0xFFD0D0D0;
// The arrow drawn without an expand icon: a triangle this many pixels wide (and twice as
// tall less one), this far from the row's right edge inside its inset.
constexpr int32_t kArrowWidth = 4;
constexpr int32_t kArrowMargin = 8;

// Null for a null control, or for one that does not answer "MenuElement".
CMenuElementUI* AsMenuElement(CControlUI* control) {
  return control ? static_cast<CMenuElementUI*>(control->AsInterface(u"MenuElement")) : nullptr;
}

}  // namespace

// --- CMenuUI ---

CMenuUI::CMenuUI() { GetHeader()->SetVisible(false); }

void* CMenuUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Menu")) return this;
  return CListUI::AsInterface(name);
}

// --- CMenuElementUI ---

// Sub-menus are unlinked before they are deleted, so that menus nested deep are deleted in a
// loop, not by recursion.
CMenuElementUI::~CMenuElementUI() {
  std::vector<CControlUI*> pending;
  const auto take_sub_menu = [&pending](CMenuElementUI& element) {
    // Sub-menu items are queued for deletion only when the row owns its children; either way the
    // vector is emptied, so no later destructor meets them again.
    if (element.OwnsChildren()) pending.insert(pending.end(), element.sub_menu_.begin(), element.sub_menu_.end());
    element.sub_menu_.clear();
  };
  take_sub_menu(*this);
  while (!pending.empty()) {
    CControlUI* item = pending.back();
    pending.pop_back();
    // An item's sub-menu is taken before the item is deleted, so its own destructor finds an empty
    // sub_menu_ and recurses no further.
    if (CMenuElementUI* element = AsMenuElement(item)) take_sub_menu(*element);
    delete item;
  }
}

void* CMenuElementUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"MenuElement")) return this;
  return CListContainerElementUI::AsInterface(name);
}

void CMenuElementUI::SetAttribute(UiStringView name, UiStringView value) {
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"linetype") {
    line_ = platform::ReadBool(value);
  } else if (lower == u"linecolor") {
    line_color_ = ParseColorValue(value);
  } else if (lower == u"icon") {
    icon_ = value;
  } else if (lower == u"expandicon") {
    expand_icon_ = value;
  } else {
    CListContainerElementUI::SetAttribute(name, value);
    // Attributes passed to the base return before Invalidate; only the four menu attributes
    // repaint here.
    return;
  }
  Invalidate();
}

bool CMenuElementUI::Add(CControlUI* control) {
  if (!AsMenuElement(control)) return CListContainerElementUI::Add(control);
  sub_menu_.push_back(control);
  return true;
}

bool CMenuElementUI::AddAt(CControlUI* control, int index) {
  if (!AsMenuElement(control)) return CListContainerElementUI::AddAt(control, index);
  // The index is not used for sub-menu items; they are appended as Add does.
  sub_menu_.push_back(control);
  return true;
}

CControlUI* CMenuElementUI::GetSubMenuItem(int index) const {
  if (index < 0 || index >= GetSubMenuCount()) return nullptr;
  return sub_menu_[static_cast<size_t>(index)];
}

bool CMenuElementUI::PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  const platform::Rect outer = dirty.Intersect(item_);
  // There is nothing to paint when the dirty area misses the row.
  if (outer.IsEmpty()) return true;
  if (line_) {
    // A separator paints only its line, and no children.
    PaintLine(dc);
    return true;
  }
  // The clip lasts to the end of the function, so the children are clipped to the row too.
  PaintClip clip(dc, outer);
  PaintItemBackground(dc);
  PaintItemText(dc, item_);
  PaintIcon(dc);
  PaintExpandArrow(dc);
  return PaintChildren(dc, dirty, stop);
}

void CMenuElementUI::PaintLine(platform::DeviceContext& dc) {
  const platform::Rect inset = GetInset();
  // The line runs across the row's vertical middle: top 100 and height 9 give y 104. The 64-bit
  // sums keep an edge plus its inset from overflowing.
  const int64_t y = int64_t{item_.top} + item_.Height() / 2;
  const platform::Rect points =
      platform::Rect::FromWide(int64_t{item_.left} + inset.left, y, int64_t{item_.right} - inset.right, y);
  CPainter::StrokeLine(dc, points, 1, line_color_ != 0 ? line_color_ : kDefaultLineColor, 0);
}

void CMenuElementUI::PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) {
  IListOwnerUI* owner = GetOwner();
  const UiString text = GetText();
  if (!owner || text.empty()) return;
  const ListItemSettings& s = owner->GetItemSettings();
  // Padding is stored unscaled and is scaled here. The colour starts from the settings' text
  // colour and changes with the row's state.
  DrawRowText(dc, manager_, rect.Deflate(ScaleRect(s.text_padding)), text, RowTextColor(s, Look(), s.text_color), s,
              nullptr);
}

// Where its descriptor places it; without a destination of its own, in a square as tall as
// the row at its left, inside the inset.
void CMenuElementUI::PaintIcon(platform::DeviceContext& dc) {
  if (icon_.empty()) return;
  // A descriptor that sets its own destination is drawn as written.
  if (icon_.find(u"dest=") != UiString::npos) {
    DrawImage(dc, icon_);
    return;
  }
  const int64_t left = GetInset().left, side = GetHeight();
  // The square is in row coordinates: inset left 2 and height 24 give the square from 2,0 to
  // 26,24.
  DrawImage(dc, icon_, DestModifier(platform::Rect::FromWide(left, 0, left + side, side)));
}

// At the right inside the inset, only for a row that holds a sub-menu.
void CMenuElementUI::PaintExpandArrow(platform::DeviceContext& dc) {
  if (sub_menu_.empty()) return;
  const int64_t right = int64_t{GetWidth()} - GetInset().right, side = GetHeight();
  if (!expand_icon_.empty()) {
    // The expand icon takes a square as tall as the row that ends at right.
    DrawImage(dc, expand_icon_, DestModifier(platform::Rect::FromWide(right - side, 0, right, side)));
    return;
  }
  IListOwnerUI* owner = GetOwner();
  if (!owner) return;
  const ListItemSettings& s = owner->GetItemSettings();
  const uint32_t color = RowTextColor(s, Look(), s.text_color);
  // For example, item_.left 0, width 200 and inset right 4 give right 196 and x 184, so the
  // arrow's columns run from 184 to 187.
  const int64_t x = int64_t{item_.left} + right - kArrowMargin - kArrowWidth;
  const int64_t y = int64_t{item_.top} + side / 2;
  for (int32_t column = 0; column < kArrowWidth; ++column) {
    // Column 0 reaches 3 pixels each way and is 7 tall; column 3 is a single pixel, so the
    // triangle points right.
    const int32_t reach = kArrowWidth - 1 - column;
    CPainter::FillColor(dc, platform::Rect::FromWide(x + column, y - reach, x + column + 1, y + reach + 1), color);
  }
}
