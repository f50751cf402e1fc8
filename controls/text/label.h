#pragma once
// Controls that show a text: CLabelUI shows one text in a font, a colour and a text style,
// plain or marked up, and can size itself to it; CTextUI is a label for longer, wrapping
// text whose marked-up links it remembers.

#include <array>
#include <cstdint>

#include "controls/control.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

class CLabelUI : public CControlUI {
 public:
  CLabelUI();

  UiString GetClassText() const override { return u"LabelUI"; }
  void* AsInterface(UiStringView name) override;
  void SetText(UiStringView text) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  platform::Size MeasureSize(platform::Size available) override;
  void PaintText(platform::DeviceContext& dc) override;

  virtual bool IsAutoWidth() const { return auto_width_; }
  virtual void SetAutoWidth(bool auto_width) { auto_width_ = auto_width; }
  virtual bool IsAutoHeight() const { return auto_height_; }
  virtual void SetAutoHeight(bool auto_height) { auto_height_ = auto_height; }

  // Style bits of platform/text/text_style.h.
  uint32_t GetTextStyle() const { return text_style_; }
  void SetTextStyle(uint32_t style);
  // 0: the window's default colour, stored at the first paint.
  uint32_t GetTextColor() const { return text_color_; }
  void SetTextColor(uint32_t color);
  uint32_t GetDisabledTextColor() const { return disabled_text_color_; }
  void SetDisabledTextColor(uint32_t color);
  // −1: the window's base font.
  int32_t GetFont() const { return font_; }
  void SetFont(int32_t font);
  // Scaled; stored as written.
  platform::Rect GetTextPadding() const { return ScaleRect(text_padding_); }
  void SetTextPadding(const platform::Rect& padding);
  bool IsShowHtml() const { return show_html_; }
  void SetShowHtml(bool show_html);

 protected:
  CLabelUI(uint32_t text_style, const platform::Rect& text_padding);

  const platform::Rect& UnscaledTextPadding() const { return text_padding_; }
  // The label's measurement made with another font than its own.
  platform::Size MeasureSizeInFont(platform::Size available, int32_t font);
  // Unset colours take the window's defaults for good; then the colour of the enabled state.
  uint32_t ColorForPaint();
  // The rectangle the text needs when laid out in rect with style.
  virtual platform::Rect MeasureText(const platform::Rect& rect, uint32_t style, uint32_t color, int32_t font);

 private:
  void ApplyAlignWords(UiStringView value, bool vertical);

  uint32_t text_color_ = 0;
  uint32_t disabled_text_color_ = 0;
  int32_t font_ = -1;
  platform::Rect text_padding_;
  bool show_html_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  platform::Size last_available_;
  int32_t measured_font_ = -1;
  platform::Size measured_;
  bool measure_needed_ = false;
  uint32_t text_style_;
};

class CTextUI : public CLabelUI {
 public:
  static constexpr int32_t kMaxLinks = 8;

  CTextUI();

  UiString GetClassText() const override { return u"TextUI"; }
  void* AsInterface(UiStringView name) override;
  platform::Size MeasureSize(platform::Size available) override;
  void PaintText(platform::DeviceContext& dc) override;

  int32_t GetLinkCount() const { return link_count_; }
  // The link text of rectangle index (empty outside the links).
  UiString GetLinkContent(int32_t index) const;
  // Index of the link rectangle containing point, −1 when none: where the hand cursor shows.
  int32_t LinkAt(platform::Point point) const;

 private:
  int32_t link_count_ = 0;
  std::array<platform::Rect, kMaxLinks> link_rects_{};
  std::array<UiString, kMaxLinks> link_texts_;
};
