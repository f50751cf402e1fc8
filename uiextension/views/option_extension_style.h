#pragma once
// Per-state colours of extended options and check boxes: the button's values plus a
// selected value of each kind, which wins whenever the option is selected.

#include "uiextension/views/button_extension_style.h"

class OptionExtensionStyle : public ButtonExtensionStyle {
 public:
  // Whether the owning option is selected; the option's own flag, not the state bits.
  using SelectedQuery = bool (*)(const CControlUI& owner);

  OptionExtensionStyle(CControlUI* owner, SelectedQuery is_selected)
      : ButtonExtensionStyle(owner), is_selected_(is_selected) {}

  bool SetAttribute(UiStringView name, UiStringView value) override;
  // While selected: the selected list when there is one, else the button's answer.
  std::span<const uint32_t> StateGradientColors(uint32_t flags) const override;

 protected:
  // While selected: the selected value alone (0 when unset), the other states unconsulted.
  uint32_t StateColor(StateColorKind kind, uint32_t flags) const override;

 private:
  bool IsOwnerSelected() const;

  SelectedQuery is_selected_;
  std::array<uint32_t, kStateColorKindCount> selected_colors_{};
  ColorList selected_gradient_colors_;
};
