/*
 * Paints a fade button's state images. A set disabled, pushed or focused image is drawn first, and
 * hover alone picks nothing. Otherwise, while a fade runs, both fade images are drawn with
 * complementary fade weights. After a fade ends, its target image replaces the normal one.
 * ShowFade and EndFade only store the fade and repaint.
 */
#include "controls/buttons/fade_button.h"

#include <cstdio>

#include "controls/control_state.h"

namespace {

// Builds the text passed to DrawImage; for example, 100 gives fade='100'.
UiString FadeModifier(int value) {
  char text[24];
  std::snprintf(text, sizeof text, "fade='%d'", value);
  return platform::AsciiToUi(text);
}

}  // namespace

void* CFadeButtonUI::AsInterface(UiStringView name) {
  if (name == u"FadeButton") return this;
  return CButtonUI::AsInterface(name);
}

void CFadeButtonUI::ShowFade(UiStringView from, UiStringView to, uint8_t step) {
  fading_ = true;
  fade_from_ = from;
  fade_to_ = to;
  fade_step_ = step;
  Invalidate();
}

void CFadeButtonUI::EndFade() {
  // Only an active fade updates last_shown_; otherwise this just repaints.
  if (fading_) last_shown_ = fade_to_;
  fading_ = false;
  Invalidate();
}

void CFadeButtonUI::PaintStateImages(platform::DeviceContext& dc) {
  RecomputeFocusAndDisabledBits();
  const UiString* picked = nullptr;
  if (state_ & StateDisabled) {
    picked = &GetDisabledImage();
  } else if (state_ & StatePushed) {
    picked = &GetPushedImage();
  } else if (state_ & StateFocused) {
    picked = &GetFocusedImage();
  }
  if (picked && !picked->empty() && DrawImage(dc, *picked)) return;
  // Without a normal image, neither a fade nor the last shown image is drawn.
  if (GetNormalImage().empty()) return;
  if (fading_) {
    // Step 64 draws from at 191 and to at 64, so the two weights sum to 255 at every step.
    DrawImage(dc, fade_from_, FadeModifier(255 - fade_step_));
    DrawImage(dc, fade_to_, FadeModifier(fade_step_));
  } else {
    DrawImage(dc, last_shown_.empty() ? GetNormalImage() : last_shown_);
  }
}
