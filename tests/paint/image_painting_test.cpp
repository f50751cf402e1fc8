/*
 * Tests painting an image descriptor into a 64 × 64 bitmap: the named skin image should land where
 * its modifiers say, or the call should report false and leave the pixels alone. Each test gets a
 * fresh temporary skin folder holding a 2 × 2 blue PNG, and a target filled with the background
 * colour. Paint draws into the fixed item rectangle through the fixture's paint manager, and At
 * reads pixels back. The last test checks the manager's cache of parsed draw specs directly.
 */
#include "paint/image_painting.h"

#include <gtest/gtest.h>

#include "paint/paint_manager.h"
#include "tests/platform/graphics/pixel_checks.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Rect;

// Colours are 0xAARRGGBB; the background is opaque and differs from every image colour, so any
// pixel an image touches shows up.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBackground = 0xFF203040;

// Encodes a width × height PNG in which the lambda gives every pixel the same colour.
std::string SolidPng(int width, int height, uint32_t argb) {
  return PngFrom(width, height, [argb](int, int) { return argb; });
}

class ImagePainting : public testing::Test {
 protected:
  void SetUp() override {
    // The skin location is reset and pointed at this test's folder before any image is written or
    // painted, so lookups only find files made here.
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    skin_.Write("blue.png", SolidPng(2, 2, kBlue));
    platform::DeviceContext(target_).FillRect({0, 0, 64, 64}, kBackground);
  }
  // Resetting again keeps this test's temporary folder from leaking into later tests that share
  // the singleton.
  void TearDown() override { SkinLocation::Instance().Reset(); }

  // Passes the same item rectangle for both rectangle arguments and returns PaintImageDescriptor's
  // result, so each test can check success and pixels together.
  bool Paint(UiStringView descriptor, UiStringView modifier = {}, const Rect& item = kItem) {
    platform::DeviceContext dc(target_);
    return PaintImageDescriptor(dc, &manager_, item, item, descriptor, modifier);
  }
  uint32_t At(int x, int y) const { return target_.PixelAt(x, y); }

  // Right and bottom are exclusive: pixels 10 to 29 lie inside, as PlainNameFillsTheItem checks at
  // 29 and 30.
  static constexpr Rect kItem{10, 10, 30, 30};
  TempFolder skin_;
  CPaintManagerUI manager_;
  platform::Bitmap target_{64, 64};
};

TEST_F(ImagePainting, PlainNameFillsTheItem) {
  EXPECT_TRUE(Paint(u"blue.png"));
  EXPECT_EQ(At(10, 10), kBlue);
  EXPECT_EQ(At(29, 29), kBlue);
  EXPECT_EQ(At(9, 9), kBackground);
  EXPECT_EQ(At(30, 30), kBackground);
}

TEST_F(ImagePainting, ModifierPlacesTheImage) {
  // The destination is an offset from the item's corner: 0,0,5,5 becomes 10,10 to 15,15, so 14 is
  // blue and 15 is not.
  EXPECT_TRUE(Paint(u"blue.png", u"dest='0,0,5,5'"));
  EXPECT_EQ(At(14, 14), kBlue);
  EXPECT_EQ(At(15, 15), kBackground);
}

TEST_F(ImagePainting, FailuresReportFalseAndDrawNothing) {
  platform::DeviceContext dc(target_);
  EXPECT_FALSE(Paint(u"missing.png"));
  EXPECT_FALSE(Paint(u"File='blue.png'")) << "the key is not recognised, so the whole text is the name";
  EXPECT_FALSE(Paint(u"", u""));
  EXPECT_FALSE(Paint(u"", u"dest='0,0,5,5'")) << "the name is the empty descriptor";
  EXPECT_FALSE(PaintImageDescriptor(dc, nullptr, kItem, kItem, u"blue.png", u""));
  EXPECT_FALSE(PaintImageSpec(dc, &manager_, kItem, kItem, nullptr));
  // The offsets 30,30,40,40 start past the item's 20 × 20 size, so the image is found but cut away
  // entirely. The diagonal below checks that no call above drew there.
  EXPECT_TRUE(Paint(u"file='blue.png' dest='30,30,40,40'")) << "found, just outside the item";
  for (int i = 0; i < 64; ++i) ASSERT_EQ(At(i, i), kBackground) << i;
}

