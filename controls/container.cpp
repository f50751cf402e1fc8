/*
 * Implements a container holding an ordered list of child controls plus optional vertical and
 * horizontal scroll bars. Structural and spacing changes call RequestUpdate. SetPosition lays each
 * visible non-float child at the content rect's origin within its size limits, and places float
 * children relative to the item rect. Scroll positions shift the content rect, and SetScrollPos
 * moves non-float children by the change. Painting clips to the dirty part of the item rect and
 * then to the client rect, lets float children paint outside it and draws the bars last; false
 * means the stop control was reached.
 */
#include "controls/container.h"

#include <algorithm>

#include "controls/size_clamp.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"

// Children are deleted only when auto_destroy_ is set; the scroll bars are released by their
// unique_ptrs.
CContainerUI::~CContainerUI() {
  for (CControlUI* child : items_) DeleteIfOwned(child);
}

void* CContainerUI::AsInterface(UiStringView name) {
  // IContainer yields the pointer converted to the interface base.
  if (platform::EqualsIgnoreCase(name, u"IContainer")) return static_cast<IContainerUI*>(this);
  if (platform::EqualsIgnoreCase(name, u"Container")) return this;
  return CControlUI::AsInterface(name);
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  // Children and bars receive the manager before the container itself.
  for (CControlUI* child : items_) child->SetManager(manager, this, init);
  for (CScrollBarUI* bar : {vertical_bar_.get(), horizontal_bar_.get()}) {
    if (bar) bar->SetManager(manager, this, init);
  }
  CControlUI::SetManager(manager, parent, init);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  // The qualified calls use this class's GetCount and GetItemIndex even if a derived class
  // overrides them.
  if (index < 0 || index >= CContainerUI::GetCount()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
  const auto found = std::find(items_.begin(), items_.end(), control);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* control, int index) {
  // index must name an existing slot, so moving to GetCount() fails. The item is erased before it
  // is inserted, so index counts positions after removal: moving item 0 of 3 to index 2 makes it
  // last.
  const int current = CContainerUI::GetItemIndex(control);
  if (current < 0 || index < 0 || index >= CContainerUI::GetCount()) return false;
  items_.erase(items_.begin() + current);
  items_.insert(items_.begin() + index, control);
  RequestUpdate();
  return true;
}

// A new child gets the container's manager (and is initialised) and its visibility.
void CContainerUI::Adopt(CControlUI* control) {
  // The child is initialised with the manager before it is stored in items_.
  if (manager_) control->SetManager(manager_, this, true);
  if (IsVisible()) {
    RequestUpdate();
  } else {
    // A hidden container marks the new child parent-invisible instead of requesting layout.
    control->SetParentVisible(false);
  }
}

bool CContainerUI::Add(CControlUI* control) {
  if (!control) return false;
  Adopt(control);
  items_.push_back(control);
  return true;
}

bool CContainerUI::AddAt(CControlUI* control, int index) {
  // index may equal the count, which appends like Add.
  if (!control || index < 0 || index > CContainerUI::GetCount()) return false;
  Adopt(control);
  items_.insert(items_.begin() + index, control);
  return true;
}

void CContainerUI::DeleteIfOwned(CControlUI* control) {
  if (auto_destroy_) delete control;
}

bool CContainerUI::Remove(CControlUI* control) {
  const int index = CContainerUI::GetItemIndex(control);
  if (index < 0) return false;
  // Layout is requested before the child is erased and possibly deleted.
  RequestUpdate();
  items_.erase(items_.begin() + index);
  DeleteIfOwned(control);
  return true;
}

// An out-of-range index gives null, which is not found, so false is returned.
bool CContainerUI::RemoveAt(int index) { return CContainerUI::Remove(CContainerUI::GetItemAt(index)); }

void CContainerUI::RemoveAll() {
  // Owned children are deleted before the list is cleared.
  for (CControlUI* child : items_) DeleteIfOwned(child);
  items_.clear();
  RequestUpdate();
}

// Inset, padding and step size are stored unscaled, and the getters return DPI-scaled values.
platform::Rect CContainerUI::GetInset() const { return ScaleRect(inset_); }

void CContainerUI::SetInset(const platform::Rect& inset) {
  inset_ = inset;
  RequestUpdate();
}

int32_t CContainerUI::GetChildPadding() const { return Scale(child_padding_); }

void CContainerUI::SetChildPadding(int32_t padding) {
  child_padding_ = padding;
  RequestUpdate();
}

void CContainerUI::SetChildAlign(uint32_t align) {
  child_align_ = align;
  RequestUpdate();
}

void CContainerUI::SetChildVAlign(uint32_t align) {
  child_valign_ = align;
  RequestUpdate();
}

int32_t CContainerUI::GetScrollStepSize() const { return Scale(scroll_step_size_); }

void CContainerUI::SetScrollStepSize(int32_t size) {
  // Zero or negative sizes are ignored, keeping the previous step.
  if (size > 0) scroll_step_size_ = size;
}

void CContainerUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  // Children take the container's resulting visibility, which also reflects whether its own parent
  // is visible.
  for (CControlUI* child : items_) child->SetParentVisible(IsVisible());
}

