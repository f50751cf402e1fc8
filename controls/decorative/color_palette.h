#pragma once
// CColorPaletteUI: a colour chooser. A palette field runs through the hues from left to
// right and from white at the top through the full colours to black at the bottom (at the
// current saturation); a bar along the control's bottom edge runs from grey to the full
// saturation of the current colour; a thumb image marks the current hue and lightness.
// The pictures are computed into a working bitmap of fixed size and stretched to the
// control, so their cost does not grow with the control; palettes of the same colour share
// one, so neither does it grow with the number of palettes.

#include <cstdint>
#include <memory>

#include "controls/control.h"
#include "platform/graphics/bitmap.h"

class CColorPaletteUI : public CControlUI {
 public:
  static constexpr int32_t kWorkWidth = 400;
  static constexpr int32_t kWorkHeight = 360;
  static constexpr int32_t kMaxBarHeight = 150;

  CColorPaletteUI();
  ~CColorPaletteUI() override;

  UiString GetClassText() const override { return u"ColorPaletteUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  void InitSelf() override;
  // Places the thumb; the pictures are made at the first one when not yet made.
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  // The palette, the bar and the thumb.
  void PaintStateImages(platform::DeviceContext& dc) override;

  // Hue out of 360, saturation and lightness out of 200.
  int32_t GetHue() const { return hue_; }
  int32_t GetSaturation() const { return saturation_; }
  int32_t GetLightness() const { return lightness_; }
  int32_t GetPaletteHeight() const { return palette_height_; }
  int32_t GetBarHeight() const { return bar_height_; }
  const UiString& GetThumbImage() const { return thumb_image_; }
  platform::Point GetThumbPoint() const { return thumb_; }
  // The current colour, opaque 0xAARRGGBB.
  uint32_t GetSelectColor() const;
  // The working bitmap: none before initialisation or the first layout.
  const platform::Bitmap* GetWorkingBitmap() const { return work_.get(); }

 private:
  void PlaceThumb();
  void MakePictures();
  platform::Rect PaletteRect() const;
  platform::Rect BarRect() const;
  void PaintThumb(platform::DeviceContext& dc);

  std::shared_ptr<const platform::Bitmap> work_;
  int32_t hue_ = 180;
  int32_t saturation_ = 200;
  int32_t lightness_ = 100;
  int32_t palette_height_ = 200;
  int32_t bar_height_ = 10;
  UiString thumb_image_;
  platform::Point thumb_;
};

// Standard HSL → RGB: h, s and l from 0 to 1; opaque 0xAARRGGBB.
uint32_t HslToArgb(double hue, double saturation, double lightness);
