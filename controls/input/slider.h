#pragma once
// CSliderUI: a progress bar with a thumb drawn at the value's place, from a normal, hot or
// pushed image by the thumb's state.

#include <cstdint>

#include "controls/input/progress.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

class CSliderUI : public CProgressUI {
 public:
  UiString GetClassText() const override { return u"SliderUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintForegroundImage(platform::DeviceContext& dc) override;

  // Scaled.
  platform::Size GetThumbSize() const { return ScalePair(thumb_size_); }
  // In window pixels, at the value's place along the bar and centred across it.
  platform::Rect GetThumbRect();
  uint32_t GetThumbState() const { return thumb_state_; }
  void SetThumbState(uint32_t state) { thumb_state_ = state; }
  int32_t GetChangeStep() const { return step_; }
  bool IsSendMove() const { return send_move_; }

 private:
  platform::Size thumb_size_{10, 10};
  uint32_t thumb_state_ = 0;
  int32_t step_ = 1;
  UiString thumb_image_;
  UiString thumb_hot_image_;
  UiString thumb_pushed_image_;
  bool send_move_ = false;
};
