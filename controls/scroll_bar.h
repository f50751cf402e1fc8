#pragma once
// The bar a container creates for scrolling: a thickness, a range and a position.

#include <cstdint>

#include "controls/control.h"

class CContainerUI;

class CScrollBarUI : public CControlUI {
 public:
  static constexpr int32_t kDefaultThickness = 16;

  CScrollBarUI();

  UiString GetClassText() const override { return u"ScrollBarUI"; }
  void* AsInterface(UiStringView name) override;

  bool IsHorizontal() const { return horizontal_; }
  // A horizontal bar is kDefaultThickness high, a vertical one as wide.
  void SetHorizontal(bool horizontal);
  void SetOwner(CContainerUI* owner) { owner_ = owner; }
  CContainerUI* GetOwner() const { return owner_; }

  int32_t GetScrollRange() const { return static_cast<int32_t>(range_); }
  // Negative ranges are 0; the position is lowered to the range.
  void SetScrollRange(int64_t range);
  int32_t GetScrollPos() const { return static_cast<int32_t>(position_); }
  // Clamped to [0, range].
  void SetScrollPos(int64_t position);

  // Only stores the flag: the owner decides when a bar shows.
  void SetVisible(bool visible) override { visible_flag_ = visible; }
  bool IsVisible() const override { return visible_flag_ && CControlUI::IsVisible(); }
  void SetAttribute(UiStringView name, UiStringView value) override;

 private:
  bool horizontal_ = false;
  int64_t range_ = 0;
  int64_t position_ = 0;
  CContainerUI* owner_ = nullptr;
  bool visible_flag_ = true;
};