TEST_F(ImagePainting, TranslucentImagesBlendOverWhatIsThere) {
  skin_.Write("glass.png", SolidPng(1, 1, 0x80FF0000));
  EXPECT_TRUE(Paint(u"glass.png"));
  // Half-alpha red over the background: red 0x20 + (0xFF − 0x20) × 0x80 / 0xFF ≈ 0x90, while green
  // 0x30 and blue 0x40 halve to 0x18 and 0x20.
  EXPECT_TRUE(PixelNear(target_, 20, 20, 0xFF901820, 2));
  EXPECT_TRUE(Paint(u"file='blue.png' fade='0'"));
  EXPECT_TRUE(PixelNear(target_, 20, 20, 0xFF901820, 2)) << "fade 0 leaves the picture alone";
}

TEST_F(ImagePainting, HighDpiTakesTheDpiFileOrNothing) {
  skin_.Write("btn.png", SolidPng(10, 10, kRed));
  skin_.Write("btn@150.png", SolidPng(15, 15, kGreen));
  // DPI 144 is 150 % of 96, so plain names resolve to their @150 files.
  manager_.ApplyDpi(144);
  EXPECT_TRUE(Paint(u"btn.png"));
  EXPECT_EQ(At(20, 20), kGreen);
  EXPECT_TRUE(Paint(u"file='btn.png' nodpi='true'"));
  EXPECT_EQ(At(20, 20), kRed);
  EXPECT_FALSE(Paint(u"blue.png")) << "no blue@150.png, and no falling back to blue.png";
}

TEST_F(ImagePainting, SvgIsRasterisedAtTheDestinationOrItsOwnSize) {
  skin_.Write("icon.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
              "<rect width=\"100%\" height=\"100%\" fill=\"#00ff00\"/></svg>");
  EXPECT_TRUE(Paint(u"icon.svg", u"dest='0,0,20,10'"));
  // After this draw the expected cache key is the name followed by 20, 10 and 100; with the source
  // size it is followed by 0, 0 and 100.
  EXPECT_NE(manager_.FindImage(u"icon.svg2010100"), nullptr);
  EXPECT_EQ(At(25, 15), kGreen);
  EXPECT_EQ(At(25, 25), kBackground);
  EXPECT_TRUE(Paint(u"file='icon.svg' usesvgsrcsize='true'"));
  EXPECT_NE(manager_.FindImage(u"icon.svg00100"), nullptr);
  EXPECT_EQ(At(25, 25), kGreen) << "rasterised at 8 × 8, stretched over the item";
}

// DrawSpecFor returns the same parsed spec for a repeated name and modifier pair, and a new one
// once ApplyDpi changes the scale.
TEST(DrawSpecFor, ParsesEachPairOnceUntilTheDpiChanges) {
  CPaintManagerUI manager;
  const ImageDrawSpec* first = manager.DrawSpecFor(u"a.png", u"dest='0,0,1,1'");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.DrawSpecFor(u"a.png", u"dest='0,0,1,1'"), first);
  EXPECT_NE(manager.DrawSpecFor(u"a.png", u""), first);
  // Keying on the joined text would make "ab" + "c" and "a" + "bc" collide, so the cache must key
  // on the two strings separately.
  EXPECT_NE(manager.DrawSpecFor(u"ab", u"c"), manager.DrawSpecFor(u"a", u"bc")) << "pairs, not joined texts";
  EXPECT_EQ(manager.DrawSpecFor(u"", u""), nullptr);

  manager.ApplyDpi(144);
  EXPECT_EQ(manager.DrawSpecFor(u"a.png", u"dest='0,0,1,1'")->image_name, u"a@150.png");
  // The destination is scaled too: 1 × 1.5 = 1.5 comes out as 2.
  EXPECT_EQ(manager.DrawSpecFor(u"a.png", u"dest='0,0,1,1'")->destination, (Rect{0, 0, 2, 2}));
}

}  // namespace
