#pragma once
// JPEG bytes made with libjpeg's compressor, for image fixtures made in tests.

#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE without including it
#include <string>
#include <vector>

#include <jpeglib.h>

struct JpegWriting {
  // Samples per pixel in: 3 for RGB, 1 for grey, 4 for CMYK.
  J_COLOR_SPACE input = JCS_RGB;
  // As stored in the file: YCbCr, grey, CMYK or YCCK (both of the latter with Adobe's marker).
  J_COLOR_SPACE stored = JCS_YCbCr;
  bool progressive = false;
  int quality = 95;
  // A scan script of the caller's instead of libjpeg's (which makes the file progressive when
  // a scan holds part of the spectrum).
  std::vector<jpeg_scan_info> scans;
};

// samples: width × height pixels, top row first, in the input colour space.
std::string JpegOf(int width, int height, const std::vector<uint8_t>& samples, const JpegWriting& writing = {});
