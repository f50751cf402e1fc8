#pragma once
// A decoded image ready for blitting: premultiplied BGRA, top-down.

#include <cstdint>
#include <memory>
#include <vector>

#include "paint/image_pixel_budget.h"
#include "platform/graphics/bitmap.h"
#include "platform/system/ui_string.h"

struct LoadedImage {
  std::unique_ptr<platform::Bitmap> bitmap;
  std::vector<uint8_t> source_pixels;  // kept for colour shifting when asked for
  int32_t width = 0;
  int32_t height = 0;
  bool has_alpha = false;
  bool keep_source = false;
  UiString resource_type;
  uint32_t mask = 0;
  ImagePixelReservation reservation;  // the bitmap's share of the image budget
};
