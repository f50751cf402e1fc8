// Every fuzz target decodes raster images with the instrumented stb_image built beside it
// (FUZZ_STB_IMAGE_LIBRARY), opened where the loader would open the system's copy. Set before
// any input runs; a target that cannot open it stops, rather than fuzz the uninstrumented copy.

#include <cstdio>
#include <cstdlib>

#include "platform/decoders/stb_image_library.h"

namespace {

struct UseInstrumentedDecoder {
  UseInstrumentedDecoder() {
    platform::StbImageLibrary().SetFileForTesting(FUZZ_STB_IMAGE_LIBRARY);
    if (platform::StbImageLibrary().Get()) return;
    std::fprintf(stderr, "fuzz: cannot open the instrumented decoder %s\n", FUZZ_STB_IMAGE_LIBRARY);
    std::abort();
  }
} use_instrumented_decoder;

}  // namespace
