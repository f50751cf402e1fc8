#include "app/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/deflate_join.h"

namespace {

// Level 6 with the "up" filter on every row: of the filters and levels measured on rendered
// layouts and a photograph-like picture, the smallest files for the time. Higher levels cost
// more than they save; choosing a filter per row cost more time than the bytes it saved, and
// no filter at all makes photographs a third larger.
constexpr int kCompressionLevel = 6;
constexpr uint8_t kFilterUp = 2;
constexpr size_t kBytesPerPixel = 4;
constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr size_t kChunkFrameBytes = 12;  // length, type, CRC
constexpr size_t kHeaderBytes = 13;
// Deflate with a 32 KiB window, default level: the two bytes every zlib stream starts with.
constexpr std::array<uint8_t, 2> kZlibHeader = {0x78, 0x9C};
// Large pictures are compressed in bands, one per core; a band below this many bytes costs
// more in threads and lost matches than it saves.
constexpr size_t kMinBandBytes = size_t{1} << 20;
constexpr size_t kMaxBands = 8;
// Rows are filtered and deflated this many filtered bytes at a time (at least one row), each
// piece a stream of its own: the buffers stay small and in the cache and their pages are
// touched once, and a new window every quarter megabyte costs about one per cent of the file.
constexpr size_t kPieceBytes = size_t{256} << 10;
constexpr size_t kAdlerBytes = 4;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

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

// Sixteen bytes at a time through the compiler's vector types: the loop alone is not turned
// into vector code at -O2.
void SubtractRow(const uint8_t* __restrict row, const uint8_t* __restrict above, uint8_t* __restrict out,
                 size_t length) {
  using Block = uint8_t __attribute__((vector_size(16)));
  size_t i = 0;
  for (; i + sizeof(Block) <= length; i += sizeof(Block)) {
    Block a, b;
    std::memcpy(&a, row + i, sizeof a);
    std::memcpy(&b, above + i, sizeof b);
    const Block difference = a - b;
    std::memcpy(out + i, &difference, sizeof difference);
  }
  for (; i < length; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

struct Rows {
  const uint8_t* rgba;
  size_t row_length;
  size_t row_bytes;
  size_t first;
  size_t count;
};

// Each row becomes its filter byte and its bytes minus those of the row above; the picture's
// first row has nothing above and stays as it is.
void FilterRowsUp(const Rows& rows, uint8_t* out) {
  for (size_t y = rows.first; y < rows.first + rows.count; ++y) {
    const uint8_t* row = rows.rgba + y * rows.row_bytes;
    *out++ = kFilterUp;
    if (y == 0) {
      std::memcpy(out, row, rows.row_length);
    } else {
      SubtractRow(row, row - rows.row_bytes, out, rows.row_length);
    }
    out += rows.row_length;
  }
}

struct CompressedBand {
  std::vector<uint8_t> deflated;  // joined pieces; the last band's end in the final block
  bool done = false;
  size_t filtered_size = 0;
  uint32_t adler = 1;
};

// Filters the rows and deflates them a piece at a time, each piece a stream of its own,
// joined here on the band's own thread.
CompressedBand CompressBand(const Rows& rows, bool last_band) {
  CompressedBand band;
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) return band;
  const size_t filtered_row = rows.row_length + 1;
  const size_t piece_rows = std::min(rows.count, std::max<size_t>(1, kPieceBytes / filtered_row));
  auto filtered = Allocate(piece_rows * filtered_row);
  auto deflated = Allocate(libdeflate_deflate_compress_bound(compressor.get(), piece_rows * filtered_row));
  if (!filtered || !deflated) return band;
  DeflateJoin join;
  for (size_t done = 0; done < rows.count;) {
    const Rows piece{rows.rgba, rows.row_length, rows.row_bytes, rows.first + done, std::min(piece_rows, rows.count - done)};
    done += piece.count;
    const size_t size = piece.count * filtered_row;
    FilterRowsUp(piece, filtered->bytes.get());
    band.adler = libdeflate_adler32(band.adler, filtered->bytes.get(), size);
    const size_t deflated_size =
        libdeflate_deflate_compress(compressor.get(), filtered->bytes.get(), size, deflated->bytes.get(), deflated->size);
    const std::span<const uint8_t> stream(deflated->bytes.get(), deflated_size);
    if (deflated_size == 0) return band;
    if (last_band && done == rows.count) {
      join.AppendLast(stream);
    } else if (!join.AppendPart(stream)) {
      return band;
    }
  }
  band.deflated = std::move(join).Take();
  band.filtered_size = rows.count * filtered_row;
  band.done = true;
  return band;
}

// Band b of n holds rows [b × height / n, (b + 1) × height / n). Bands after the first run on
// threads of their own (or here, when no thread can be started).
std::vector<CompressedBand> CompressBands(const Rows& picture, size_t band_count) {
  std::vector<CompressedBand> bands(band_count);
  const auto compress = [&picture, &bands, band_count](size_t b) {
    Rows rows = picture;
    rows.first = b * picture.count / band_count;
    rows.count = (b + 1) * picture.count / band_count - rows.first;
    try {
      bands[b] = CompressBand(rows, b + 1 == band_count);
    } catch (const std::bad_alloc&) {
      // The band stays undone, which fails the picture: no exception may leave a thread.
    }
  };
  std::vector<std::thread> threads;
  for (size_t b = 1; b < band_count; ++b) {
    try {
      threads.emplace_back(compress, b);
    } catch (const std::system_error&) {
      compress(b);
    }
  }
  compress(0);
  for (std::thread& thread : threads) thread.join();
  return bands;
}

// The bands as one zlib stream: header, their joined pieces one after another, the Adler-32
// of all filtered bytes. None when a band failed.
std::optional<std::vector<uint8_t>> JoinBands(std::vector<CompressedBand>& bands) {
  size_t size = kZlibHeader.size() + kAdlerBytes;
  for (const CompressedBand& band : bands) {
    if (!band.done) return std::nullopt;
    size += band.deflated.size();
  }
  std::vector<uint8_t> zlib(kZlibHeader.begin(), kZlibHeader.end());
  zlib.reserve(size);
  uint32_t adler = 1;
  for (CompressedBand& band : bands) {
    zlib.insert(zlib.end(), band.deflated.begin(), band.deflated.end());
    band.deflated = {};
    adler = static_cast<uint32_t>(adler32_combine64(adler, band.adler, static_cast<z_off64_t>(band.filtered_size)));
  }
  for (int shift = 24; shift >= 0; shift -= 8) zlib.push_back(static_cast<uint8_t>(adler >> shift));
  return zlib;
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

void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes) {
  for (int y = 0; y < height; ++y) {
    SwapRedAndBlueInRow(pixels + static_cast<std::ptrdiff_t>(y) * row_bytes, static_cast<size_t>(std::max(width, 0)));
  }
}

std::string EncodePngInBands(const uint8_t* rgba, int width, int height, int row_bytes, int bands) {
  if (width <= 0 || height <= 0 || row_bytes / static_cast<int64_t>(kBytesPerPixel) < width) return {};
  const size_t row_length = static_cast<size_t>(width) * kBytesPerPixel;
  if (!FilteredSize(row_length, static_cast<size_t>(height))) return {};
  const size_t band_count = static_cast<size_t>(std::clamp(bands, 1, height));
  try {
    auto compressed = CompressBands({rgba, row_length, static_cast<size_t>(row_bytes), 0, static_cast<size_t>(height)},
                                    band_count);
    const auto zlib = JoinBands(compressed);
    if (!zlib && band_count > 1) return EncodePngInBands(rgba, width, height, row_bytes, 1);  // as one stream, then
    if (!zlib) return {};
    compressed.clear();
    return FramePng(static_cast<uint32_t>(width), static_cast<uint32_t>(height), zlib->data(), zlib->size());
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes) {
  const size_t filtered = static_cast<size_t>(std::max(width, 0)) * kBytesPerPixel * static_cast<size_t>(std::max(height, 0));
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t bands = std::clamp<size_t>(filtered / kMinBandBytes, 1, std::min(cores, kMaxBands));
  return EncodePngInBands(rgba, width, height, row_bytes, static_cast<int>(bands));
}
