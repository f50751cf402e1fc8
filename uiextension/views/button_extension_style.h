#pragma once
// Per-state colours of extended controls whose base keeps button state flags: a hot, a
// pushed and a disabled value for each colour kind and for the background gradient.

#include <array>
#include <optional>

#include "uiextension/views/extension_style.h"

class ButtonExtensionStyle : public ExtensionStyle {
 public:
  using ExtensionStyle::ExtensionStyle;

  bool SetAttribute(UiStringView name, UiStringView value) override;
  // The chosen state's list, else the background gradient colours, else none.
  std::span<const uint32_t> StateGradientColors(uint32_t flags) const override;
  // The chosen state's own list only; empty without a chosen state or a list of its own.
  std::span<const uint32_t> ChosenStateGradientColors(uint32_t flags) const;

  enum class ButtonState { kHot, kPushed, kDisabled };
  // The one state whose values count: disabled before pushed before hot; none without any.
  static std::optional<ButtonState> ChosenState(uint32_t flags);

 protected:
  // The chosen state's own value only: a disabled and hot control without a disabled value
  // gets 0, never the hot value.
  uint32_t StateColor(StateColorKind kind, uint32_t flags) const override;

 private:
  static constexpr size_t kStateCount = 3;
  std::array<std::array<uint32_t, kStateCount>, kStateColorKindCount> colors_{};  // [kind][state]
  std::array<ColorList, kStateCount> gradient_colors_;                           // [state]
};
