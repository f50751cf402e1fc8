/*
 * Keeps one child of a tab container current and visible, hides the rest, and lays out only that
 * child over the content area. Add, AddAt and Remove shift current_ so it goes on naming the same
 * child, and SelectItem switches the visible child and lays out again. The animated tab hides
 * every child on selection and sets the slide's start and end in StartSlide. SlideFrame is then
 * called with frames 1 to kFrames: the first shows the new child, each moves the tab's rectangle,
 * and the last snaps to the end through StopSlide.
 */
#include "controls/layouts/tab_layout.h"

#include <algorithm>

#include "controls/size_clamp.h"
#include "platform/system/number_text.h"

// --- CTabLayoutUI ---

void* CTabLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"TabLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CTabLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  // Children are in place before a control's own attributes arrive, so this selects at once;
  // the pair then goes on to the container, which keeps it as a custom attribute.
  const bool selects = platform::EqualsIgnoreCase(name, u"selectedid");
  if (selects) SelectItem(platform::ReadInt(value));
  const TakenAbove taken(selects);
  CContainerUI::SetAttribute(name, value);
}

bool CTabLayoutUI::Add(CControlUI* control) {
  if (!CContainerUI::Add(control)) return false;
  // Only a visible child can become current, and only while none is; any other child is hidden, so
  // one added after the current item starts out of sight.
  if (current_ == -1 && control->IsVisible()) {
    current_ = GetCount() - 1;
  } else {
    control->SetVisible(false);
  }
  return true;
}

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
  if (!CContainerUI::AddAt(control, index)) return false;
  if (current_ == -1 && control->IsVisible()) {
    current_ = index;
  } else if (current_ >= index) {
    ++current_;  // inserted before the current item, which keeps its place
  } else {
    control->SetVisible(false);
  }
  return true;
}

bool CTabLayoutUI::Remove(CControlUI* control) {
  // Read before removal, while the control is still a child.
  const int index = GetItemIndex(control);
  if (!CContainerUI::Remove(control)) return false;
  if (index == current_) {
    // Losing the current item falls back to the first child, shown here, or to −1 when none is
    // left.
    current_ = GetCount() == 0 ? -1 : 0;
    if (current_ == 0) GetItemAt(0)->SetVisible(true);
    RequestParentUpdate();
  } else if (index < current_) {
    --current_;
  }
  return true;
}

void CTabLayoutUI::RemoveAll() {
  current_ = -1;
  CContainerUI::RemoveAll();
  RequestParentUpdate();
}

bool CTabLayoutUI::SelectItem(CControlUI* control) {
  const int index = GetItemIndex(control);
  return index >= 0 && SelectItem(index);
}

bool CTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == current_) return true;
  current_ = index;
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == index);
  // Lays out again over the container's own rectangle so the newly visible child gets its place.
  SetPosition(item_, true);
  RequestParentUpdate();
  return true;
}

void CTabLayoutUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  // The base control's SetPosition, not the container's, so only this loop places children.
  CControlUI::SetPosition(rect, invalidate);
  const platform::Rect rc = item_.Deflate(GetInset());
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* child = GetItemAt(i);
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(i);
      continue;
    }
    if (i != current_) continue;
    const platform::Rect area = rc.Deflate(child->GetPadding());
    const int64_t area_width = int64_t{area.right} - area.left, area_height = int64_t{area.bottom} - area.top;
    const platform::Size measured = child->MeasureSize({area.Width(), area.Height()});
    // A measured size of 0 means fill the area: with an area 100 wide, w becomes 100 before the
    // clamp, and a negative area width gives 0.
    int64_t w = measured.cx == 0 ? std::max<int64_t>(area_width, 0) : measured.cx;
    int64_t h = measured.cy == 0 ? std::max<int64_t>(area_height, 0) : measured.cy;
    w = ClampSize(w, child->GetMinWidth(), child->GetMaxWidth());
    h = ClampSize(h, child->GetMinHeight(), child->GetMaxHeight());
    // Placed at the area's top-left corner; a child smaller than the area is not centred.
    child->SetPosition(platform::Rect::FromWide(area.left, area.top, area.left + w, area.top + h), true);
  }
}

