/*
 * Owns one canvas-drawable bitmap and charges its pixel count against a process-wide running
 * total. Create refuses any size that would push all live bitmaps together past the budget. Detach
 * and Destroy both give the pixels back to the total.
 */
#include "uiextension/views/dib_sk_bitmap.h"

#include "platform/system/warning_sink.h"

namespace {

// Painting runs on one thread; the budget is never touched by the render pool's workers.
int64_t g_total_pixels = 0;

int64_t PixelsOf(const platform::Bitmap* bitmap) {
  return bitmap ? int64_t{bitmap->Width()} * bitmap->Height() : 0;
}

}  // namespace

bool DibSkBitmap::Create(int32_t width, int32_t height) {
  // The old bitmap is released first, so its pixels are not counted against the new one, and a
  // failed Create leaves the holder empty.
  Destroy();
  if (width <= 0 || height <= 0) return false;
  if (width > kMaxSide || height > kMaxSide) {
    platform::ReportLimit("layer and backdrop-blur bitmaps of extended controls: side", kMaxSide, "pixels");
    return false;
  }
  const int64_t pixels = int64_t{width} * height;
  if (g_total_pixels + pixels > kMaxTotalPixels) {
    platform::ReportLimit("layer and backdrop-blur bitmaps of extended controls: pixels of all of them together",
                          kMaxTotalPixels, "pixels");
    return false;
  }
  bitmap_ = std::make_unique<platform::Bitmap>(width, height);
  g_total_pixels += pixels;
  return true;
}

std::unique_ptr<platform::Bitmap> DibSkBitmap::Detach() {
  g_total_pixels -= PixelsOf(bitmap_.get());
  return std::move(bitmap_);
}

void DibSkBitmap::Destroy() { Detach().reset(); }

platform::ImageView DibSkBitmap::View() const {
  if (!bitmap_) return {};
  return {bitmap_->Pixels(), bitmap_->Width(), bitmap_->Height(), bitmap_->RowBytes()};
}

int64_t DibSkBitmap::TotalPixels() { return g_total_pixels; }
