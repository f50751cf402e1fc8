// The image decoder built beside the fuzz targets, so that its paths are instrumented and
// guide the fuzzer; the loader opens it in place of the shared library's copy of the same
// source.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
