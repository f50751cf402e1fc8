#include "png/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "png/deflate_join.h"
#include "png/picture_deflate.h"
#include "png/row_filter.h"

namespace {

constexpr size_t kBytesPerPixel = 4;
constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr size_t kChunkFrameBytes = 12;  // length, type, CRC
constexpr size_t kHeaderBytes = 13;
// Deflate with a 32 KiB window, default level: the two bytes every zlib stream starts with.
constexpr std::array<uint8_t, 2> kZlibHeader = {0x78, 0x9C};
// Pictures of this many filtered bytes or more are compressed on worker threads besides the
// caller's, one per further core; smaller ones cost more in threads than they save.
constexpr size_t kMinThreadedBytes = size_t{1} << 20;
constexpr size_t kMaxWorkers = 7;
// Rows are filtered and deflated this many filtered bytes at a time (at least one row), each
// piece a stream of its own: the buffers stay small and in the cache and their pages are
// touched once, and a new window every quarter megabyte costs about one per cent of the file.
constexpr size_t kPieceBytes = size_t{256} << 10;
constexpr size_t kAdlerBytes = 4;

struct Buffer {
  std::unique_ptr<uint8_t[]> bytes;
  size_t size = 0;
};

// Uninitialised on purpose: every byte is written before it is read, and untouched pages of
// the compressor's worst-case output never become resident.
std::optional<Buffer> Allocate(size_t size) {
  Buffer buffer{std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]), size};
  if (!buffer.bytes) return std::nullopt;
  return buffer;
}

// Height rows of (filter byte + row_length bytes); none when that does not fit in size_t.
std::optional<size_t> FilteredSize(size_t row_length, size_t height) {
  size_t size = 0;
  if (__builtin_mul_overflow(row_length + 1, height, &size)) return std::nullopt;
  return size;
}

void SwapRedAndBlueInPixel(uint8_t* at) {
  uint32_t pixel;
  std::memcpy(&pixel, at, sizeof pixel);
  const uint32_t red_blue = pixel & 0x00FF00FFu;  // 0xAARRGGBB ↔ 0xAABBGGRR
  pixel = (pixel & 0xFF00FF00u) | (red_blue >> 16) | (red_blue << 16);
  std::memcpy(at, &pixel, sizeof pixel);
}

// In blocks of a fixed number of pixels, which the compiler turns into vector code at -O2.
void SwapRedAndBlueInRow(uint8_t* row, size_t pixels) {
  constexpr size_t kBlock = 8;
  size_t x = 0;
  for (; x + kBlock <= pixels; x += kBlock) {
    for (size_t k = 0; k < kBlock; ++k) SwapRedAndBlueInPixel(row + kBytesPerPixel * (x + k));
  }
  for (; x < pixels; ++x) SwapRedAndBlueInPixel(row + kBytesPerPixel * x);
}

struct Rows {
  const uint8_t* pixels;
  size_t row_length;
  size_t row_bytes;
  size_t first;
  size_t count;
  PixelOrder order;
};

// Each row becomes its filter byte and its bytes minus a prediction ("sub" or "up", whichever
// leaves less; "none" for the picture's first row). Blue-first pixels come out red first: the
// filters treat each byte by itself against bytes of the same channel, so exchanging bytes after
// filtering equals doing so before, and the picture itself is only read.
void FilterRows(const Rows& rows, uint8_t* out) {
  for (size_t y = rows.first; y < rows.first + rows.count; ++y) {
    const uint8_t* row = rows.pixels + y * rows.row_bytes;
    const std::span<const uint8_t> above =
        y == 0 ? std::span<const uint8_t>() : std::span<const uint8_t>(row - rows.row_bytes, rows.row_length);
    FilterRow({row, rows.row_length}, above, {out, rows.row_length + 1});
    if (rows.order == PixelOrder::kBgra) SwapRedAndBlueInRow(out + 1, rows.row_length / kBytesPerPixel);
    out += rows.row_length + 1;
  }
}

