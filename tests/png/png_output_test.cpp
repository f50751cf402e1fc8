/*
 * Tests the PNG encoder by decoding its files with libpng and stb_image and comparing the pixels.
 * The tests also walk the chunk list: the signature, IHDR first, IEND last, only IDAT chunks
 * between, each CRC recomputed, and the data split into chunks of at most kMaxPngDataChunkBytes.
 * Encodes are checked whole and in pieces on worker threads, from RGBA or BGRA rows with padding.
 * Further tests cover sizes that must be refused, the largest picture, base64 padding, and
 * premultiplied BGRA.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "png/base64.h"
#include "png/png_encoder.h"
#include "tests/support/test_names.h"

namespace {

// libpng and zlib share no code with the encoder: what they accept is a standard PNG.
struct DecodedPng {
  bool ok = false;
  std::string error;
  uint32_t width = 0, height = 0, format = 0;
  std::vector<uint8_t> rgba;
};

// The pixels are asked for as 8-bit RGBA so they compare byte for byte with the input. The file's
// own format is recorded before that request replaces it.
DecodedPng DecodeWithLibpng(const std::string& png) {
  DecodedPng out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    out.error = image.message;
    return out;
  }
  out.width = image.width;
  out.height = image.height;
  out.format = image.format;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A null background and colormap and a row stride of 0 (rows packed at the width) match the size
  // set by PNG_IMAGE_SIZE.
  out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr);
  if (!out.ok) out.error = image.message;
  png_image_free(&image);
  return out;
}

// For example, the bytes 00 00 00 0D give 13.
uint32_t BigEndianAt(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

struct Chunk {
  std::string type;
  std::string_view data;
  bool crc_matches;
};

// The chunks after the signature; the CRCs are recomputed with zlib's.
std::vector<Chunk> ChunksOf(std::string_view png) {
  std::vector<Chunk> chunks;
  // Chunks start after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the
  // data and a 4-byte CRC, which is 12 + length bytes.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndianAt(png, at);
    // A chunk that runs past the end stops the walk, so it is left out.
    if (at + 12 + length > png.size()) break;
    // The CRC covers the type and the data, but not the length.
    const std::string_view typed = png.substr(at + 4, 4 + length);
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    chunks.push_back({std::string(typed.substr(0, 4)), typed.substr(4), crc == BigEndianAt(png, at + 8 + length)});
    at += 12 + length;
  }
  return chunks;
}

// width × height RGBA pixels in rows of row_bytes, padding bytes set to 0xEE.
struct RgbaBlock {
  int width, height, row_bytes;
  std::vector<uint8_t> bytes;

  // The buffer starts filled with 0xEE. Only the w × 4 pixel bytes of each row are overwritten, so
  // the padding keeps that value.
  RgbaBlock(int w, int h, int padding, const std::function<uint8_t(int x, int y, int channel)>& value)
      : width(w), height(h), row_bytes(w * 4 + padding), bytes(static_cast<size_t>(row_bytes) * h, 0xEE) {
    for (int y = 0; y < h; ++y) {
      // x counts bytes, so x / 4 is the pixel and x % 4 is the channel.
      for (int x = 0; x < w * 4; ++x) bytes[static_cast<size_t>(y) * row_bytes + x] = value(x / 4, y, x % 4);
    }
  }
  // The pixels without row padding, as a decoder gives them.
  std::vector<uint8_t> Packed() const {
    std::vector<uint8_t> packed;
    for (int y = 0; y < height; ++y) {
      const auto row = bytes.begin() + static_cast<std::ptrdiff_t>(y) * row_bytes;
      packed.insert(packed.end(), row, row + width * 4);
    }
    return packed;
  }
};

struct EncodeCase {
  const char* label;
  int width, height, padding;
  std::function<uint8_t(int x, int y, int channel)> value;
};

// Lets gtest print a case by its label.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.label; }

// A 64-bit mix of the position: bytes no compressor can shorten.
uint8_t Noise(int x, int y, int channel) {
  // y, x and the channel go into separate bit fields, plus 1, before mixing, so every position
  // gives its own fixed value.
  uint64_t v = (static_cast<uint64_t>(y) << 40 | static_cast<uint64_t>(x) << 8 | static_cast<uint64_t>(channel)) + 1;
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdull;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ull;
  return static_cast<uint8_t>(v >> 33);
}

const EncodeCase kEncodeCases[] = {
    {"one pixel", 1, 1, 0, [](int, int, int c) { return static_cast<uint8_t>(0x40 * c + 1); }},
    {"one row", 37, 1, 0, [](int x, int, int c) { return static_cast<uint8_t>(x * 7 + c); }},
    {"one column with padded rows", 1, 29, 12, [](int, int y, int c) { return static_cast<uint8_t>(y * 9 - c); }},
    {"rows that fall below the row above", 64, 48, 4,
     [](int x, int y, int c) { return static_cast<uint8_t>(c == 3 ? 255 - y : (x + y) * (c + 1)); }},
    {"translucent premultiplied", 16, 16, 0,
     [](int x, int y, int c) { return static_cast<uint8_t>(c == 3 ? x * 16 : std::min(x * 16, (x + y) * 8)); }},
    {"noise beyond one data chunk", 700, 500, 0, Noise},
};

class PngEncoding : public testing::TestWithParam<EncodeCase> {};

struct Split {
  int piece_rows;  // 0: a quarter megabyte
  int workers;
};

// Whole, and in pieces compressed on threads of their own and joined into one stream.
TEST_P(PngEncoding, DecodesToTheSamePixelsInAStandardFile) {
  const EncodeCase& c = GetParam();
  const RgbaBlock block(c.width, c.height, c.padding, c.value);
  // Each split encodes the same block. SCOPED_TRACE names the split in any failure.
  for (const Split split : {Split{0, 0}, Split{1, 0}, Split{3, 1}, Split{7, 3}, Split{2, 6}}) {
    SCOPED_TRACE(testing::Message() << split.piece_rows << " rows a piece, " << split.workers << " workers");
    const std::string png = EncodePngInPieces({block.bytes.data(), block.width, block.height, block.row_bytes, PixelOrder::kRgba},
                                              split.piece_rows, split.workers);
    ASSERT_FALSE(png.empty());

    const DecodedPng decoded = DecodeWithLibpng(png);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(decoded.height, static_cast<uint32_t>(c.height));
    EXPECT_EQ(decoded.format, static_cast<uint32_t>(PNG_FORMAT_RGBA)) << "8-bit RGBA as written";
    EXPECT_TRUE(decoded.rgba == block.Packed()) << "pixels differ after decoding";

    // The fixed 8-byte PNG signature.
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const auto chunks = ChunksOf(png);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    size_t data_bytes = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_TRUE(chunks[i].crc_matches) << chunks[i].type << " " << i;
      // IHDR and IEND are checked apart. Only the chunks between them are counted as data.
      if (i == 0 || i + 1 == chunks.size()) continue;
      EXPECT_EQ(chunks[i].type, "IDAT");
      EXPECT_LE(chunks[i].data.size(), kMaxPngDataChunkBytes);
      data_bytes += chunks[i].data.size();
    }
    // The count of data chunks must be the smallest possible for the data. With a limit M and 2.5
    // × M bytes of data, that is exactly 3 chunks.
    EXPECT_EQ(chunks.size() - 2, (data_bytes + kMaxPngDataChunkBytes - 1) / kMaxPngDataChunkBytes)
        << "every data chunk but the last is full";
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngEncoding, testing::ValuesIn(kEncodeCases), LabelName());

TEST(PngEncoding, NoiseNeedsSeveralDataChunks) {
  const RgbaBlock block(700, 500, 0, Noise);
  const auto chunks = ChunksOf(EncodePng(block.bytes.data(), block.width, block.height, block.row_bytes));
  EXPECT_GT(chunks.size(), 3u);
}

TEST(PngEncoding, RefusesSizesThatCannotBeEncoded) {
  const std::vector<uint8_t> pixels(64, 0x55);
  EXPECT_TRUE(EncodePng(pixels.data(), 0, 4, 16).empty());
  EXPECT_TRUE(EncodePng(pixels.data(), 4, 0, 16).empty());
  EXPECT_TRUE(EncodePng(pixels.data(), -4, 4, 16).empty());
  EXPECT_TRUE(EncodePng(pixels.data(), 4, -4, 16).empty());
  // Four pixels need 16 bytes a row; 15 is one short.
  EXPECT_TRUE(EncodePng(pixels.data(), 4, 4, 15).empty()) << "rows shorter than four bytes a pixel";
  EXPECT_TRUE(EncodePng(pixels.data(), 4, 4, -16).empty());
  // The filtered size, (1 + 4 × INT_MAX) × INT_MAX bytes, exceeds 64 bits: refused before a
  // single pixel is read.
  EXPECT_TRUE(EncodePng(pixels.data(), INT_MAX, INT_MAX, INT_MAX).empty());
  // The same buffer with valid sizes encodes, so each refusal above comes from its sizes.
  EXPECT_FALSE(EncodePng(pixels.data(), 4, 4, 16).empty());
}

// The largest picture the renderer makes: 1 GiB of pixels, whose filtered form is just above
// 2^30 bytes. Every pixel differs from the one above, so no row is skipped by the filter.
TEST(PngEncoding, LargestPictureRoundTrips) {
  // 16384 × 16384 × 4 bytes is exactly 1 GiB. The filter byte on each row adds 16384 bytes.
  constexpr int kSide = 16384;
  const size_t row_bytes = size_t{kSide} * 4;
  std::vector<uint8_t> pixels(row_bytes * kSide);
  for (size_t y = 0; y < kSide; ++y) {
    uint8_t* row = pixels.data() + y * row_bytes;
    for (size_t i = 0; i < row_bytes; ++i) row[i] = static_cast<uint8_t>(i * 3 + y * 5 + (i >> 12));
  }
  pixels[row_bytes * kSide - 1] = 0x42;
  const std::string png = EncodePng(pixels.data(), kSide, kSide, static_cast<int>(row_bytes));
  ASSERT_FALSE(png.empty());
  const DecodedPng decoded = DecodeWithLibpng(png);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.width, static_cast<uint32_t>(kSide));
  EXPECT_EQ(decoded.height, static_cast<uint32_t>(kSide));
  EXPECT_TRUE(decoded.rgba == pixels) << "pixels differ after decoding";
}

TEST(Base64, PaddingAndLength) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(Base64Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
  const std::string hundred(100, '\x7F');
  const std::string encoded = Base64Encode(hundred);
  // 100 bytes are 33 groups of three plus one byte left over. That is 34 groups of four characters
  // (136), and the lone byte gives the "==" padding.
  EXPECT_EQ(encoded.size(), 136u);
  EXPECT_TRUE(encoded.ends_with("=="));
  // The output is a single line with no line breaks.
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
}

TEST(PngOutput, PremultipliedBgraBecomesRgbaPng) {
  // 2 × 2 with a padded row: opaque blue, half-transparent red (premultiplied 127),
  // transparent, opaque white.
  const int width = 2, height = 2, row_bytes = 12;
  // Each row holds two pixels in blue, green, red, alpha order, followed by four padding bytes.
  const std::vector<uint8_t> bgra = {
      255, 0, 0, 255, 0, 0, 127, 127, 9, 9, 9, 9,
      0,   0, 0, 0,   255, 255, 255, 255, 9, 9, 9, 9,
  };
  std::vector<uint8_t> swapped = bgra;
  SwapRedAndBlue(swapped.data(), width, height, row_bytes);
  // Swapped first and written red first, or written blue first as a bitmap holds it.
  for (const std::string& png : {EncodePng(swapped.data(), width, height, row_bytes),
                                 EncodePngInPieces({bgra.data(), width, height, row_bytes, PixelOrder::kBgra}, 1, 1)}) {
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, n = 0;
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                          static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(rgba, nullptr);
    const std::vector<uint8_t> pixels(rgba, rgba + 16);
    stbi_image_free(rgba);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Expected RGBA: the half-transparent red comes out as 127, 0, 0, 127, the premultiplied
    // values as stored. The transparent pixel is all zeros.
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 255, 255, 127, 0, 0, 127, 0, 0, 0, 0, 255, 255, 255, 255}));
  }
}

}  // namespace
