#pragma once
// How an extended control paints: around the toolkit's layer steps it adds an outer shadow,
// a blurred backdrop, a clip to its rounded and hollow shape, an inner shadow and a layer
// composited with an opacity, and it paints colours, gradients, images and borders on the
// window's vector canvas. Each step that cannot draw says so, and the control then runs its
// toolkit base's step instead, so an extended control never paints less than its base.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/geometry/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"
#include "uiextension/views/dib_sk_bitmap.h"
#include "uiextension/views/extension_attributes.h"
#include "uiextension/views/extension_style.h"

class CControlUI;
class CPaintManagerUI;

// What the image step needs besides the descriptor.
struct ImagePaintParams {
  int32_t shadow_blur = 0;  // unscaled
  float opacity = 1;
  bool keep_unmirrored = false;
  std::optional<platform::BlurImageFilter> image_filter;
  UiString modifier;
};

// The colour with its alpha multiplied by opacity (taken within [0, 1]), rounded.
uint32_t ColorWithOpacity(uint32_t color, float opacity);

// The paint extent: the item rectangle grown by the scaled shadow blur and the shadow offset.
platform::Rect ExtendedPaintExtent(const platform::Rect& item, const ExtensionAttributes& ext,
                                   const CPaintManagerUI* manager);

// One extended control as the painting steps see it: its toolkit part, its extension values,
// its style and state, and the bitmaps it keeps between paints.
class ExtendedPainter {
 public:
  ExtendedPainter(CControlUI& control, ExtensionAttributes& ext, const ExtensionStyle& style, uint32_t state_flags,
                  uint32_t background_color, DibSkBitmap& backdrop, DibSkBitmap& layer)
      : control_(control), ext_(ext), style_(style), flags_(state_flags), background_color_(background_color),
        backdrop_(backdrop), layer_(layer) {}

  // The whole paint of the control; base_content paints T's content into the rectangle given.
  bool Paint(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop,
             const std::function<bool(platform::DeviceContext&, const platform::Rect&)>& base_content);

  // The layer steps; false: no canvas, the base class's step must run.
  bool PaintBackgroundColor();
  bool PaintForegroundColor();
  // False when the image could not be drawn (the base class then draws it).
  bool PaintImageStep(platform::DeviceContext& dc, UiStringView descriptor);
  // False: the base class's border step must run (the clip scope is still closed).
  bool PaintBorder();
  void EndBorderScope();

  ImagePaintParams ImageParams() const;

  // Pieces that controls painting their own way (the round button) reuse.
  platform::Canvas* Canvas() const;
  void BeginShapeClip();
  void EndShapeClip();
  // The outer shadow and inner shadow in the given colour (nothing for 0 or no blur).
  void PaintOuterShadowIn(uint32_t color);
  void PaintInnerShadowIn(uint32_t color);
  // The backdrop blur inside an open clip scope.
  void PaintBackdropBlurInScope(platform::DeviceContext& dc);
  // One colour fills the fill rectangle; more run as a gradient over the item rectangle
  // along the control's "gradient" direction.
  void FillColors(const ColorList& colors, const FloatList& positions);
  // The border outline stroked with the paint (its stroke width is the border's): a circle
  // when the item is square and the radius reaches half its side, else the shape inset by
  // half the width.
  void StrokeOutline(const platform::Paint& paint);
  // The item rectangle's shape, with its scaled corner radii or radius.
  platform::RRect Shape() const;
  bool HasRoundedShape() const;
  float ScaleFloat(float v) const;
  int32_t ScaleValue(int32_t v) const;
  uint32_t WithOpacity(uint32_t color) const;
  float Opacity() const;

 private:
  const platform::Rect& Item() const;
  platform::Rect FillRect() const;
  void PaintOuterShadow();
  void PaintBackdropBlur(platform::DeviceContext& dc);
  bool PaintLayer(platform::DeviceContext& dc,
                  const std::function<bool(platform::DeviceContext&, const platform::Rect&)>& base_content);
  void PaintInnerShadow();
  void FillGradient(const ColorList& colors, const FloatList& positions);
  // Mirrors dst in the window and takes the canvas's own transform away, for right-to-left
  // windows whose images must not be reversed; false when nothing was changed.
  bool MirrorIntoWindow(platform::DeviceContext& dc, platform::Canvas& canvas, platform::RectF& dst) const;

  CControlUI& control_;
  ExtensionAttributes& ext_;
  const ExtensionStyle& style_;
  uint32_t flags_;
  uint32_t background_color_;
  DibSkBitmap& backdrop_;
  DibSkBitmap& layer_;
};
