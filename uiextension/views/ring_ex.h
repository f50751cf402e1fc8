#pragma once
// CRingExUI: a round button whose background image turns about its centre on a timer. A
// render dispatches no timer, so the picture shows the image at angle 0.

#include "uiextension/views/round_button.h"

class CRingExUI : public CRoundButtonUI {
 public:
  UiString GetClassText() const override { return u"RingEx"; }
  void* AsInterface(UiStringView name) override;
  // "angle", "speed" and "manual_control" (names and value compared exactly) stay here.
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintBackgroundImage(platform::DeviceContext& dc) override;

  float GetAngle() const { return angle_; }
  int32_t GetAngleStep() const { return angle_step_; }
  int32_t GetInterval() const { return interval_; }
  bool IsManualControl() const { return manual_control_; }

 private:
  float angle_ = 0;
  int32_t angle_step_ = 18;
  int32_t interval_ = 50;
  bool manual_control_ = false;
};
