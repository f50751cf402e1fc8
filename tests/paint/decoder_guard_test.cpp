// Hostile image files that the raster decoder would mishandle are refused before it sees
// them; well-formed files of the same formats still decode.

#include "paint/decoder_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "paint/image_loader.h"
#include "platform/bitmap.h"
#include "tests/support/png_file.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(LAYOUT_RENDER_FIXTURES) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A JPEG start, a fill byte before the marker, and one DC table whose sixteen code-length
// counts are all `count`, with as many symbol bytes as they declare.
std::string HuffmanTableOf(uint8_t count) {
  std::string bytes = "\xFF\xD8\xFF\xFF\xC4";
  const size_t length = 2 + 17 + 16 * size_t{count};
  bytes += static_cast<char>(length >> 8);
  bytes += static_cast<char>(length & 0xFF);
  bytes += '\x00';
  bytes.append(16, static_cast<char>(count));
  bytes.append(16 * size_t{count}, '\x01');
  return bytes;
}

// A 4 × 1 pixmap with the given largest sample value and six bytes a pixel (enough for 16 bits).
std::string PixmapWithMaximum(int maximum) {
  return "P6\n4 1\n" + std::to_string(maximum) + "\n" + std::string(4 * 6, '\x40');
}

TEST(DecoderGuard, JpegHuffmanTablesOfAtMost256CodesPass) {
  EXPECT_TRUE(DecoderMayRead(HuffmanTableOf(16))) << "16 × 16 = 256 codes fill the table exactly";
  EXPECT_FALSE(DecoderMayRead(HuffmanTableOf(17))) << "272 codes";
  EXPECT_FALSE(DecoderMayRead(HuffmanTableOf(17).substr(0, 24))) << "cut off after its counts, before its codes";
  EXPECT_FALSE(DecoderMayRead("\xFF" + HuffmanTableOf(17))) << "fill bytes before the start marker";

  const std::string good = Fixture("small.jpg");
  ASSERT_FALSE(good.empty());
  const auto image = DecodeImageBytes(good, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 4);
  const std::string bad = Fixture("huffman-overflow.jpg");
  ASSERT_FALSE(bad.empty());
  EXPECT_FALSE(DecoderMayRead(bad));
  EXPECT_EQ(DecodeImageBytes(bad, 0), nullptr);
}

TEST(DecoderGuard, SixteenBitPixmapsAreRefusedAndEightBitOnesDecode) {
  EXPECT_FALSE(RasterImageSize(PixmapWithMaximum(2551)));
  EXPECT_EQ(DecodeImageBytes(PixmapWithMaximum(65535), 0), nullptr);
  const auto image = DecodeImageBytes(PixmapWithMaximum(255), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->bitmap->PixelAt(0, 0), 0xFF404040u);
}

TEST(DecoderGuard, PngChunkLongerThanTheFileIsRefused) {
  const std::string good = PngOf(2, 1, {1, 2, 3, 255, 4, 5, 6, 255});
  EXPECT_TRUE(DecoderMayRead(good));
  ASSERT_NE(DecodeImageBytes(good, 0), nullptr);
  // The header chunk follows the signature; claim 2 GiB for it.
  std::string lying = good;
  lying.replace(8, 4, "\x80\x00\x00\x00", 4);
  EXPECT_FALSE(DecoderMayRead(lying));
  EXPECT_FALSE(DecoderMayRead(Fixture("png-chunk-longer-than-file.png")));
  EXPECT_TRUE(DecoderMayRead(good + "trailing bytes after the end chunk"));
}

}  // namespace
