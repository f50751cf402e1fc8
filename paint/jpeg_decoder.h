#pragma once
// JPEG files are decoded by libjpeg, a maintained decoder hardened against hostile files;
// every other raster format stays with the loader's general decoder. The caller checks the
// size the header gives against its limits before it allocates the pixels.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/geometry/geometry.h"

// True for bytes that start like a JPEG: a marker prefix, possibly repeated as fill, then the
// start-of-image code. Such bytes go to libjpeg alone; the fill is skipped.
bool IsJpeg(std::string_view bytes);

// The size the header gives, without decoding; none when the header does not read (or
// libjpeg is missing: a JPEG file then loads as a broken one).
std::optional<platform::Size> JpegImageSize(std::string_view bytes);

struct JpegLimits {
  // Hostile progressive files of thousands of tiny scans cost time for nothing.
  int max_scans = 1000;
  // libjpeg keeps a whole-image array of coefficients (2 bytes a sample) for a file of
  // several scans: up to this much, as much as the pixels of the largest image the budget
  // admits.
  long max_working_bytes = long{1} << 30;
};

// Decodes into rgba (size.cx × size.cy × 4 bytes, straight RGBA, alpha 255). False, with
// rgba in any state, when the file is broken or truncated, when its header gives another
// size, when it goes beyond the limits, or when libjpeg is missing. Writes nothing to
// standard error.
bool DecodeJpeg(std::string_view bytes, platform::Size size, uint8_t* rgba, const JpegLimits& limits = {});
