#pragma once
// The state image rule of controls that can be pushed (buttons, combos): the disabled image
// when disabled, else the pushed one when pushed, else the hot one when hot, else the focused
// one when focused. When that image is empty or does not draw, the normal image is drawn.

#include <cstdint>
#include <functional>

#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

struct PushableStateImages {
  UiStringView normal;
  UiStringView hot;
  UiStringView pushed;
  UiStringView focused;
  UiStringView disabled;

  // Draws one image, reporting whether it was drawn.
  using Drawer = std::function<bool(platform::DeviceContext&, UiStringView)>;
  // state holds the bits of control_state.h.
  void Paint(platform::DeviceContext& dc, uint32_t state, const Drawer& draw) const;
};
