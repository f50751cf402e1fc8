#pragma once
// A state forced on every control below the root, for pictures of hovered, pushed, disabled
// or selected layouts.

#include <cstdint>
#include <string_view>

class CControlUI;

// "normal" 0, "hover" 8, "push" 16, "disable" 4, "select" 2; compared with case; else 0.
uint32_t ButtonStateValue(std::string_view name);

// Forces state on every control below root, depth first, parents before children: state 2
// selects every option (the last one visited in each group ends selected); any other value
// but 0 replaces the state bits of every button, options and check boxes included.
void ForceButtonState(CControlUI& root, uint32_t state);
