/*
 * Matches image attribute names to the four slots and picks the image to draw from the control's
 * state bits.
 */
#include "controls/input/input_state_images.h"

#include "controls/control_state.h"

bool InputStateImages::SetFromAttribute(UiStringView name, UiStringView value, bool exact) {
  const std::pair<UiStringView, UiString*> slots[] = {
      {u"normalimage", &normal}, {u"hotimage", &hot}, {u"focusedimage", &focused}, {u"disabledimage", &disabled}};
  for (const auto& [slot_name, image] : slots) {
    if (exact ? name == slot_name : platform::EqualsIgnoreCase(name, slot_name)) {
      *image = value;
      return true;
    }
  }
  return false;
}

void InputStateImages::Paint(platform::DeviceContext& dc, uint32_t state, const Drawer& draw) const {
  const UiString* picked = nullptr;
  if (state & StateDisabled) {
    picked = &disabled;
  } else if (state & StateFocused) {
    picked = &focused;
  } else if (state & StateHot) {
    picked = &hot;
  }
  // A chosen image that is empty or fails to draw falls back to normal, never to a lower state:
  // focused and hot with no focused image draws normal, not hot.
  if (picked && !picked->empty() && draw(dc, *picked)) return;
  if (!normal.empty()) draw(dc, normal);
}

uint32_t WithFocusAndEnabled(uint32_t state, bool focused, bool enabled) {
  // Other state bits pass through unchanged.
  state = focused ? state | StateFocused : state & ~uint32_t{StateFocused};
  return enabled ? state & ~uint32_t{StateDisabled} : state | StateDisabled;
}
