// JPEG files decode through the loader to the pixels they hold, in every colour layout
// libjpeg writes; broken and hostile files give no image, quietly.

#include "paint/jpeg_decoder.h"
#include "tests/support/build_paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "paint/image_loader.h"
#include "platform/graphics/bitmap.h"
#include "tests/support/jpeg_file.h"
#include "tests/support/test_names.h"

namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::filesystem::path(kFixturesFolder) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 32 × 32 pixels in four 16 × 16 quadrants (one MCU each, so that no quadrant bleeds into
// another), given as samples of the input colour space: top left, top right, bottom left,
// bottom right.
std::vector<uint8_t> Quadrants(const std::array<std::vector<uint8_t>, 4>& samples) {
  std::vector<uint8_t> out;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const auto& pixel = samples[(y / 16) * 2 + x / 16];
      out.insert(out.end(), pixel.begin(), pixel.end());
    }
  }
  return out;
}

struct ColourCase {
  const char* label;
  JpegWriting writing;
  std::array<std::vector<uint8_t>, 4> samples;
  std::array<uint32_t, 4> expected;  // 0xAARRGGBB at each quadrant's centre
};

const std::array<std::vector<uint8_t>, 4> kRgb = {{{200, 30, 40}, {20, 180, 60}, {30, 60, 220}, {240, 240, 10}}};
const std::array<uint32_t, 4> kRgbExpected = {0xFFC81E28, 0xFF14B43C, 0xFF1E3CDC, 0xFFF0F00A};
// Adobe's inverted CMYK: 255 is no ink. No black ink leaves the other three as the colour;
// half the black ink halves them.
const std::array<std::vector<uint8_t>, 4> kInvertedCmyk = {
    {{200, 30, 40, 255}, {20, 180, 60, 255}, {255, 255, 255, 128}, {255, 0, 255, 128}}};
const std::array<uint32_t, 4> kCmykExpected = {0xFFC81E28, 0xFF14B43C, 0xFF808080, 0xFF800080};

const ColourCase kColourCases[] = {
    {"baseline YCbCr", {}, kRgb, kRgbExpected},
    {"progressive YCbCr", {.progressive = true}, kRgb, kRgbExpected},
    {"stored as RGB", {.stored = JCS_RGB}, kRgb, kRgbExpected},
    {"greyscale", {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE}, {{{0}, {90}, {170}, {255}}},
     {0xFF000000, 0xFF5A5A5A, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"progressive greyscale", {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE, .progressive = true},
     {{{0}, {90}, {170}, {255}}}, {0xFF000000, 0xFF5A5A5A, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"Adobe CMYK", {.input = JCS_CMYK, .stored = JCS_CMYK}, kInvertedCmyk, kCmykExpected},
    {"Adobe YCCK", {.input = JCS_CMYK, .stored = JCS_YCCK}, kInvertedCmyk, kCmykExpected},
    {"progressive Adobe CMYK", {.input = JCS_CMYK, .stored = JCS_CMYK, .progressive = true}, kInvertedCmyk,
     kCmykExpected},
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.label; }

// Colour conversion and the transform round within a few steps of each channel.
testing::AssertionResult Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(a - e) > 3) {
      return testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return testing::AssertionSuccess();
}

class JpegColours : public testing::TestWithParam<ColourCase> {};

TEST_P(JpegColours, DecodeToTheirPixels) {
  const ColourCase& c = GetParam();
  const std::string jpeg = JpegOf(32, 32, Quadrants(c.samples), c.writing);
  EXPECT_EQ(RasterImageSize(jpeg), (platform::Size{32, 32}));
  const auto image = DecodeImageBytes(jpeg, 0);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->width, 32);
  ASSERT_EQ(image->height, 32);
  EXPECT_FALSE(image->has_alpha);
  for (int q = 0; q < 4; ++q) {
    EXPECT_TRUE(Near(image->bitmap->PixelAt(8 + 16 * (q % 2), 8 + 16 * (q / 2)), c.expected[q])) << "quadrant " << q;
  }
}

INSTANTIATE_TEST_SUITE_P(JpegDecoder, JpegColours, testing::ValuesIn(kColourCases), LabelName());

