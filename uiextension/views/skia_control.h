#pragma once
// SkiaControl<T, Flag>: a toolkit control class T with the extension's attributes and its
// own style object. Flag true means T keeps button state flags, whose hot, pushed and
// disabled bits then pick per-state colours; options and check boxes also have a selected
// state. The extension reads its attributes first and hands the rest to the style and to T,
// so an extended control accepts every attribute of T as well.

#include <concepts>
#include <cstdint>
#include <memory>

#include "uiextension/views/button_extension_style.h"
#include "uiextension/views/extension_attributes.h"
#include "uiextension/views/extension_style.h"
#include "uiextension/views/option_extension_style.h"

// Base classes with a selected state (options and check boxes) specialise this to true so
// that their extension owns an OptionExtensionStyle.
template <typename T>
inline constexpr bool kUsesOptionExtensionStyle = false;

// A base class that exposes its state bit set.
template <typename T>
concept KeepsButtonState = requires(const T& control) {
  { control.GetButtonState() } -> std::convertible_to<uint32_t>;
};

template <typename T, bool Flag>
class SkiaControl : public T {
 public:
  SkiaControl() : style_(MakeStyle(this)) {}

  void SetAttribute(UiStringView name, UiStringView value) override {
    if (extension_.SetAttribute(name, value) == AttributeFlow::kStop) return;
    style_->SetAttribute(name, value);
    T::SetAttribute(name, value);
  }

  void SetVisible(bool visible) override {
    T::SetVisible(visible);
    RepaintLayerWhenShown();
  }

  void SetParentVisible(bool visible) override {
    T::SetParentVisible(visible);
    RepaintLayerWhenShown();
  }

  // The state bits that pick per-state values: T's own when Flag is set, else 0 (normal).
  uint32_t StateFlags() const {
    if constexpr (Flag && KeepsButtonState<T>) {
      return T::GetButtonState();
    } else {
      return 0;
    }
  }

  ExtensionAttributes& Extension() { return extension_; }
  const ExtensionAttributes& Extension() const { return extension_; }
  const ExtensionStyle& GetStyle() const { return *style_; }

 private:
  static std::unique_ptr<ExtensionStyle> MakeStyle(SkiaControl* owner) {
    if constexpr (kUsesOptionExtensionStyle<T>) {
      return std::make_unique<OptionExtensionStyle>(
          owner, [](const CControlUI& c) { return static_cast<const SkiaControl&>(c).IsSelected(); });
    } else if constexpr (Flag) {
      return std::make_unique<ButtonExtensionStyle>(owner);
    } else {
      return std::make_unique<ExtensionStyle>(owner);
    }
  }

  // A layer that becomes visible must be painted afresh; its stored pixels may be stale.
  void RepaintLayerWhenShown() {
    if (extension_.layer && this->IsVisible()) extension_.repaint_layer = true;
  }

  std::unique_ptr<ExtensionStyle> style_;
  ExtensionAttributes extension_;
};
