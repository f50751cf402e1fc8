#pragma once
// CHotKeyUI: a label that shows a key combination with the state images of an input box.
// Its input window exists only during interaction.

#include <cstdint>

#include "controls/input/input_state_images.h"
#include "controls/text/label.h"

class CHotKeyUI : public CLabelUI {
 public:
  UiString GetClassText() const override { return u"HotKeyUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;

  const InputStateImages& GetStateImages() const { return images_; }
  // Background of the native input window, kept for it.
  uint32_t GetNativeBkColor() const { return native_bk_color_; }

 private:
  uint32_t state_ = 0;
  InputStateImages images_;
  uint32_t native_bk_color_ = 0;
};