// --- CAnimationTabLayoutUI ---

void* CAnimationTabLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"AnimationTabLayout")) return this;
  return CTabLayoutUI::AsInterface(name);
}

void CAnimationTabLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  const bool direction = platform::EqualsIgnoreCase(name, u"animation_direction");
  // Any other value leaves the flag as it was; nothing here resets it to horizontal.
  if (direction && platform::EqualsIgnoreCase(value, u"vertical")) slide_.vertical = true;
  const TakenAbove taken(direction);
  CTabLayoutUI::SetAttribute(name, value);
}

bool CAnimationTabLayoutUI::Remove(CControlUI* control) {
  // Clearing the pointer keeps SlideFrame from showing a removed child.
  if (control == slide_.child) slide_.child = nullptr;
  return CTabLayoutUI::Remove(control);
}

void CAnimationTabLayoutUI::RemoveAll() {
  slide_.child = nullptr;
  CTabLayoutUI::RemoveAll();
}

bool CAnimationTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == current_) return true;
  // Example: going from item 1 to item 3 gives direction −1.
  slide_.direction = index > current_ ? -1 : 1;
  current_ = index;
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(false);
  // The new item waits hidden for the slide's first frame.
  slide_.child = GetItemAt(index);
  slide_.shown = false;
  RequestParentUpdate();
  StartSlide();
  return true;
}

void CAnimationTabLayoutUI::StartSlide() {
  const platform::Rect end = item_;
  slide_.end = end;
  // Vertical slides start a whole height away along −direction; horizontal ones start
  // (kHorizontalInset − width) × direction across. Example: a 400-wide tab moving to a higher
  // index (direction −1) starts 348 to the right.
  slide_.start = slide_.vertical
                     ? end.Offset(0, -int64_t{slide_.direction} * end.Height())
                     : end.Offset((int64_t{end.left} - end.right + TabSlide::kHorizontalInset) * slide_.direction, 0);
  // A slide still running stops at the new end, which is where the tab stands now.
  StopSlide();
  slide_.current = slide_.start;
  slide_.running = true;
}

void CAnimationTabLayoutUI::SlideFrame(int frame) {
  if (!slide_.running || frame < 1 || frame > TabSlide::kFrames) return;
  // If the child was removed after selection, nothing is shown, but the slide still runs to its
  // end.
  if (frame == 1 && slide_.child) {
    slide_.child->SetVisible(true);
    slide_.shown = true;
  }
  if (frame == TabSlide::kFrames) {
    slide_.current = slide_.end;
    item_ = slide_.end;
    StopSlide();
    return;
  }
  platform::Rect& current = slide_.current;
  const platform::Rect& end = slide_.end;
  if (slide_.vertical) {
    // Example: height 300 and direction −1 give −20 per frame; frames 1 to 14 bring the start from
    // +300 to +20, and the last frame snaps to 0.
    const int64_t step = int64_t{end.Height()} * slide_.direction / TabSlide::kFrames;
    current = current.Offset(0, step);
  } else {
    const int64_t step = int64_t{end.Width()} * slide_.direction / TabSlide::kFrames;
    // The left edge stops at the end's; the right edge keeps moving.
    const int64_t moved = int64_t{current.left} + step;
    const int64_t left = slide_.direction > 0 ? std::min<int64_t>(moved, end.left) : std::max<int64_t>(moved, end.left);
    current = platform::Rect::FromWide(left, current.top, int64_t{current.right} + step, current.bottom);
  }
  SetPosition(current, true);
}

void CAnimationTabLayoutUI::StopSlide() {
  if (!slide_.running) return;
  slide_.running = false;
  SetPosition(slide_.end, true);
  RequestParentUpdate();
}
