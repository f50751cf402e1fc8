#pragma once
// A bitmap the vector canvas can draw on and read from, owned by a control for its layer or
// its backdrop copy. All such bitmaps together stay within a fixed pixel budget, so that
// markup sizes cannot make them exhaust memory.

#include <cstdint>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

class DibSkBitmap {
 public:
  // No side beyond this, and no more pixels than this in all live bitmaps together.
  static constexpr int32_t kMaxSide = 16384;
  static constexpr int64_t kMaxTotalPixels = int64_t{64} << 20;

  DibSkBitmap() = default;
  ~DibSkBitmap() { Destroy(); }
  DibSkBitmap(const DibSkBitmap&) = delete;
  DibSkBitmap& operator=(const DibSkBitmap&) = delete;

  // A transparent width × height bitmap in place of any earlier one; false (and nothing held)
  // for an empty size, a side above kMaxSide or a budget that cannot take it.
  bool Create(int32_t width, int32_t height);
  // Hands the bitmap to the caller; this holder is then empty.
  std::unique_ptr<platform::Bitmap> Detach();
  void Destroy();

  bool IsEmpty() const { return bitmap_ == nullptr; }
  int32_t Width() const { return bitmap_ ? bitmap_->Width() : 0; }
  int32_t Height() const { return bitmap_ ? bitmap_->Height() : 0; }
  platform::Bitmap* GetBitmap() const { return bitmap_.get(); }
  platform::ImageView View() const;

  // Pixels held by all live bitmaps of this kind.
  static int64_t TotalPixels();

 private:
  std::unique_ptr<platform::Bitmap> bitmap_;
};
