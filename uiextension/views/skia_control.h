#pragma once
// SkiaControl<T, Flag>: a toolkit control class T with the extension's attributes and its
// own style object. Flag true means T keeps button state flags, whose hot, pushed and
// disabled bits then pick per-state colours; options and check boxes also have a selected
// state. The extension reads its attributes first and hands the rest to the style and to T,
// so an extended control accepts every attribute of T as well.

#include <concepts>
#include <cstdint>
#include <memory>

#include "controls/buttons/option.h"
#include "controls/input/combo.h"
#include "controls/text/rich_edit.h"
#include "paint/paint_manager.h"
#include "uiextension/views/button_extension_style.h"
#include "uiextension/views/canvas_registry.h"
#include "uiextension/views/dib_sk_bitmap.h"
#include "uiextension/views/extended_painting.h"
#include "uiextension/views/extension_attributes.h"
#include "uiextension/views/extension_style.h"
#include "uiextension/views/gdiplus_text.h"
#include "uiextension/views/option_extension_style.h"

// Base classes with a selected state (options and check boxes) specialise this to true so
// that their extension owns an OptionExtensionStyle.
template <typename T>
inline constexpr bool kUsesOptionExtensionStyle = false;
template <>
inline constexpr bool kUsesOptionExtensionStyle<COptionUI> = true;
template <>
inline constexpr bool kUsesOptionExtensionStyle<CCheckBoxUI> = true;

// A base class that exposes its state bit set.
template <typename T>
concept KeepsButtonState = requires(const T& control) {
  { control.GetButtonState() } -> std::convertible_to<uint32_t>;
};

// The background colour an extended base shows in its present state; options specialise it.
template <typename T>
uint32_t ExtendedBackgroundColor(const T& control) {
  return control.GetBkColor();
}
template <>
inline uint32_t ExtendedBackgroundColor<COptionUI>(const COptionUI& option) {
  return option.StateDependentBkColor();
}
template <>
inline uint32_t ExtendedBackgroundColor<CCheckBoxUI>(const CCheckBoxUI& check_box) {
  return check_box.StateDependentBkColor();
}

// Names an extended class reads from its custom attributes where SetAttribute keeps them, so
// that keeping one there is no fault to warn of: the extended combo's drop-down places itself
// by "dropboxoffset".
template <typename T>
struct CustomAttributesRead {
  static bool Contains(UiStringView) { return false; }
};
template <>
struct CustomAttributesRead<CComboUI> {
  static bool Contains(UiStringView name) { return platform::EqualsIgnoreCase(name, u"dropboxoffset"); }
};

template <typename T, bool Flag>
class SkiaControl : public T {
 public:
  // The registry exists before any extended control can paint.
  SkiaControl() : style_(MakeStyle(this)) { CanvasRegistry::GetInstance(); }

  ~SkiaControl() override {
    CanvasRegistry& registry = CanvasRegistry::GetInstance();
    registry.RemoveBackdropBlur(this);
    if (extension_.layer) registry.RemoveLayerControl(this);
  }

  void SetAttribute(UiStringView name, UiStringView value) override {
    const AttributeFlow flow = extension_.SetAttribute(name, value);
    if (flow == AttributeFlow::kStop) return;
    UpdateRegistries(name);
    const bool style_took = style_->SetAttribute(name, value);
    const typename T::TakenAbove taken(flow == AttributeFlow::kPassOn || style_took ||
                                       CustomAttributesRead<T>::Contains(name));
    T::SetAttribute(name, value);
  }

  platform::Rect GetPaintExtent() const override {
    return ExtendedPaintExtent(this->GetItemRect(), extension_, this->GetManager());
  }

  bool Paint(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override {
    const platform::WarningSink::Place place(this->Source());
    return Painter().Paint(dc, dirty, stop, [this, stop](platform::DeviceContext& target, const platform::Rect& p) {
      return T::PaintContent(target, p, stop);
    });
  }

  void PaintBackgroundColor(platform::DeviceContext& dc) override {
    if (!Painter().PaintBackgroundColor()) T::PaintBackgroundColor(dc);
  }

  void PaintBackgroundImage(platform::DeviceContext& dc) override {
    if (this->GetBkImage().empty()) return;
    if (!Painter().PaintImageStep(dc, this->GetBkImage())) T::PaintBackgroundImage(dc);
  }

  // Options, combos and rich edits choose their state image by their own rules and draw it
  // on the canvas; a draw the canvas cannot make counts as failed, as in the base class.
  void PaintStateImages(platform::DeviceContext& dc) override {
    if constexpr (std::derived_from<T, COptionUI> || std::derived_from<T, CComboUI> ||
                  std::derived_from<T, CRichEditUI>) {
      T::PaintStateImagesWith(dc, [this](platform::DeviceContext& target, UiStringView image) {
        return Painter().PaintImageStep(target, image);
      });
    } else {
      T::PaintStateImages(dc);
    }
  }

  void PaintForegroundColor(platform::DeviceContext& dc) override {
    if (!Painter().PaintForegroundColor()) T::PaintForegroundColor(dc);
  }

  void PaintForegroundImage(platform::DeviceContext& dc) override {
    if (!this->GetForeImage().empty()) Painter().PaintImageStep(dc, this->GetForeImage());
  }

  // GDI text on request, also in layered windows, which otherwise draw text the other way;
  // else vector text with an outline for labels and options that ask for it.
  void PaintText(platform::DeviceContext& dc) override {
    CPaintManagerUI* manager = this->GetManager();
    if (!extension_.use_gdi_text) {
      if constexpr (std::same_as<T, CLabelUI> || std::derived_from<T, COptionUI>) {
        if (extension_.gdiplus_text) {
          PaintGdiPlusText(dc, *this, extension_);
          return;
        }
      }
      T::PaintText(dc);
      return;
    }
    if (!manager || !manager->IsLayered()) {
      T::PaintText(dc);
      return;
    }
    manager->SetLayered(false);
    T::PaintText(dc);
    manager->SetLayered(true);
  }

  void PaintBorder(platform::DeviceContext& dc) override {
    ExtendedPainter painter = Painter();
    if (!painter.PaintBorder()) T::PaintBorder(dc);
    if (extension_.border_pass_enabled) painter.EndBorderScope();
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

 protected:
  // The extended steps of this control, for derived classes that paint their own parts.
  ExtendedPainter Painter() {
    return ExtendedPainter(*this, extension_, *style_, StateFlags(), ExtendedBackgroundColor<T>(*this),
                           backdrop_copy_, layer_bitmap_);
  }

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


  // "bkblur" and "layer" are also known to the canvas registry.
  void UpdateRegistries(UiStringView name) {
    CanvasRegistry& registry = CanvasRegistry::GetInstance();
    if (platform::EqualsIgnoreCase(name, u"bkblur")) {
      registry.SetBackdropBlur(this, extension_.backdrop_blur.x, extension_.backdrop_blur.y);
    } else if (platform::EqualsIgnoreCase(name, u"layer")) {
      if (extension_.layer) {
        registry.AddLayerControl(this);
      } else {
        registry.RemoveLayerControl(this);
        layer_bitmap_.Destroy();
      }
    }
  }

  // A layer that becomes visible must be painted afresh; its stored pixels may be stale.
  void RepaintLayerWhenShown() {
    if (extension_.layer && this->IsVisible()) extension_.repaint_layer = true;
  }

  std::unique_ptr<ExtensionStyle> style_;
  ExtensionAttributes extension_;
  DibSkBitmap backdrop_copy_;
  DibSkBitmap layer_bitmap_;
};
