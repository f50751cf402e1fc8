// Raster image decoding of every format the loader takes (PNG, JPEG, GIF, BMP, TGA, PSD, PIC,
// PNM, HDR), with the GIF frame scan that animated pictures use.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "paint/animated_image.h"
#include "paint/image_loader.h"

namespace {

// Pictures the loader would take but that only cost the run time: 4 Mpx is far beyond any
// decoder path that small pictures do not reach.
constexpr int64_t kMaxFuzzPixels = int64_t{1} << 22;

bool SmallEnough(std::string_view bytes) {
  const auto size = RasterImageSize(bytes);
  return !size || int64_t{size->cx} * size->cy <= kMaxFuzzPixels;  // none: refused before decoding
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)ScanGifFrames(bytes);
  if (!SmallEnough(bytes)) return 0;
  // A mask colour of the first pixel's likely value makes the mask path run too.
  (void)DecodeImageBytes(bytes, size % 2 ? 0xFF000000u : 0);
  return 0;
}
