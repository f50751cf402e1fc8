#pragma once
// stb_image, opened at the first raster image that is no JPEG (platform/files/lazy_library.h).

#include <stb_image.h>

#include "platform/files/lazy_library.h"

namespace platform {

// The entry points the image loader uses, typed as stb_image declares them.
struct StbImageFunctions {
  decltype(&stbi_info_from_memory) info_from_memory;
  decltype(&stbi_load_from_memory) load_from_memory;
  decltype(&stbi_image_free) image_free;
  decltype(&stbi_is_16_bit_from_memory) is_16_bit_from_memory;
};

// The process's stb_image. Without it, such images do not load, as broken files do.
LazyLibrary<StbImageFunctions>& StbImageLibrary();

}  // namespace platform
