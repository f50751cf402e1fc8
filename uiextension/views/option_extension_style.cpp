/*
 * Stores the selected-state colours of an extended option or check box and answers colour queries
 * with them while the owner's selected query says yes; otherwise the button style answers.
 * SetAttribute fills one array slot per colour kind from five names, and a separate gradient list
 * from a sixth. Every other name goes to the button style.
 */
#include "uiextension/views/option_extension_style.h"

#include "paint/color_value.h"

namespace {

struct SelectedColorAttribute {
  UiStringView name;
  StateColorKind kind;
};

// Each name maps to its kind's slot in selected_colors_. Names match without regard to case, and
// setting a name again overwrites its slot.
constexpr SelectedColorAttribute kSelectedAttributes[] = {
    {u"shadowselectedbkcolor", StateColorKind::kShadow},
    {u"innershadowselectedcolor", StateColorKind::kInnerShadow},
    {u"selectedbordercolor", StateColorKind::kBorder},
    {u"selectedbkcolor2", StateColorKind::kBkColor2},
    {u"selectedbkcolor3", StateColorKind::kBkColor3},
};

}  // namespace

bool OptionExtensionStyle::SetAttribute(UiStringView name, UiStringView value) {
  for (const auto& a : kSelectedAttributes) {
    if (platform::EqualsIgnoreCase(name, a.name)) {
      selected_colors_[static_cast<size_t>(a.kind)] = ParseColorValue(value);
      return true;
    }
  }
  if (platform::EqualsIgnoreCase(name, u"selectedbkgradientcolors")) {
    selected_gradient_colors_ = ParseColorList(value);
    return true;
  }
  return ButtonExtensionStyle::SetAttribute(name, value);
}

bool OptionExtensionStyle::IsOwnerSelected() const {
  // False when there is no owner or no query function, so such a style always falls back to the
  // button's colours.
  return GetOwner() && is_selected_ && is_selected_(*GetOwner());
}

uint32_t OptionExtensionStyle::StateColor(StateColorKind kind, uint32_t flags) const {
  if (IsOwnerSelected()) return selected_colors_[static_cast<size_t>(kind)];
  return ButtonExtensionStyle::StateColor(kind, flags);
}

std::span<const uint32_t> OptionExtensionStyle::StateGradientColors(uint32_t flags) const {
  // An empty selected list defers to the button even while selected, unlike StateColor, which
  // returns the selected slot even when it is 0.
  if (IsOwnerSelected() && !selected_gradient_colors_.empty()) return selected_gradient_colors_;
  return ButtonExtensionStyle::StateGradientColors(flags);
}
