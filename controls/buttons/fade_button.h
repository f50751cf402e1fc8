#pragma once
// CFadeButtonUI: a button that cross-fades between its images when the mouse comes and goes.
// Hovering alone starts no fade, so a still picture shows the normal image unless the button
// is disabled, pushed or focused.

#include <cstdint>

#include "controls/buttons/button.h"

class CFadeButtonUI : public CButtonUI {
 public:
  UiString GetClassText() const override { return u"FadeButtonUI"; }
  void* AsInterface(UiStringView name) override;
  void PaintStateImages(platform::DeviceContext& dc) override;

  // A fade from one image to another at step 0 (all `from`) to 255 (all `to`); the program's
  // call, since only mouse tracking starts one. Ending it leaves `to` shown.
  void ShowFade(UiStringView from, UiStringView to, uint8_t step);
  void EndFade();
  bool IsFading() const { return fading_; }

 private:
  bool fading_ = false;
  uint8_t fade_step_ = 0;
  UiString fade_from_;
  UiString fade_to_;
  // Empty: the normal image.
  UiString last_shown_;
};
