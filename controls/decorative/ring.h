#pragma once
// CRingUI: a label whose background image would turn about its centre. Nothing turns it in
// a render, so the image is drawn upright, stretched to the control; the other layers are the
// label's.

#include <memory>

#include "controls/text/label.h"
#include "paint/animated_image.h"

class CRingUI : public CLabelUI {
 public:
  CRingUI();
  ~CRingUI() override;

  UiString GetClassText() const override { return u"RingUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintBackgroundImage(platform::DeviceContext& dc) override;

  const UiString& GetRingImage() const { return image_descriptor_; }

 private:
  UiString image_descriptor_;
  std::shared_ptr<const AnimatedImage> image_;
};
