#pragma once
// libjpeg, opened at the first JPEG file (platform/files/lazy_library.h).

#include <cstdio>  // jpeglib.h uses FILE without including it

#include <jpeglib.h>

#include "platform/files/lazy_library.h"

namespace platform {

// The entry points the JPEG decoder uses, typed as libjpeg declares them. create_decompress
// is what the jpeg_create_decompress macro calls.
struct JpegFunctions {
  decltype(&jpeg_std_error) std_error;
  decltype(&jpeg_CreateDecompress) create_decompress;
  decltype(&jpeg_mem_src) mem_src;
  decltype(&jpeg_read_header) read_header;
  decltype(&jpeg_start_decompress) start_decompress;
  decltype(&jpeg_read_scanlines) read_scanlines;
  decltype(&jpeg_finish_decompress) finish_decompress;
  decltype(&jpeg_destroy_decompress) destroy_decompress;
};

// The process's libjpeg. Without it, JPEG files do not load, as broken files do.
LazyLibrary<JpegFunctions>& JpegLibrary();

}  // namespace platform
