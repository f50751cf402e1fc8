#pragma once
// The style object an extended control owns: where per-state colours live. This base has
// no per-state values; it keeps only the background gradient colours ("bkgradientcolors").

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/system/ui_string.h"
#include "uiextension/views/gradient_lists.h"

class CControlUI;

// The colours a style can vary by state.
enum class StateColorKind { kShadow, kInnerShadow, kBorder, kBkColor2, kBkColor3 };
inline constexpr size_t kStateColorKindCount = 5;

class ExtensionStyle {
 public:
  explicit ExtensionStyle(CControlUI* owner) : owner_(owner) {}
  virtual ~ExtensionStyle() = default;
  ExtensionStyle(const ExtensionStyle&) = delete;
  ExtensionStyle& operator=(const ExtensionStyle&) = delete;

  // Names compare ignoring case; names the style does not read change nothing. True when
  // the style read the name.
  virtual bool SetAttribute(UiStringView name, UiStringView value);

  // The value for the state bits in flags; 0 when the state has none of its own, and the
  // painter then keeps the normal value (or, for colours 2 and 3, leaves the colour out).
  uint32_t StateShadowColor(uint32_t flags) const { return StateColor(StateColorKind::kShadow, flags); }
  uint32_t StateInnerShadowColor(uint32_t flags) const { return StateColor(StateColorKind::kInnerShadow, flags); }
  uint32_t StateBorderColor(uint32_t flags) const { return StateColor(StateColorKind::kBorder, flags); }
  uint32_t StateBkColor2(uint32_t flags) const { return StateColor(StateColorKind::kBkColor2, flags); }
  uint32_t StateBkColor3(uint32_t flags) const { return StateColor(StateColorKind::kBkColor3, flags); }
  // The background gradient colours for the state; empty when there are none to use.
  virtual std::span<const uint32_t> StateGradientColors(uint32_t flags) const;

  CControlUI* GetOwner() const { return owner_; }
  const ColorList& GetBkGradientColors() const { return bk_gradient_colors_; }

 protected:
  virtual uint32_t StateColor(StateColorKind kind, uint32_t flags) const;

 private:
  CControlUI* owner_;  // the control that owns this style
  ColorList bk_gradient_colors_;
};
