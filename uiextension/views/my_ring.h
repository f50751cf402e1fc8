#pragma once
// CMYRingUI: a label whose background image is drawn whole, stretched into the item and
// turned about its centre by an angle that a timer advances. A render dispatches no timer,
// so the picture shows the image at angle 0.

#include <memory>

#include "controls/text/label.h"
#include "platform/graphics/bitmap.h"

class CMYRingUI : public CLabelUI {
 public:
  UiString GetClassText() const override { return u"MYRing"; }
  void* AsInterface(UiStringView name) override;
  // An unchanged descriptor changes nothing; another drops the picture made from the old one.
  void SetBkImage(UiStringView image) override;
  // "bkimage" and "angle" are also passed on to the label; "speed" is not (names exact).
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintBackgroundImage(platform::DeviceContext& dc) override;

  float GetAngle() const { return angle_; }
  int32_t GetAngleStep() const { return angle_step_; }
  int32_t GetInterval() const { return interval_; }
  bool HasPicture() const { return picture_ != nullptr; }

 private:
  void MakePicture();

  float angle_ = 0;
  int32_t angle_step_ = 18;
  int32_t interval_ = 50;
  std::unique_ptr<platform::Bitmap> picture_;
};
