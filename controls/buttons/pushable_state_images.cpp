/*
 * Picks one image by the first set state bit, in the order disabled, pushed, hot, focused. It
 * falls back to normal when the pick is empty or fails to draw.
 */
#include "controls/buttons/pushable_state_images.h"

#include "controls/control_state.h"

void PushableStateImages::Paint(platform::DeviceContext& dc, uint32_t state, const Drawer& draw) const {
  const UiStringView* picked = nullptr;
  if (state & StateDisabled) {
    picked = &disabled;
  } else if (state & StatePushed) {
    picked = &pushed;
  } else if (state & StateHot) {
    picked = &hot;
  } else if (state & StateFocused) {
    picked = &focused;
  }
  if (picked && !picked->empty() && draw(dc, *picked)) return;
  if (!normal.empty()) draw(dc, normal);
}