// What one thread needs to compress pieces, made at its first piece and reused.
struct PieceScratch {
  std::optional<Buffer> filtered;
  std::optional<Buffer> deflated;

  bool Ready(size_t filtered_size) {
    if (!filtered) filtered = Allocate(filtered_size);
    if (!deflated) deflated = Allocate(PictureDeflateBound(filtered_size));
    return filtered && deflated;
  }
};

struct CompressedPiece {
  std::vector<uint8_t> deflated;  // one complete raw deflate stream
  DeflateStreamShape shape;       // where its final block starts and it ends, for the join
  uint32_t adler = 1;             // of the filtered bytes
  size_t filtered_size = 0;
  bool done = false;
};

// Filters the rows and deflates them as a stream of their own.
void CompressPiece(const Rows& rows, size_t piece_rows, PieceScratch& scratch, CompressedPiece& piece) {
  const size_t size = rows.count * (rows.row_length + 1);
  if (!scratch.Ready(piece_rows * (rows.row_length + 1))) return;
  FilterRows(rows, scratch.filtered->bytes.get());
  const size_t deflated_size = DeflatePicture({scratch.filtered->bytes.get(), size},
                                              {scratch.deflated->bytes.get(), scratch.deflated->size}, &piece.shape);
  if (deflated_size == 0) return;
  piece.deflated.assign(scratch.deflated->bytes.get(), scratch.deflated->bytes.get() + deflated_size);
  piece.adler = libdeflate_adler32(1, scratch.filtered->bytes.get(), size);
  piece.filtered_size = size;
  piece.done = true;
}

// The pieces as one zlib stream: header, the pieces joined one after another, the Adler-32 of
// all filtered bytes.
std::vector<uint8_t> JoinPieces(std::vector<CompressedPiece>& pieces) {
  DeflateJoin join;
  uint32_t adler = 1;
  for (size_t k = 0; k < pieces.size(); ++k) {
    CompressedPiece& piece = pieces[k];
    if (k + 1 == pieces.size()) {
      join.AppendLast(piece.deflated);
    } else {
      join.AppendPart(piece.deflated, piece.shape);
    }
    piece.deflated = {};
    adler = static_cast<uint32_t>(adler32_combine64(adler, piece.adler, static_cast<z_off64_t>(piece.filtered_size)));
  }
  std::vector<uint8_t> zlib(kZlibHeader.begin(), kZlibHeader.end());
  const std::vector<uint8_t> joined = std::move(join).Take();
  zlib.reserve(zlib.size() + joined.size() + kAdlerBytes);
  zlib.insert(zlib.end(), joined.begin(), joined.end());
  for (int shift = 24; shift >= 0; shift -= 8) zlib.push_back(static_cast<uint8_t>(adler >> shift));
  return zlib;
}

void AppendBigEndian(std::string& png, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  png.append(bytes, 4);
}

void AppendChunk(std::string& png, std::string_view type, const uint8_t* data, size_t size) {
  AppendBigEndian(png, static_cast<uint32_t>(size));
  png.append(type);
  png.append(reinterpret_cast<const char*>(data), size);
  uint32_t crc = libdeflate_crc32(0, type.data(), type.size());
  if (size > 0) crc = libdeflate_crc32(crc, data, size);  // a null buffer would restart the CRC
  AppendBigEndian(png, crc);
}

