// The image decoder compiled into the fuzz targets, so that its paths are instrumented and
// guide the fuzzer; it takes the place of the shared library's copy of the same source.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