TEST(JpegDecoder, FillBytesBeforeTheStartAreSkipped) {
  const std::string jpeg = Fixture("small.jpg");
  const auto plain = DecodeImageBytes(jpeg, 0);
  const auto filled = DecodeImageBytes("\xFF\xFF" + jpeg, 0);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(plain->width, 4);
  EXPECT_EQ(plain->height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(filled->bitmap->PixelAt(x, y), plain->bitmap->PixelAt(x, y));
  }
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

// The frame header's height and width, big-endian after the precision byte.
std::string WithSize(std::string jpeg, uint16_t width, uint16_t height) {
  const size_t frame = jpeg.find("\xFF\xC0");
  if (frame == std::string::npos) return {};
  jpeg[frame + 5] = static_cast<char>(height >> 8), jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8), jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

struct HostileCase {
  const char* label;
  std::string bytes;
};

std::vector<HostileCase> HostileCases() {
  const std::string good = JpegOf(32, 32, Quadrants(kRgb));
  const size_t scan = good.rfind("\xFF\xDA");
  return {
      {"symbol read before its table", Fixture("negative-symbol.jpg")},
      {"Huffman table of more than 256 codes", Fixture("huffman-overflow.jpg")},
      {"272 codes declared", HuffmanTableOf(17)},
      {"cut off after the code counts", HuffmanTableOf(17).substr(0, 24)},
      {"fill bytes and 272 codes", "\xFF" + HuffmanTableOf(17)},
      {"start and then nothing", "\xFF\xD8"},
      {"start and then no marker", "\xFF\xD8 not a marker"},
      {"no end marker", good.substr(0, good.size() - 2)},
      {"cut in the pixel data", good.substr(0, scan + (good.size() - scan) / 2)},
      {"cut in the header", good.substr(0, scan / 2)},
      {"wider than the side limit", WithSize(good, 20000, 32)},
      {"far more pixels than data", WithSize(good, 4096, 4096)},
      {"no pixels", WithSize(good, 0, 32)},
  };
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileJpeg : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileJpeg, GivesNoImageAndWritesNothing) {
  const std::string& bytes = GetParam().bytes;
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(IsJpeg(bytes));
  testing::internal::CaptureStderr();
  EXPECT_EQ(DecodeImageBytes(bytes, 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(JpegDecoder, HostileJpeg, testing::ValuesIn(HostileCases()), LabelName());

// The last scan `repeats` more times. A scan of full precision may come again without
// breaking the file, so that only the count of scans refuses it.
std::string WithLastScanRepeated(const std::string& jpeg, int repeats) {
  const size_t last_scan = jpeg.rfind("\xFF\xDA");
  const std::string scan = jpeg.substr(last_scan, jpeg.size() - 2 - last_scan);
  std::string bytes = jpeg.substr(0, jpeg.size() - 2);
  for (int i = 0; i < repeats; ++i) bytes += scan;
  return bytes + "\xFF\xD9";
}

int ScanCount(const std::string& jpeg) {
  int count = 0;
  for (size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos; at = jpeg.find("\xFF\xDA", at + 2)) ++count;
  return count;
}

TEST(JpegDecoder, ScansBeyondTheLimitRefuseTheFile) {
  // The DC coefficients, then all the others, each in full precision.
  const std::vector<jpeg_scan_info> full_precision = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
  const std::string progressive = JpegOf(8, 8, std::vector<uint8_t>(64, 77),
                                         {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE, .scans = full_precision});
  const int max_scans = JpegLimits{}.max_scans;
  const std::string at_limit = WithLastScanRepeated(progressive, max_scans - ScanCount(progressive));
  ASSERT_EQ(ScanCount(at_limit), max_scans);
  const auto image = DecodeImageBytes(at_limit, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(Near(image->bitmap->PixelAt(4, 4), 0xFF4D4D4D));

  testing::internal::CaptureStderr();
  EXPECT_EQ(DecodeImageBytes(WithLastScanRepeated(at_limit, 1), 0), nullptr);
  EXPECT_EQ(DecodeImageBytes(WithLastScanRepeated(at_limit, 5000), 0), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(JpegDecoder, WorkingMemoryBoundsWholeImageCoefficients) {
  // 256 × 256 grey samples of 2 bytes each: 128 KiB of coefficients for a progressive file,
  // none for a baseline one, which is decoded a row of blocks at a time.
  const std::vector<uint8_t> grey(256 * 256, 99);
  const JpegWriting writing{.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE};
  const std::string baseline = JpegOf(256, 256, grey, writing);
  const std::string progressive = JpegOf(256, 256, grey, {.input = JCS_GRAYSCALE, .stored = JCS_GRAYSCALE, .progressive = true});
  const JpegLimits tight{.max_working_bytes = 64 * 1024};
  std::vector<uint8_t> rgba(256 * 256 * 4);
  EXPECT_TRUE(DecodeJpeg(baseline, {256, 256}, rgba.data(), tight));
  EXPECT_TRUE(DecodeJpeg(progressive, {256, 256}, rgba.data()));
  EXPECT_EQ(rgba[4 * (256 * 255 + 255)], 99);
  EXPECT_FALSE(DecodeJpeg(progressive, {256, 256}, rgba.data(), tight));
  EXPECT_FALSE(DecodeJpeg(baseline, {255, 256}, rgba.data())) << "a size other than the header's";
}

}  // namespace
