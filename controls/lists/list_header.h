#pragma once
// The header row of a list: CListHeaderUI lays out its items, whose rectangles become the
// list's columns; CListHeaderItemUI is one column heading with its state images, a separator
// image at one edge and a text.

#include <cstdint>

#include "controls/container.h"
#include "controls/layouts/linear_layout.h"
#include "platform/system/ui_string.h"

class CListHeaderUI : public CHorizontalLayoutUI {
 public:
  UiString GetClassText() const override { return u"ListHeaderUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // As high as the tallest item (at least a line of the default font), as wide as all items.
  platform::Size MeasureSize(platform::Size available) override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;

  bool IsScaleHeader() const { return scale_header_; }

 private:
  // The inner width, less the width of the list's vertical scroll bar.
  int64_t ScaleBase(int64_t inner_width) const;

  bool scale_header_ = false;
};

class CListHeaderItemUI : public CContainerUI {
 public:
  static constexpr int32_t kDefaultSeparatorWidth = 4;

  CListHeaderItemUI();

  UiString GetClassText() const override { return u"ListHeaderItemUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Fixed size when a height is fixed; else the width as written and a line of the default
  // font with room around it.
  platform::Size MeasureSize(platform::Size available) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;

  // Percent of the header's width when the header scales its items.
  int32_t GetScale() const { return scale_; }
  int32_t GetSeparatorWidth() const { return separator_width_; }
  uint32_t GetTextStyle() const { return text_style_; }
  uint32_t GetTextColor() const { return text_color_; }
  bool IsDragable() const { return dragable_; }
  // State bits of controls/control_state.h; a live window sets hot and pushed.
  void SetItemState(uint32_t state) { state_ = state; }
  // Where the separator image goes: at the right edge, or the left one for a negative width.
  platform::Rect SeparatorRect() const;

 private:
  bool dragable_ = true;
  uint32_t state_ = 0;
  int32_t separator_width_ = kDefaultSeparatorWidth;
  uint32_t text_color_ = 0;
  int32_t font_ = -1;
  uint32_t text_style_;
  bool show_html_ = false;
  platform::Rect text_padding_{2, 0, 2, 0};
  UiString normal_image_;
  UiString hot_image_;
  UiString pushed_image_;
  UiString focused_image_;
  UiString separator_image_;
  int32_t scale_ = 0;
};
