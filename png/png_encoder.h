#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Premultiplied BGRA rows → RGBA in place (blue and red exchanged; nothing divided by alpha).
void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes);

// The order of a pixel's four bytes in memory: red first, or blue first (a bitmap's order).
enum class PixelOrder { kRgba, kBgra };

// Rows of 8-bit pixels, first row on top, row_bytes apart. The encoder only reads them.
struct PngPicture {
  const uint8_t* pixels;
  int width;
  int height;
  int row_bytes;
  PixelOrder order;
};

// Threads besides the caller's that pay for a picture of this size: one per further core for
// pictures of a megabyte or more, none for smaller ones.
int PngEncodeWorkers(int width, int height);

// 8-bit rows → PNG bytes (colour type 6, each row "sub"- or "up"-filtered, deflated by the
// picture compressor of png/picture_deflate.h).
// The rows are compressed a piece of piece_rows rows at a time (0: as many as fill a quarter
// megabyte), each piece a stream of its own, by the caller and `workers` threads besides; the
// pieces are then joined into one zlib stream. Empty when the sizes are not positive, the rows
// overlap, or memory for the work cannot be had.
std::string EncodePngInPieces(const PngPicture& picture, int piece_rows, int workers);
// RGBA rows, on as many threads as pay.
std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes);

// The largest data part of one IDAT chunk; longer compressed data is split.
inline constexpr size_t kMaxPngDataChunkBytes = size_t{1} << 20;
