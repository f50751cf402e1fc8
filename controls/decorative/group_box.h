#pragma once
// CGroupBoxUI: a vertical layout framed by a line 5 pixels inside its rectangle, with its
// text as a title that sits on the frame's top line over the box's background colour.

#include <cstdint>

#include "controls/layouts/linear_layout.h"

class CGroupBoxUI : public CVerticalLayoutUI {
 public:
  CGroupBoxUI();

  UiString GetClassText() const override { return u"GroupBoxUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintText(platform::DeviceContext& dc) override;
  void PaintBorder(platform::DeviceContext& dc) override;

  uint32_t GetTextColor() const { return text_color_; }
  uint32_t GetDisabledTextColor() const { return disabled_text_color_; }
  int32_t GetFont() const { return font_; }
  uint32_t GetTextStyle() const { return text_style_; }
  // Where the title is drawn for the present rectangle and text.
  platform::Rect TitleRect();

 private:
  uint32_t text_color_ = 0;
  uint32_t disabled_text_color_ = 0;
  int32_t font_ = -1;
  uint32_t text_style_;
};
