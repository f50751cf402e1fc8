// SVG documents rasterised at a size taken from the first bytes, or at their own size scaled
// down, as image descriptors ask for them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "paint/image_loader.h"
#include "tests/fuzz/fuzz_input.h"

// librsvg's font caches are made once for the process; made here, they are not taken for a
// leak of the first input that draws text.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  constexpr std::string_view kWarmUp =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><text y=\"8\">Ab</text></svg>";
  (void)RasteriseSvgBytes(kWarmUp, 0, 0, 100, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int32_t width = TakeByte(bytes);
  const int32_t height = TakeByte(bytes);
  // A zero side takes the document's own; the scale keeps that within 4096 pixels a side.
  const int32_t scale_percent = 1 + TakeByte(bytes) % 25;
  (void)RasteriseSvgBytes(bytes, width, height, scale_percent, 0);
  return 0;
}
