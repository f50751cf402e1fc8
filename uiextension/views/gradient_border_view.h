#pragma once
// CGradientBorderViewUI: a round button outlined by a sweep (or linear) gradient of its own
// colours, in place of the round button's border and inner shadow.

#include "uiextension/views/gradient_lists.h"
#include "uiextension/views/round_button.h"

class CGradientBorderViewUI : public CRoundButtonUI {
 public:
  // "gradientColors" and "sweepGradient" (names and value compared exactly) are stored and
  // then passed on.
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintBorder(platform::DeviceContext& dc) override;

  const ColorList& GetBorderColors() const { return border_colors_; }
  bool IsSweep() const { return sweep_; }

 private:
  ColorList border_colors_;
  bool sweep_ = true;
};
