#pragma once
// The bar a container creates for scrolling: a thickness, a range and a position, laid out
// as two end buttons, a thumb sized to the visible share and a rail on the thumb. Each part
// paints from its state's image, or without images as an outline.

#include <array>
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
  int32_t GetLineSize() const { return line_size_; }

  // Only stores the flag: the owner decides when a bar shows.
  void SetVisible(bool visible) override { visible_flag_ = visible; }
  bool IsVisible() const override { return visible_flag_ && CControlUI::IsVisible(); }
  // Disabling also forgets the parts' hot and pushed states.
  void SetEnabled(bool enabled) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Places the buttons and the thumb inside the rectangle.
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;

  // In window pixels; an empty button is not shown, an all-zero thumb has no room.
  const platform::Rect& GetButton1Rect() const { return button1_.rect; }
  const platform::Rect& GetButton2Rect() const { return button2_.rect; }
  const platform::Rect& GetThumbRect() const { return thumb_.rect; }
  // State bits of controls/control_state.h, which pick the parts' images.
  void SetThumbState(uint32_t state) { thumb_.state = state; }
  void SetButtonStates(uint32_t button1, uint32_t button2) {
    button1_.state = button1;
    button2_.state = button2;
  }

 private:
  // Images of one part by state.
  struct StateImages {
    UiString normal, hot, pushed, disabled;
  };
  struct Part {
    platform::Rect rect;
    uint32_t state = 0;
    StateImages images;
  };

  void LayOutParts();
  // The state's image, else the normal one; false when neither could be drawn.
  bool PaintPart(platform::DeviceContext& dc, uint32_t& state, const StateImages& images, const platform::Rect* rect);
  void PaintButton(platform::DeviceContext& dc, Part& button, bool shown);
  void PaintThumb(platform::DeviceContext& dc);
  void PaintRail(platform::DeviceContext& dc);
  // A rectangle of the bar as a dest modifier: relative to the bar, unscaled.
  UiString ModifierFor(const platform::Rect& rect) const;

  bool horizontal_ = false;
  int64_t range_ = 0;
  int64_t position_ = 0;
  int32_t line_size_ = 8;
  CContainerUI* owner_ = nullptr;
  bool visible_flag_ = true;
  StateImages background_;
  bool show_button1_ = true;
  Part button1_;
  bool show_button2_ = true;
  Part button2_;
  Part thumb_;
  StateImages rail_;
};
