/*
 * Tests the image loader, which finds a file in the skin folder, the skin zip or at an absolute
 * path and decodes it into a premultiplied bitmap with a has_alpha flag, or returns null. A colour
 * mask can clear matching pixels. BMP rows are stored top-down, and a size bound refuses huge
 * images. SVG files are rasterised through a loadable library, and each raster decoder's library
 * can be missing, which then fails the way a broken file does, with a warning. The paint manager
 * caches images by name, and a global pixel budget limits how many decoded pixels can be held at
 * once.
 */
#include "paint/image_loader.h"

#include <gtest/gtest.h>

#include "tests/support/png_file.h"

#include <optional>
#include <string>
#include <vector>

#include "paint/paint_manager.h"
#include "platform/decoders/jpeg_library.h"
#include "platform/decoders/stb_image_library.h"
#include "platform/decoders/svg_library.h"
#include "platform/system/warning_sink.h"
#include "tests/support/jpeg_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

class ImageLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }
  TempFolder skin_;
};

// A pixel whose alpha is 254 already sets has_alpha; only an image whose alpha is 255 everywhere
// leaves it false.
TEST_F(ImageLoaderTest, PremultipliesByTruncationAndTracksAlpha) {
  skin_.Write("img/translucent.png", PngOf(2, 1, {200, 0, 0, 128, 10, 20, 30, 255}));
  skin_.Write("opaque.png", PngOf(1, 1, {1, 2, 3, 255}));
  skin_.Write("almost.png", PngOf(1, 1, {1, 2, 3, 254}));
  const auto image = DecodeImageFile(u"IMG\\Translucent.png", 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->bitmap->PixelAt(0, 0), 0x80640000u) << "200 × 128 / 255 truncates to 100";
  EXPECT_EQ(image->bitmap->PixelAt(1, 0), 0xFF0A141Eu);
  EXPECT_TRUE(image->has_alpha);
  EXPECT_FALSE(DecodeImageFile(u"opaque.png", 0)->has_alpha);
  EXPECT_TRUE(DecodeImageFile(u"almost.png", 0)->has_alpha);
}

TEST_F(ImageLoaderTest, MaskClearsMatchingPixelsIncludingAlpha) {
  skin_.Write("m.png", PngOf(2, 1, {255, 0, 255, 255, 0, 255, 0, 255}));
  // The mask must match the pixel's colour exactly to clear it. The cleared pixel becomes fully
  // transparent, which also sets has_alpha.
  const auto masked = DecodeImageFile(u"m.png", 0xFFFF00FF);
  EXPECT_EQ(masked->bitmap->PixelAt(0, 0), 0u);
  EXPECT_EQ(masked->bitmap->PixelAt(1, 0), 0xFF00FF00u);
  EXPECT_TRUE(masked->has_alpha);
  // Compared with 0xFFFF00FF, this mask's alpha byte is zero, and nothing is cleared.
  const auto unmasked = DecodeImageFile(u"m.png", 0x00FF00FF);
  EXPECT_EQ(unmasked->bitmap->PixelAt(0, 0), 0xFFFF00FFu);
  EXPECT_FALSE(unmasked->has_alpha);
}

TEST_F(ImageLoaderTest, SourcesZipPlainPathAndFailures) {
  WriteZip(skin_.Path() / "skin.zip", {{"icons/a.png", PngOf(1, 1, {9, 9, 9, 255})}});
  TempFolder elsewhere;
  const auto outside = elsewhere.Write("outside.png", PngOf(3, 1, std::vector<uint8_t>(12, 255)));
  skin_.Write("garbage.png", "not an image");

  EXPECT_EQ(DecodeImageFile(platform::Utf8ToUi(outside.string()), 0)->width, 3) << "an absolute path";
  EXPECT_EQ(DecodeImageFile(u"garbage.png", 0), nullptr);
  EXPECT_EQ(DecodeImageFile(u"missing.png", 0), nullptr);

  // A PNG header claiming 100000 × 100000 pixels is refused before any allocation.
  std::string huge = PngOf(1, 1, {0, 0, 0, 255});
  // Bytes 16 to 23 are the width and height fields of the PNG header chunk, big-endian.
  huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
  huge[20] = 0, huge[21] = 1, huge[22] = char(0x86), huge[23] = char(0xA0);
  skin_.Write("huge.png", huge);
  EXPECT_EQ(DecodeImageFile(u"huge.png", 0), nullptr);

  // From here on, lookups go into skin.zip. Backslashes and case are folded there too, so
  // icons\A.PNG finds icons/a.png.
  CPaintManagerUI::SetSkinZip(u"skin.zip", true, u"");
  EXPECT_EQ(DecodeImageFile(u"icons\\A.PNG", 0)->bitmap->PixelAt(0, 0), 0xFF090909u);
}

