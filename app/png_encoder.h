#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Premultiplied BGRA rows → RGBA in place (blue and red exchanged; nothing divided by alpha).
void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes);

// 8-bit RGBA rows, first row on top → PNG bytes (colour type 6, every row "up"-filtered,
// deflated by libdeflate). Empty when the sizes are not positive, the rows overlap, or
// memory for the work cannot be had. Large pictures are compressed in bands of rows at once,
// one band per core.
std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes);
// The same with the number of bands given (at least 1, at most one a row).
std::string EncodePngInBands(const uint8_t* rgba, int width, int height, int row_bytes, int bands);

// The largest data part of one IDAT chunk; longer compressed data is split.
inline constexpr size_t kMaxPngDataChunkBytes = size_t{1} << 20;
