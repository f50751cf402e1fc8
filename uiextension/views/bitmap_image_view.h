#pragma once
// CBitmapImageViewUI: a round button that shows a picture handed to it by the program in
// place of its background image. Markup cannot set the picture, so from markup it paints
// exactly as a round button.

#include <memory>

#include "platform/graphics/bitmap.h"
#include "uiextension/views/round_button.h"

class CBitmapImageViewUI : public CRoundButtonUI {
 public:
  // The picture is drawn whole, stretched into the item rectangle; none removes it.
  void SetPicture(std::unique_ptr<platform::Bitmap> picture) { picture_ = std::move(picture); }
  void PaintBackgroundImage(platform::DeviceContext& dc) override;

 private:
  std::unique_ptr<platform::Bitmap> picture_;
};
