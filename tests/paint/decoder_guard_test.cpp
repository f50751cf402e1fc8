// Hostile image files that the raster decoder would mishandle are refused before it sees
// them; well-formed files of the same formats still decode.

#include "paint/decoder_guard.h"
#include "tests/support/build_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "paint/image_loader.h"
#include "platform/graphics/bitmap.h"
#include "tests/support/png_file.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(kFixturesFolder) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 4 × 1 pixmap with the given largest sample value and six bytes a pixel (enough for 16 bits).
std::string PixmapWithMaximum(int maximum) {
  return "P6\n4 1\n" + std::to_string(maximum) + "\n" + std::string(4 * 6, '\x40');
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
