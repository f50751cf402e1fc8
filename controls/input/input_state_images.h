#pragma once
// The state images of input controls (edit, rich edit, hot key): a normal, hot, focused and
// disabled image, and the rule that picks one. The disabled image is tried when the control
// is disabled, else the focused one when focused, else the hot one when hot; when that image
// draws, nothing else does, otherwise the normal image is drawn.

#include <cstdint>
#include <functional>

#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

struct InputStateImages {
  UiString normal;
  UiString hot;
  UiString focused;
  UiString disabled;

  // Stores value when name is normalimage, hotimage, focusedimage or disabledimage (letter
  // case ignored unless exact); false for any other name.
  bool SetFromAttribute(UiStringView name, UiStringView value, bool exact);

  // Draws one image, reporting whether it was drawn.
  using Drawer = std::function<bool(platform::DeviceContext&, UiStringView)>;
  // state holds the bits of control_state.h.
  void Paint(platform::DeviceContext& dc, uint32_t state, const Drawer& draw) const;
};

// state with the focused and disabled bits set from the control's own flags.
uint32_t WithFocusAndEnabled(uint32_t state, bool focused, bool enabled);
