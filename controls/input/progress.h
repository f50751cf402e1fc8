#pragma once
// CProgressUI: a label that shows a value between a minimum and a maximum as a filled part,
// painted with the foreground colour and the foreground image, growing from the left or from
// the bottom.

#include <cstdint>

#include "controls/text/label.h"
#include "platform/system/ui_string.h"

class CProgressUI : public CLabelUI {
 public:
  CProgressUI();

  UiString GetClassText() const override { return u"ProgressUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  void PaintForegroundColor(platform::DeviceContext& dc) override;
  void PaintForegroundImage(platform::DeviceContext& dc) override;

  // With the show-text flag, the text becomes the value's percentage of the range.
  virtual void UpdateValueText();

  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal);
  int32_t GetMinValue() const { return min_; }
  void SetMinValue(int32_t min);
  int32_t GetMaxValue() const { return max_; }
  void SetMaxValue(int32_t max);
  int32_t GetValue() const { return value_; }
  // Ignored when outside [minimum, maximum] as they are now.
  void SetValue(int32_t value);
  bool IsStretchForeground() const { return stretch_fore_; }
  void SetStretchForeground(bool stretch);
  bool IsShowText() const { return show_text_; }
  void SetShowText(bool show) { show_text_ = show; }

  // The part of the item rectangle the value fills.
  platform::Rect FilledRect();

 protected:
  // Out-of-order bounds and a value outside them are repaired for good.
  void NormaliseRange();
  // Value − minimum and maximum − minimum after normalising.
  int64_t ValueSpan() const { return int64_t{value_} - min_; }
  int64_t RangeSpan() const { return int64_t{max_} - min_; }

 private:
  bool show_text_ = false;
  bool horizontal_ = true;
  bool stretch_fore_ = true;
  int32_t max_ = 100;
  int32_t min_ = 0;
  int32_t value_ = 0;
};
