#pragma once
#include <cstdint>

// State bits of controls that paint by state; the button_state switch writes these values.
enum ControlState : uint32_t {
  StateFocused = 0x01,
  StateSelected = 0x02,
  StateDisabled = 0x04,
  StateHot = 0x08,
  StatePushed = 0x10,
  StateReadOnly = 0x20,
  StateCaptured = 0x40,
};

// Float alignment bits (the text-format values).
enum FloatAlign : uint32_t {
  FloatAlignCenter = 0x1,
  FloatAlignRight = 0x2,
  FloatAlignVCenter = 0x4,
  FloatAlignBottom = 0x8,
};
