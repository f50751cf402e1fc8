#pragma once
// CRoundButtonUI: a button that paints the extension's way by itself: rounded clip, outer
// shadow, backdrop blur, per-state gradient backgrounds and borders, configurable dashes,
// inner shadow, images on the vector canvas, and four ways to draw its text (GDI, vector
// graphics with an outline, a gradient text in a fixed face, the vector text layout).

#include <cstdint>

#include "controls/buttons/button.h"
#include "uiextension/views/button_extension_style.h"
#include "uiextension/views/dib_sk_bitmap.h"
#include "uiextension/views/extended_painting.h"
#include "uiextension/views/extension_attributes.h"

class CRoundButtonUI : public CButtonUI {
 public:
  CRoundButtonUI();
  ~CRoundButtonUI() override;

  void SetAttribute(UiStringView name, UiStringView value) override;
  platform::Rect GetPaintExtent() const override;

  void PaintBackgroundColor(platform::DeviceContext& dc) override;
  void PaintBackgroundImage(platform::DeviceContext& dc) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintForegroundColor(platform::DeviceContext& dc) override;
  void PaintForegroundImage(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;
  void PaintBorder(platform::DeviceContext& dc) override;

  // Values shared with the extension template's painting (radii, shadows, blur, opacity …).
  const ExtensionAttributes& Extension() const { return extension_; }
  const ButtonExtensionStyle& GetStyle() const { return style_; }
  // The background and border colours the state as stored picks (see the .cpp).
  ColorList BackgroundColors() const;
  ColorList BorderColors() const;

 protected:
  platform::Rect MeasureText(const platform::Rect& rect, uint32_t style, uint32_t color, int32_t font) override;
  ExtendedPainter Painter();
  ExtensionAttributes& MutableExtension() { return extension_; }
  // Dash intervals and phase scaled to the window, when "dashinterval" is set.
  std::optional<platform::DashEffect> ScaledDashes() const;
  // The clip scope opened by the background step, closed by the border step.
  void EndClipScope();
  const FloatList& GradientPositions() const { return extension_.bk_gradient_positions; }

 private:
  void PaintGradientText(platform::DeviceContext& dc);
  void PaintVectorText();

  ExtensionAttributes extension_;
  ButtonExtensionStyle style_;
  ColorList pushed_border_gradient_colors_;
  uint32_t text_color2_ = 0;
  uint32_t text_color3_ = 0;
  int32_t gradient_text_size_ = 12;
  UiString disabled_fore_image_;
  bool vector_text_ = false;
  FloatList dash_intervals_;
  float dash_phase_ = 1.0f;
  DibSkBitmap backdrop_copy_;
  DibSkBitmap no_layer_;  // a round button has no layer
};
