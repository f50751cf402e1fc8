/*
 * Base style behaviour: only "bkgradientcolors" is read, and every state shares that one list,
 * with no per-state colours.
 */
#include "uiextension/views/extension_style.h"

bool ExtensionStyle::SetAttribute(UiStringView name, UiStringView value) {
  if (!platform::EqualsIgnoreCase(name, u"bkgradientcolors")) return false;
  bk_gradient_colors_ = ParseColorList(value);
  return true;
}

std::span<const uint32_t> ExtensionStyle::StateGradientColors(uint32_t) const { return bk_gradient_colors_; }

uint32_t ExtensionStyle::StateColor(StateColorKind, uint32_t) const { return 0; }
