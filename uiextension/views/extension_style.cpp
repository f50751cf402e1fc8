#include "uiextension/views/extension_style.h"

void ExtensionStyle::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"bkgradientcolors")) bk_gradient_colors_ = ParseColorList(value);
}

std::span<const uint32_t> ExtensionStyle::StateGradientColors(uint32_t) const { return bk_gradient_colors_; }

uint32_t ExtensionStyle::StateColor(StateColorKind, uint32_t) const { return 0; }