void CContainerUI::SetParentVisible(bool visible) {
  CControlUI::SetParentVisible(visible);
  for (CControlUI* child : items_) child->SetParentVisible(IsVisible());
}

void CContainerUI::SetMouseEnabled(bool enabled) {
  for (CScrollBarUI* bar : {vertical_bar_.get(), horizontal_bar_.get()}) {
    if (bar) bar->SetMouseEnabled(enabled);
  }
  CControlUI::SetMouseEnabled(enabled);
}

void CContainerUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // Enabling or disabling cascades to every child and overrides their own setting.
  for (CControlUI* child : items_) child->SetEnabled(enabled);
}

void CContainerUI::SetAttribute(UiStringView name, UiStringView value) {
  // childalign and childvalign match with case, name and value alike.
  if (name == u"childalign") {
    // Values match with case. An unknown value leaves the alignment unchanged, but the attribute
    // is still consumed and goes no further.
    if (value == u"left") child_align_ = 0;
    if (value == u"center") child_align_ = 1;
    if (value == u"right") child_align_ = 2;
    return;
  }
  if (name == u"childvalign") {
    if (value == u"top") child_valign_ = 0;
    if (value == u"vcenter") child_valign_ = 4;
    if (value == u"bottom") child_valign_ = 8;
    return;
  }
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"inset") {
    // Four integers give left, top, right and bottom.
    const auto v = platform::ReadIntList<4>(value);
    SetInset({v[0], v[1], v[2], v[3]});
  } else if (lower == u"mousechild") {
    SetMouseChildEnabled(platform::ReadBool(value));
  } else if (lower == u"childpadding") {
    SetChildPadding(platform::ReadInt(value));
  } else if (lower == u"vscrollbar") {
    // Setting one bar keeps the other as it currently exists.
    EnableScrollBars(platform::ReadBool(value), GetHorizontalScrollBar() != nullptr);
  } else if (lower == u"hscrollbar") {
    EnableScrollBars(GetVerticalScrollBar() != nullptr, platform::ReadBool(value));
  } else if (lower == u"vscrollbarstyle") {
    // A style attribute creates the bar if it is missing, then applies the style to it.
    vertical_bar_style_ = value;
    EnableScrollBars(true, GetHorizontalScrollBar() != nullptr);
    SetBarStyle(GetVerticalScrollBar(), value);
  } else if (lower == u"hscrollbarstyle") {
    horizontal_bar_style_ = value;
    EnableScrollBars(GetVerticalScrollBar() != nullptr, true);
    SetBarStyle(GetHorizontalScrollBar(), value);
  } else if (lower == u"scrollstepsize") {
    SetScrollStepSize(platform::ReadInt(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

// --- Scroll bars ---

void CContainerUI::SetBarStyle(CScrollBarUI* bar, UiStringView style) {
  if (!bar) return;
  // A style name known to the manager expands to its attribute text; otherwise the value itself is
  // used as attribute text.
  const auto named = manager_ ? manager_->StyleText(style) : std::nullopt;
  bar->ApplyAttributes(named ? UiStringView(*named) : style);
}

void CContainerUI::EnableScrollBars(bool vertical, bool horizontal) {
  const auto update = [this](std::unique_ptr<CScrollBarUI>& bar, bool wanted, bool is_horizontal) {
    // Disabling destroys the bar, so its position and range are lost.
    if (!wanted) {
      bar.reset();
      return;
    }
    // An existing bar is kept as is; class defaults apply only at creation.
    if (bar) return;
    bar = std::make_unique<CScrollBarUI>();
    bar->MarkAsPart();
    bar->SetOwner(this);
    if (is_horizontal) bar->SetHorizontal(true);
    // The bar gets no parent; the owner set above links it to this container.
    bar->SetManager(manager_, nullptr, false);
    if (manager_) {
      if (auto defaults = manager_->ClassDefaults(is_horizontal ? u"HScrollBar" : u"VScrollBar")) {
        bar->ApplyAttributes(*defaults);
      }
    }
  };
  update(vertical_bar_, vertical, false);
  update(horizontal_bar_, horizontal, true);
  RequestUpdate();
}

std::vector<CControlUI*> CContainerUI::PaintedChildren() const {
  std::vector<CControlUI*> children(items_);
  for (CScrollBarUI* bar : {vertical_bar_.get(), horizontal_bar_.get()}) {
    if (bar) children.push_back(bar);
  }
  return children;
}

// A hidden or absent bar counts as position and range 0.
platform::Size CContainerUI::GetScrollPos() const {
  return {IsHorizontalBarShown() ? horizontal_bar_->GetScrollPos() : 0,
          IsVerticalBarShown() ? vertical_bar_->GetScrollPos() : 0};
}

platform::Size CContainerUI::GetScrollRange() const {
  return {IsHorizontalBarShown() ? horizontal_bar_->GetScrollRange() : 0,
          IsVerticalBarShown() ? vertical_bar_->GetScrollRange() : 0};
}

// The changes are measured from the positions the bars report after setting, so whatever the bar
// keeps is what moves the children.
void CContainerUI::SetScrollPos(platform::Size position, bool) {
  int32_t dx = 0, dy = 0;
  if (IsVerticalBarShown()) {
    const int32_t old = vertical_bar_->GetScrollPos();
    vertical_bar_->SetScrollPos(position.cy);
    dy = vertical_bar_->GetScrollPos() - old;
  }
  if (IsHorizontalBarShown()) {
    const int32_t old = horizontal_bar_->GetScrollPos();
    horizontal_bar_->SetScrollPos(position.cx);
    dx = horizontal_bar_->GetScrollPos() - old;
  }
  if (dx == 0 && dy == 0) return;
  for (CControlUI* child : items_) {
    // Children move opposite to the scroll: scrolling down by 20 moves each visible non-float
    // child up by 20. Float children stay put.
    if (child->IsVisible() && !child->IsFloat()) child->SetPosition(child->GetPos().Offset(-dx, -dy), true);
  }
  Invalidate();
}

void CContainerUI::UpdateScrollBars(const platform::Rect& rect, int32_t required_width, int32_t required_height) {
  struct Axis {
    CScrollBarUI* bar;
    int64_t over;
    platform::Rect place;
  };
  // over is how far the required size exceeds the rect; for example, a required height of 500 in a
  // 300-high rect gives a vertical range of 200. Each bar's place lies just outside the rect,
  // below it or to its right.
  const Axis axes[] = {
      {horizontal_bar_.get(), int64_t{required_width} - rect.Width(),
       {rect.left, rect.bottom, rect.right, horizontal_bar_ ? rect.bottom + horizontal_bar_->GetFixedHeight() : 0}},
      {vertical_bar_.get(), int64_t{required_height} - rect.Height(),
       {rect.right, rect.top, vertical_bar_ ? rect.right + vertical_bar_->GetFixedWidth() : 0, rect.bottom}},
  };
  for (const Axis& axis : axes) {
    CScrollBarUI* bar = axis.bar;
    if (!bar) continue;
    // Showing or hiding a bar changes the client area, so the container lays itself out again with
    // its own item rect.
    if (axis.over > 0 && !bar->IsVisible()) {
      bar->SetVisible(true);
      bar->SetScrollRange(axis.over);
      bar->SetScrollPos(0);
      SetPosition(item_, true);
    } else if (!bar->IsVisible()) {
      continue;
    } else if (axis.over <= 0) {
      bar->SetVisible(false);
      bar->SetScrollPos(0);
      bar->SetScrollRange(0);
      SetPosition(item_, true);
    } else {
      bar->SetPosition(axis.place, true);
      if (bar->GetScrollRange() != axis.over) {
        const int32_t old = bar->GetScrollPos();
        bar->SetScrollRange(axis.over);
        // A new range that pulled the position back needs a relayout; otherwise only the bar
        // moves.
        if (bar->GetScrollPos() < old) SetPosition(item_, true);
      }
    }
  }
}

// --- Layout ---

platform::Rect CContainerUI::ClientRect() const {
  platform::Rect rc = item_.Deflate(GetInset());
  // Saturate keeps the narrowed edge within the 32-bit range.
  if (IsVerticalBarShown()) rc.right = platform::Saturate(int64_t{rc.right} - vertical_bar_->GetFixedWidth());
  if (IsHorizontalBarShown()) rc.bottom = platform::Saturate(int64_t{rc.bottom} - horizontal_bar_->GetFixedHeight());
  return rc;
}

// The client area moved and widened by the scroll positions and ranges of the visible bars.
platform::Rect CContainerUI::GetContentRect() const {
  // Example: client top 10, bottom 110, scroll position 40 and range 200 give content from -30 to
  // 270.
  const platform::Rect client = ClientRect();
  int64_t left = client.left, top = client.top, right = client.right, bottom = client.bottom;
  if (IsVerticalBarShown()) {
    top -= vertical_bar_->GetScrollPos();
    bottom += int64_t{vertical_bar_->GetScrollRange()} - vertical_bar_->GetScrollPos();
  }
  if (IsHorizontalBarShown()) {
    left -= horizontal_bar_->GetScrollPos();
    right += int64_t{horizontal_bar_->GetScrollRange()} - horizontal_bar_->GetScrollPos();
  }
  return platform::Rect::FromWide(left, top, right, bottom);
}

void CContainerUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  // Without children only the container itself moves.
  if (items_.empty()) return;
  const platform::Rect rc = GetContentRect();
  for (size_t i = 0; i < items_.size(); ++i) {
    CControlUI* child = items_[i];
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(static_cast<int>(i));
      continue;
    }
    // Every non-float child starts at the content origin and fills its size within its limits, so
    // the children overlap rather than stack.
    const int64_t w = ClampSize(rc.Width(), child->GetMinWidth(), child->GetMaxWidth());
    const int64_t h = ClampSize(rc.Height(), child->GetMinHeight(), child->GetMaxHeight());
    child->SetPosition(platform::Rect::FromWide(rc.left, rc.top, rc.left + w, rc.top + h), false);
  }
}

void CContainerUI::PlaceFloatChild(int index) {
  CControlUI* child = CContainerUI::GetItemAt(index);
  if (!child || !child->IsVisible() || !child->IsFloat()) return;
  const platform::Size offset = child->GetFixedOffset();
  const int64_t w = child->GetFixedWidth(), h = child->GetFixedHeight();
  const int64_t width = item_.Width(), height = item_.Height();
  const uint32_t align = child->GetFloatAlign();
  platform::Rect rect;
  // Bits 0x1 and 0x2 pick horizontal centre or right, and 0x4 and 0x8 pick vertical centre or
  // bottom. An axis with neither bit uses the fixed offset; for example, width 200, w 50 and align
  // 0x1 give x 75.
  if (align != 0) {
    const int64_t x = (align & 0x1) ? (width - w) / 2 : (align & 0x2) ? width - w : offset.cx;
    const int64_t y = (align & 0x4) ? (height - h) / 2 : (align & 0x8) ? height - h : offset.cy;
    rect = platform::Rect::FromWide(item_.left + x, item_.top + y, item_.left + x + w, item_.top + y + h);
  } else {
    // Without align, the fractions place the edges: left and top at the size times p[0] and p[1],
    // right and bottom at p[2] and p[3] plus the fixed size, all moved by the offset.
    const auto p = child->GetFloatPercent();
    // Fractions come from markup: anything beyond the 32-bit range stops at its ends.
    const auto part = [](int64_t size, double fraction) {
      return static_cast<int64_t>(std::clamp(static_cast<double>(size) * fraction, -2147483648.0, 2147483647.0));
    };
    rect = platform::Rect::FromWide(item_.left + part(width, p[0]) + offset.cx, item_.top + part(height, p[1]) + offset.cy,
                                    item_.left + part(width, p[2]) + w + offset.cx,
                                    item_.top + part(height, p[3]) + h + offset.cy);
  }
  child->SetPosition(rect, false);
}

// --- Painting ---

std::span<CControlUI* const> CContainerUI::ChildrenMeeting(const platform::Rect&) const { return items_; }

bool CContainerUI::PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  // Nothing outside the item rect is painted; an empty overlap counts as finished.
  const platform::Rect outer = dirty.Intersect(item_);
  if (outer.IsEmpty()) return true;
  PaintClip outer_clip(dc, outer);
  // The control's own layers are drawn, then the before-children hook, then the children, all
  // within the outer clip.
  CControlUI::PaintContent(dc, dirty, stop);
  PaintBeforeChildren(dc);
  return PaintChildren(dc, dirty, stop);
}

