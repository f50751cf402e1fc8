/*
 * Parses the per-state colour attributes of extended buttons into a kind-by-state table and into
 * per-state gradient lists. SetAttribute matches names case-insensitively against two fixed tables
 * and hands any other name to the base style. Every lookup first reduces the control's state flags
 * to one chosen state through ChosenState, so a control that is both hot and pushed reads only its
 * pushed values.
 */
#include "uiextension/views/button_extension_style.h"

#include "controls/control_state.h"
#include "paint/color_value.h"

namespace {

using ButtonState = ButtonExtensionStyle::ButtonState;

struct StateColorAttribute {
  UiStringView name;
  StateColorKind kind;
  ButtonState state;
};

// Each row binds one attribute name to one cell of colors_. Index casts the enumerators directly
// to array indices, so each kind and state enumerator must stay below kStateColorKindCount and
// kStateCount.
constexpr StateColorAttribute kColorAttributes[] = {
    {u"shadowhotbkcolor", StateColorKind::kShadow, ButtonState::kHot},
    {u"shadowpushedbkcolor", StateColorKind::kShadow, ButtonState::kPushed},
    {u"shadowdisabledbkcolor", StateColorKind::kShadow, ButtonState::kDisabled},
    {u"innershadowhotcolor", StateColorKind::kInnerShadow, ButtonState::kHot},
    {u"innershadowpushedcolor", StateColorKind::kInnerShadow, ButtonState::kPushed},
    {u"innershadowdisabledcolor", StateColorKind::kInnerShadow, ButtonState::kDisabled},
    {u"hotbordercolor", StateColorKind::kBorder, ButtonState::kHot},
    {u"pushedbordercolor", StateColorKind::kBorder, ButtonState::kPushed},
    {u"disabledbordercolor", StateColorKind::kBorder, ButtonState::kDisabled},
    {u"hotbkcolor2", StateColorKind::kBkColor2, ButtonState::kHot},
    {u"pushedbkcolor2", StateColorKind::kBkColor2, ButtonState::kPushed},
    {u"disabledbkcolor2", StateColorKind::kBkColor2, ButtonState::kDisabled},
    {u"hotbkcolor3", StateColorKind::kBkColor3, ButtonState::kHot},
    {u"pushedbkcolor3", StateColorKind::kBkColor3, ButtonState::kPushed},
    {u"disabledbkcolor3", StateColorKind::kBkColor3, ButtonState::kDisabled},
};

struct StateListAttribute {
  UiStringView name;
  ButtonState state;
};

constexpr StateListAttribute kGradientAttributes[] = {
    {u"hotbkgradientcolors", ButtonState::kHot},
    {u"pushedbkgradientcolors", ButtonState::kPushed},
    {u"disabledbkgradientcolors", ButtonState::kDisabled},
};

size_t Index(auto value) { return static_cast<size_t>(value); }

}  // namespace

// Disabled is checked first, then pushed, then hot. Flags with both StatePushed and StateHot set
// yield kPushed, and flags with none of the three bits yield nullopt.
std::optional<ButtonState> ButtonExtensionStyle::ChosenState(uint32_t flags) {
  if (flags & StateDisabled) return ButtonState::kDisabled;
  if (flags & StatePushed) return ButtonState::kPushed;
  if (flags & StateHot) return ButtonState::kHot;
  return std::nullopt;
}

bool ButtonExtensionStyle::SetAttribute(UiStringView name, UiStringView value) {
  for (const auto& a : kColorAttributes) {
    if (platform::EqualsIgnoreCase(name, a.name)) {
      // A repeated attribute overwrites the earlier value in the same cell.
      colors_[Index(a.kind)][Index(a.state)] = ParseColorValue(value);
      return true;
    }
  }
  for (const auto& a : kGradientAttributes) {
    if (platform::EqualsIgnoreCase(name, a.name)) {
      // The parsed list replaces that state's whole earlier list.
      gradient_colors_[Index(a.state)] = ParseColorList(value);
      return true;
    }
  }
  return ExtensionStyle::SetAttribute(name, value);
}

uint32_t ButtonExtensionStyle::StateColor(StateColorKind kind, uint32_t flags) const {
  const auto state = ChosenState(flags);
  // 0 means no state colour, both for an unset cell and for flags that choose no state.
  return state ? colors_[Index(kind)][Index(*state)] : 0;
}

std::span<const uint32_t> ButtonExtensionStyle::ChosenStateGradientColors(uint32_t flags) const {
  const auto state = ChosenState(flags);
  if (state) return gradient_colors_[Index(*state)];
  return {};
}

std::span<const uint32_t> ButtonExtensionStyle::StateGradientColors(uint32_t flags) const {
  const auto chosen = ChosenStateGradientColors(flags);
  if (!chosen.empty()) return chosen;
  return ExtensionStyle::StateGradientColors(flags);
}
