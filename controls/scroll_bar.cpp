#include "controls/scroll_bar.h"

#include <algorithm>

#include "controls/container.h"
#include "platform/number_text.h"

CScrollBarUI::CScrollBarUI() { SetFixedWidth(kDefaultThickness); }

void* CScrollBarUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ScrollBar")) return this;
  return CControlUI::AsInterface(name);
}

void CScrollBarUI::SetHorizontal(bool horizontal) {
  if (horizontal_ == horizontal) return;
  horizontal_ = horizontal;
  if (horizontal) {
    if (GetFixedHeight() == 0) {
      SetFixedWidth(0);
      SetFixedHeight(kDefaultThickness);
    }
  } else if (GetFixedWidth() == 0) {
    SetFixedHeight(0);
    SetFixedWidth(kDefaultThickness);
  }
  if (owner_) {
    owner_->RequestUpdate();
  } else {
    RequestParentUpdate();
  }
}

void CScrollBarUI::SetScrollRange(int64_t range) {
  range = std::max<int64_t>(range, 0);
  if (range == range_) return;
  range_ = range;
  position_ = std::min(position_, range_);
  SetPosition(item_, true);
}

void CScrollBarUI::SetScrollPos(int64_t position) {
  position = std::clamp<int64_t>(position, 0, range_);
  if (position == position_) return;
  position_ = position;
  SetPosition(item_, true);
}

void CScrollBarUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"hor")) {
    SetHorizontal(platform::ReadBool(value));
  } else if (platform::EqualsIgnoreCase(name, u"range")) {
    SetScrollRange(platform::ReadInt(value));
  } else if (platform::EqualsIgnoreCase(name, u"value")) {
    SetScrollPos(platform::ReadInt(value));
  } else {
    CControlUI::SetAttribute(name, value);
  }
}
