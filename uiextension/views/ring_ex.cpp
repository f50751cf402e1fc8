/*
 * Reads a round button's turning settings and, when the painter has a vector canvas, draws only
 * the background image turned about the item's centre by the stored angle.
 */
#include "uiextension/views/ring_ex.h"

#include <cmath>
#include <numbers>

#include "platform/system/number_text.h"

void* CRingExUI::AsInterface(UiStringView name) {
  if (name == u"RingEx") return this;
  return CRoundButtonUI::AsInterface(name);
}

void CRingExUI::SetAttribute(UiStringView name, UiStringView value) {
  if (name == u"angle") {
    // "angle" sets the step added per tick, not the angle drawn now; angle_ itself is set by no
    // attribute here.
    angle_step_ = platform::ReadInt(value);
  } else if (name == u"speed") {
    interval_ = platform::ReadInt(value);
  } else if (name == u"manual_control") {
    manual_control_ = value == u"true";
  } else {
    CRoundButtonUI::SetAttribute(name, value);
  }
}

void CRingExUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  platform::Canvas* canvas = Painter().Canvas();
  // Without a canvas the image is drawn unturned by the round button's own path.
  if (!canvas) {
    CRoundButtonUI::PaintBackgroundImage(dc);
    return;
  }
  // Only the background image turns, about the item's centre, clockwise on screen.
  const double cx = item_.left + item_.Width() / 2.0, cy = item_.top + item_.Height() / 2.0;
  const double radians = angle_ * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const platform::Matrix kept = canvas->TotalMatrix();
  // The last two entries keep the centre fixed: x' = c·cx − s·cy + (cx − c·cx + s·cy) = cx, and
  // likewise y' = cy.
  canvas->Concat({c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy});
  CRoundButtonUI::PaintBackgroundImage(dc);
  // Reset plus the saved matrix restores the earlier transform, so the turn does not carry into
  // the later paint steps.
  canvas->ResetMatrix();
  canvas->Concat(kept);
}
