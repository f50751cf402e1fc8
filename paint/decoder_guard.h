#pragma once
// Checks of image bytes before they reach the general raster decoder (JPEG files never do),
// for hostile files that would make it read or write out of bounds or allocate far beyond
// the file. Such files are refused, as broken files are; each would fail to decode or decode
// wrongly anyway.

#include <string_view>

// False when bytes are one of:
// - a 16-bit PNM (the decoder converts it with its 8-bit routine, then reads twice what
//   that wrote); any PNM when the decoder's library is missing, as it tells the depth.
// - a PNG with a chunk before its end chunk longer than the bytes left (the decoder sizes
//   its buffer from the length before reading, up to 4 GiB for a file of a few bytes).
bool DecoderMayRead(std::string_view bytes);