bool CContainerUI::PaintChildren(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) {
  if (!items_.empty()) {
    const platform::Rect client = ClientRect();
    const platform::Rect inner = dirty.Intersect(client);
    const auto meets = [](const platform::Rect& a, const platform::Rect& b) { return !a.Intersect(b).IsEmpty(); };
    // A stop control may lie anywhere: then every child is walked to find it.
    const std::span<CControlUI* const> children = stop ? std::span<CControlUI* const>(items_) : ChildrenMeeting(dirty);
    // When the dirty area misses the client rect, only float children meeting both the dirty area
    // and the item rect can show, so only they are painted.
    if (inner.IsEmpty()) {
      for (CControlUI* child : children) {
        if (child == stop) return false;
        if (child->IsVisible() && meets(child->GetPaintExtent(), dirty) && child->IsFloat() &&
            meets(child->GetPaintExtent(), item_) && !child->Paint(dc, dirty, stop)) {
          return false;
        }
      }
    } else {
      PaintClip child_clip(dc, inner);
      for (CControlUI* child : children) {
        // Reaching stop ends painting with false before stop itself is painted.
        if (child == stop) return false;
        if (!child->IsVisible() || !meets(child->GetPaintExtent(), dirty)) continue;
        if (child->IsFloat()) {
          if (!meets(child->GetPaintExtent(), item_)) continue;
          // Float children may extend beyond the client rect, so the client clip is lifted while
          // they paint.
          child_clip.Suspend();
          const bool go_on = child->Paint(dc, dirty, stop);
          child_clip.Resume();
          if (!go_on) return false;
        } else if (meets(child->GetPaintExtent(), client) && !child->Paint(dc, dirty, stop)) {
          return false;
        }
      }
    }
  }
  // Bars paint last, over the children, and either bar may itself be the stop control.
  for (CScrollBarUI* bar : {vertical_bar_.get(), horizontal_bar_.get()}) {
    if (!bar || !bar->IsVisible()) continue;
    if (bar == stop) return false;
    if (!bar->GetItemRect().Intersect(dirty).IsEmpty() && !bar->Paint(dc, dirty, stop)) return false;
  }
  return true;
}