// Writes the low size bytes of value starting at offset at, least significant first; bytes must
// already be long enough.
void PutLittleEndian(std::string& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A 24-bit BMP one pixel wide whose rows are stored in the order given (each padded to four
// bytes), with the height field as given: positive means the bottom row comes first.
std::string BmpOneColumn(int32_t height_field, const std::vector<uint32_t>& stored_rows) {
  // A 14-byte file header and a 40-byte info header, then 4 bytes per row: three for the single
  // pixel and one for padding.
  std::string bytes(54 + 4 * stored_rows.size(), '\0');
  bytes[0] = 'B', bytes[1] = 'M';
  // In BMP layout, offset 2 holds the file size and 10 the offset of the pixel data. Offsets 14,
  // 18, 22, 26 and 28 hold the info header's size, width, height, plane count and bits per pixel;
  // compression stays 0, which means uncompressed.
  PutLittleEndian(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  PutLittleEndian(bytes, 10, 54, 4);
  PutLittleEndian(bytes, 14, 40, 4);
  PutLittleEndian(bytes, 18, 1, 4);
  PutLittleEndian(bytes, 22, static_cast<uint32_t>(height_field), 4);
  PutLittleEndian(bytes, 26, 1, 2);
  PutLittleEndian(bytes, 28, 24, 2);
  // Written little-endian, so 0xFF0000 is stored as 00 00 FF, which is BMP's blue, green, red
  // order.
  for (size_t row = 0; row < stored_rows.size(); ++row) PutLittleEndian(bytes, 54 + 4 * row, stored_rows[row], 3);
  return bytes;
}

constexpr uint32_t kRedRgb = 0xFF0000, kBlueRgb = 0x0000FF;

struct BmpCase {
  const char* label;
  int32_t height_field;
  std::vector<uint32_t> stored_rows;
  bool loads;  // as a 1 × 2 image, red over blue
};

// Each file stores only two rows; the last two cases claim 100000 rows in either direction and
// must be refused.
const BmpCase kBmpCases[] = {
    {"bottom row stored first", 2, {kBlueRgb, kRedRgb}, true},
    {"top row stored first", -2, {kRedRgb, kBlueRgb}, true},
    {"top down and taller than the bound", -100000, {kRedRgb, kBlueRgb}, false},
    {"bottom up and taller than the bound", 100000, {kBlueRgb, kRedRgb}, false},
};

void PrintTo(const BmpCase& c, std::ostream* os) { *os << c.label; }

class BmpDecoding : public ImageLoaderTest, public testing::WithParamInterface<BmpCase> {};

// Whatever order the rows are stored in, red must end up at row 0 and blue at row 1.
TEST_P(BmpDecoding, RowsLandTopDownAndTheSizeBoundHolds) {
  const BmpCase& c = GetParam();
  skin_.Write("picture.bmp", BmpOneColumn(c.height_field, c.stored_rows));
  const auto image = DecodeImageFile(u"picture.bmp", 0);
  if (!c.loads) {
    EXPECT_EQ(image, nullptr);
    return;
  }
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->bitmap->PixelAt(0, 0), 0xFFFF0000u);
  EXPECT_EQ(image->bitmap->PixelAt(0, 1), 0xFF0000FFu);
}

INSTANTIATE_TEST_SUITE_P(ImageLoader, BmpDecoding, testing::ValuesIn(kBmpCases), LabelName());

TEST_F(ImageLoaderTest, SvgAtItsOwnSizeIsScaled) {
  skin_.Write("icon.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24.9\" height=\"24.9\">"
              "<rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>");
  // The expected 36 matches 24 × 150 / 100, so the fractional 24.9 is taken as 24 before scaling.
  const auto own = RasteriseSvgFile(u"icon.svg", 0, 0, 150, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->width, 36);
  EXPECT_EQ(own->height, 36);
  EXPECT_EQ(own->bitmap->PixelAt(10, 10), 0xFFFF0000u);
  // An explicit box is used as given, without being scaled by 150%.
  const auto boxed = RasteriseSvgFile(u"icon.svg", 10, 20, 150, 0);
  EXPECT_EQ(boxed->width, 10);
  EXPECT_EQ(boxed->height, 20);
  EXPECT_EQ(RasteriseSvgFile(u"icon.svg", 100000, 10, 100, 0), nullptr);
}

TEST_F(ImageLoaderTest, SvgStretchesToABoxOfAnotherShape) {
  skin_.Write("square.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" viewBox=\"0 0 8 8\">"
              "<rect width=\"8\" height=\"8\" fill=\"#00ff00\"/></svg>");
  const auto wide = RasteriseSvgFile(u"square.svg", 20, 10, 100, 0);
  ASSERT_NE(wide, nullptr);
  // The square is stretched to 20 × 10 without keeping its shape, so pixels near both the left and
  // the right edge are filled.
  EXPECT_EQ(wide->bitmap->PixelAt(1, 5), 0xFF00FF00u);
  EXPECT_EQ(wide->bitmap->PixelAt(18, 5), 0xFF00FF00u);
}

// Without librsvg an SVG does not load, as a broken file does; other images are unaffected,
// and the library is found again once it is there.
TEST_F(ImageLoaderTest, SvgWithoutTheLibraryDoesNotLoad) {
  skin_.Write("dot.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
              "<rect width=\"4\" height=\"4\" fill=\"#0000ff\"/></svg>");
  skin_.Write("dot.png", PngOf(1, 1, {0, 0, 255, 255}));
  // Restores the default library lookup even if an ASSERT returns from the test early.
  struct RestoreLibrary {
    ~RestoreLibrary() { platform::SvgLibrary().SetFileForTesting(""); }
  } restore;

  platform::SvgLibrary().SetFileForTesting("liblayout-render-test-absent.so.0");
  EXPECT_EQ(platform::SvgLibrary().Get(), nullptr);
  EXPECT_EQ(RasteriseSvgFile(u"dot.svg", 0, 0, 100, 0), nullptr);
  EXPECT_EQ(RasteriseSvgFile(u"dot.svg", 8, 8, 100, 0), nullptr);
  EXPECT_NE(DecodeImageFile(u"dot.png", 0), nullptr);

  // A library that exists but is not librsvg: its entry points are missing.
  platform::SvgLibrary().SetFileForTesting("libz.so.1");
  EXPECT_EQ(platform::SvgLibrary().Get(), nullptr);
  EXPECT_EQ(RasteriseSvgFile(u"dot.svg", 0, 0, 100, 0), nullptr);

  // An empty file name goes back to the default lookup, which the later checks need to find the
  // library.
  platform::SvgLibrary().SetFileForTesting("");
  ASSERT_NE(platform::SvgLibrary().Get(), nullptr);
  const auto image = RasteriseSvgFile(u"dot.svg", 0, 0, 100, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->bitmap->PixelAt(2, 2), 0xFF0000FFu);
}

// Without the library of its decoder an image does not load and is reported as a broken file
// of its kind is; the other decoder's images still load, and the library is found again.
struct MissingDecoderCase {
  const char* label;
  void (*point_library_at)(std::string file);
  const char* name;         // decoded by that library
  std::string (*intact)();  // its bytes
  const char* broken;       // bytes of a broken file of the same kind
  const char* other_name;   // decoded by the other library
};

std::string PngDot() { return PngOf(1, 1, {0, 0, 255, 255}); }
// An 8 × 8 image with every sample set to 200.
std::string JpegDot() { return JpegOf(8, 8, std::vector<uint8_t>(8 * 8 * 3, 200)); }

const MissingDecoderCase kMissingDecoderCases[] = {
    {"stb_image", [](std::string file) { platform::StbImageLibrary().SetFileForTesting(std::move(file)); },
     "dot.png", PngDot, "\x89PNG\r\n\x1a\nbroken", "dot.jpg"},
    {"libjpeg", [](std::string file) { platform::JpegLibrary().SetFileForTesting(std::move(file)); },
     "dot.jpg", JpegDot, "\xFF\xD8\xFF\xE0" "broken", "dot.png"},
};

void PrintTo(const MissingDecoderCase& c, std::ostream* os) { *os << c.label; }

class MissingDecoderLibrary : public ImageLoaderTest, public testing::WithParamInterface<MissingDecoderCase> {
 protected:
  // Restores the library and clears the warnings before the base TearDown resets the skin
  // location.
  void TearDown() override {
    GetParam().point_library_at("");
    platform::WarningSink::Reset();
    ImageLoaderTest::TearDown();
  }
  // What decoding name reports, and none when it loads.
  static std::optional<std::vector<std::string>> FailureOf(const char* name) {
    // Resetting before switching on means Lines holds only the warnings from this one decode.
    platform::WarningSink::Reset();
    platform::WarningSink::SwitchOn();
    if (DecodeImageFile(platform::Utf8ToUi(name), 0)) return std::nullopt;
    return platform::WarningSink::Lines();
  }
};

TEST_P(MissingDecoderLibrary, ItsImagesFailAsBrokenFilesDo) {
  const MissingDecoderCase& c = GetParam();
  skin_.Write("dot.png", PngDot());
  skin_.Write("dot.jpg", JpegDot());
  skin_.Write(c.name, c.broken);
  const auto broken = FailureOf(c.name);
  ASSERT_TRUE(broken.has_value());
  EXPECT_EQ(*broken, std::vector<std::string>{"image \"" + std::string(c.name) + "\" could not be decoded"});

  skin_.Write(c.name, c.intact());
  c.point_library_at("liblayout-render-test-absent.so.0");
  // With the library absent, an intact file gives the same warnings as a broken one, and the
  // header probe also gives nothing.
  EXPECT_EQ(FailureOf(c.name), broken);
  EXPECT_EQ(RasterImageSize(c.intact()), std::nullopt);
  EXPECT_EQ(FailureOf(c.other_name), std::nullopt);

  c.point_library_at("");
  EXPECT_EQ(FailureOf(c.name), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(ImageLoader, MissingDecoderLibrary, testing::ValuesIn(kMissingDecoderCases), LabelName());

TEST_F(ImageLoaderTest, ManagerCachesByName) {
  skin_.Write("a.png", PngOf(1, 1, {1, 1, 1, 255}));
  CPaintManagerUI manager;
  // A typed resource returns null; the manager only loads from files.
  EXPECT_EQ(manager.RegisterImage(u"a.png", u"res", 0, false, false), nullptr) << "no typed resources";
  // The same name returns the same cached pointer the second time.
  const LoadedImage* first = manager.AcquireImage(u"a.png", u"", 0, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.AcquireImage(u"a.png", u"", 0, false), first);
  EXPECT_EQ(manager.FindImage(u"A.png"), nullptr) << "keys are exact";
  manager.ApplyDpi(96);
  // Even a change to the base DPI empties the cache.
  EXPECT_EQ(manager.FindImage(u"a.png"), nullptr) << "a DPI change releases the window's images";
}

}  // namespace

namespace {

// Each decoded image holds a reservation for its pixels in a process-wide total that cannot pass
// kMaxTotalPixels. The reservation is returned when the image is released.
TEST(ImagePixelBudget, ImagesBeyondTheBudgetDoNotLoadUntilPixelsAreReturned) {
  const std::string png = PngOf(4, 3, std::vector<uint8_t>(4 * 3 * 4, 200));
  // Measured instead of assumed to be zero, so the sums below hold whatever is already reserved.
  const int64_t before = ImagePixelReservation::TotalPixels();
  {
    auto image = DecodeImageBytes(png, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ImagePixelReservation::TotalPixels(), before + 12);
  }
  EXPECT_EQ(ImagePixelReservation::TotalPixels(), before) << "a released image returns its pixels";

  // Takes all but 11 pixels of what is left, so the 4 × 3 image, 12 pixels, no longer fits.
  auto hog = ImagePixelReservation::Reserve(ImagePixelReservation::kMaxTotalPixels - before - 11);
  ASSERT_TRUE(hog);
  EXPECT_EQ(DecodeImageBytes(png, 0), nullptr) << "12 pixels do not fit in 11";
  // Building from raw RGBA draws on the same budget.
  EXPECT_EQ(ImageFromRgba(std::vector<uint8_t>(48).data(), 4, 3, 0), nullptr);
  auto small = DecodeImageBytes(PngOf(11, 1, std::vector<uint8_t>(44, 9)), 0);
  EXPECT_NE(small, nullptr) << "11 pixels fit exactly";
  small.reset();
  hog.reset();
  EXPECT_NE(DecodeImageBytes(png, 0), nullptr);
  // A request larger than the whole budget fails even when nothing else is reserved.
  EXPECT_FALSE(ImagePixelReservation::Reserve(ImagePixelReservation::kMaxTotalPixels + 1));
}

}  // namespace
