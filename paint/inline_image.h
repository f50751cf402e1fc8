#pragma once
// Images inside marked-up text: "<i name count index>" shows frame index of an image cut
// into count frames side by side; the name may also be written as file='…' (or res='…' with
// restype='…').

#include <cstdint>
#include <optional>

#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

struct InlineImageRequest {
  UiString name;
  UiString resource_type;
  int32_t count = 1;  // at least 1
  int32_t index = 0;  // 0 … count − 1
};

// Reads the arguments of an "i" tag from pos (right after the letter). None when there are
// none: the tag then means italic.
std::optional<InlineImageRequest> ReadInlineImage(UiStringView text, size_t& pos);

// Draws source of the image into target, stretched when the sizes differ; blended with the
// image's alpha, or copied opaquely.
void BlitInlineImageFrame(platform::DeviceContext& dc, const platform::Bitmap& image, const platform::Rect& source,
                          const platform::Rect& target, bool blend);
