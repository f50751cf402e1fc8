#include "app/png_encoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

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

void SubtractRow(const uint8_t* __restrict row, const uint8_t* __restrict above, uint8_t* __restrict out,
                 size_t length) {
  for (size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

// Each row becomes its filter byte and its bytes minus those of the row above; the first row
// has nothing above and stays as it is.
void FilterRowsUp(const uint8_t* rgba, size_t row_length, size_t row_bytes, size_t height, uint8_t* out) {
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = rgba + y * row_bytes;
    *out++ = kFilterUp;
    if (y == 0) {
      std::memcpy(out, row, row_length);
    } else {
      SubtractRow(row, row - row_bytes, out, row_length);
    }
    out += row_length;
  }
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

std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes) {
  if (width <= 0 || height <= 0 || row_bytes / static_cast<int64_t>(kBytesPerPixel) < width) return {};
  const size_t row_length = static_cast<size_t>(width) * kBytesPerPixel;
  const auto filtered_size = FilteredSize(row_length, static_cast<size_t>(height));
  if (!filtered_size) return {};

  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kCompressionLevel));
  if (!compressor) return {};
  auto filtered = Allocate(*filtered_size);
  auto compressed = Allocate(libdeflate_zlib_compress_bound(compressor.get(), *filtered_size));
  if (!filtered || !compressed) return {};

  FilterRowsUp(rgba, row_length, static_cast<size_t>(row_bytes), static_cast<size_t>(height), filtered->bytes.get());
  const size_t zlib_size = libdeflate_zlib_compress(compressor.get(), filtered->bytes.get(), filtered->size,
                                                    compressed->bytes.get(), compressed->size);
  if (zlib_size == 0) return {};
  filtered.reset();  // the encoded file is built while only the compressed stream is held
  try {
    return FramePng(static_cast<uint32_t>(width), static_cast<uint32_t>(height), compressed->bytes.get(), zlib_size);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
