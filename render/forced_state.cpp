/*
 * Turns a state name into its state bits and forces that state on every control below a root. The
 * walk uses an explicit stack of pending controls instead of recursion. Selection is set through
 * options so their groups react; every other state is written through the buttons' state setter.
 */
#include "render/forced_state.h"

#include <vector>

#include "controls/buttons/button.h"
#include "controls/buttons/option.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/control_state.h"

namespace {

struct ButtonStateName {
  std::string_view name;
  uint32_t value;
};

constexpr ButtonStateName kButtonStates[] = {
    {"normal", 0}, {"hover", 8}, {"push", 16}, {"disable", 4}, {"select", 2},
};

}  // namespace

// A linear scan with exact, case-sensitive comparison, so "Hover" or "" gives 0, the value callers
// treat as forcing nothing.
uint32_t ButtonStateValue(std::string_view name) {
  for (const auto& state : kButtonStates) {
    if (state.name == name) return state.value;
  }
  return 0;
}

void ForceButtonState(CControlUI& root, uint32_t state) {
  // Children of one container are pushed last first, so that they come off in order; a
  // stack rather than recursion, however deep the tree.
  std::vector<CControlUI*> pending;
  auto push_children = [&pending](CControlUI& parent) {
    const auto* list = static_cast<IContainerUI*>(parent.AsInterface(u"IContainer"));
    if (!list) return;
    // Pushing from the last index means index 0 is popped first: children A, B, C go on as C, B, A
    // and come off as A, B, C.
    for (int i = list->GetCount() - 1; i >= 0; --i) pending.push_back(list->GetItemAt(i));
  };
  push_children(root);
  while (!pending.empty()) {
    CControlUI* control = pending.back();
    pending.pop_back();
    if (state == StateSelected) {
      if (auto* option = static_cast<COptionUI*>(control->AsInterface(u"Option"))) option->SetSelected(true, true);
    } else if (auto* button = static_cast<CButtonUI*>(control->AsInterface(u"Button"))) {
      button->SetButtonState(state);
    }
    // Children are pushed only after their parent is handled, so every parent gets the state
    // before any of its descendants.
    if (control->AsInterface(u"Container")) push_children(*control);
  }
}
