/*
 * Draws a picture handed in by the program in place of the round button's background image,
 * stretched whole into the item rectangle at the control's opacity and clipped to the paint
 * rectangle. Without a picture the button paints as usual.
 */
#include "uiextension/views/bitmap_image_view.h"

#include <cmath>

void CBitmapImageViewUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  if (!picture_) {
    CRoundButtonUI::PaintBackgroundImage(dc);
    return;
  }
  ExtendedPainter painter = Painter();
  platform::Canvas* canvas = painter.Canvas();
  const platform::Rect& p = GetPaintRect();
  // With an outer shadow the paint rectangle may lie wholly in the shadow ring, which leaves
  // nothing of the item to draw.
  if (!canvas || (Extension().shadow_blur_size > 0 && p.Intersect(item_).IsEmpty())) return;
  platform::Paint paint;
  paint.anti_alias = true;
  paint.filter_quality = platform::FilterQuality::kLow;
  paint.SetAlpha(static_cast<uint8_t>(std::lround(255.0f * painter.Opacity())));
  // The clip scope of the background step restores this clip at the border step.
  canvas->ClipRect(platform::RectF::From(p));
  const platform::ImageView view{picture_->Pixels(), picture_->Width(), picture_->Height(), picture_->RowBytes()};
  canvas->DrawImageRect(view,
                        platform::RectF::FromXYWH(0, 0, static_cast<float>(view.width), static_cast<float>(view.height)),
                        platform::RectF::From(item_), paint);
}