std::string FramePng(uint32_t width, uint32_t height, const uint8_t* zlib_stream, size_t zlib_size) {
  const size_t data_chunks = (zlib_size + kMaxPngDataChunkBytes - 1) / kMaxPngDataChunkBytes;
  std::string png;
  png.reserve(kSignature.size() + 3 * kChunkFrameBytes + kHeaderBytes + data_chunks * kChunkFrameBytes + zlib_size);
  png.append(kSignature);
  uint8_t header[kHeaderBytes] = {
      static_cast<uint8_t>(width >> 24),  static_cast<uint8_t>(width >> 16),  static_cast<uint8_t>(width >> 8),
      static_cast<uint8_t>(width),        static_cast<uint8_t>(height >> 24), static_cast<uint8_t>(height >> 16),
      static_cast<uint8_t>(height >> 8),  static_cast<uint8_t>(height),
      8,  // bits per sample
      6,  // colour type: RGBA
      0, 0, 0};  // deflate, adaptive filtering, no interlace
  AppendChunk(png, "IHDR", header, sizeof header);
  for (size_t at = 0; at < zlib_size; at += kMaxPngDataChunkBytes) {
    AppendChunk(png, "IDAT", zlib_stream + at, std::min(kMaxPngDataChunkBytes, zlib_size - at));
  }
  AppendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace

std::string EncodePngInPieces(const PngPicture& picture, int piece_rows, int workers) {
  const int width = picture.width, height = picture.height;
  if (!picture.pixels || width <= 0 || height <= 0 || picture.row_bytes / static_cast<int64_t>(kBytesPerPixel) < width)
    return {};
  const size_t row_length = static_cast<size_t>(width) * kBytesPerPixel;
  if (!FilteredSize(row_length, static_cast<size_t>(height))) return {};
  const Rows all{picture.pixels, row_length, static_cast<size_t>(picture.row_bytes), 0, static_cast<size_t>(height),
                 picture.order};
  const size_t rows_a_piece = std::min(
      all.count, piece_rows > 0 ? static_cast<size_t>(piece_rows) : std::max<size_t>(1, kPieceBytes / (row_length + 1)));
  try {
    std::vector<CompressedPiece> pieces((all.count + rows_a_piece - 1) / rows_a_piece);
    // Each thread takes the next piece nobody has taken, until none is left.
    std::atomic<size_t> next{0};
    const auto compress = [&] {
      PieceScratch scratch;
      for (size_t k; (k = next.fetch_add(1)) < pieces.size();) {
        Rows rows = all;
        rows.first = k * rows_a_piece;
        rows.count = std::min(all.count - rows.first, rows_a_piece);
        try {
          CompressPiece(rows, rows_a_piece, scratch, pieces[k]);
        } catch (const std::bad_alloc&) {
          // The piece stays undone, which fails the picture: no exception may leave a thread.
        }
      }
    };
    std::vector<std::jthread> threads;
    for (int w = 0; w < std::clamp(workers, 0, static_cast<int>(kMaxWorkers)); ++w) {
      try {
        threads.emplace_back(compress);
      } catch (const std::system_error&) {
        break;  // this thread compresses what no worker takes
      }
    }
    compress();
    threads.clear();
    const bool done = std::all_of(pieces.begin(), pieces.end(), [](const CompressedPiece& p) { return p.done; });
    // A piece a worker could not compress (for want of memory) fails the picture; on one
    // thread, with one set of buffers, it may still fit.
    if (!done) return workers > 0 ? EncodePngInPieces(picture, piece_rows, 0) : std::string();
    const std::vector<uint8_t> zlib = JoinPieces(pieces);
    pieces.clear();
    return FramePng(static_cast<uint32_t>(width), static_cast<uint32_t>(height), zlib.data(), zlib.size());
  } catch (const std::bad_alloc&) {
    return {};
  }
}

void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes) {
  for (int y = 0; y < height; ++y) {
    SwapRedAndBlueInRow(pixels + static_cast<std::ptrdiff_t>(y) * row_bytes, static_cast<size_t>(std::max(width, 0)));
  }
}

int PngEncodeWorkers(int width, int height) {
  const size_t filtered = static_cast<size_t>(std::max(width, 0)) * kBytesPerPixel * static_cast<size_t>(std::max(height, 0));
  if (filtered < kMinThreadedBytes) return 0;
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(std::min(cores - 1, kMaxWorkers));
}

std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes) {
  return EncodePngInPieces({rgba, width, height, row_bytes, PixelOrder::kRgba}, 0, PngEncodeWorkers(width, height));
}
