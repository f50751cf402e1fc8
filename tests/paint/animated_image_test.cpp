// Multi-frame images for the animated picture and the ring: frames counted by walking the
// GIF's blocks, the first frame decoded, and hostile files that stay bounded.

#include "paint/animated_image.h"

#include <gtest/gtest.h>

#include "paint/paint_manager.h"
#include "skin/resource_index.h"
#include "tests/support/gif_file.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Three single-colour 4 × 2 frames whose colours and delays are the values the tests below read
// back.
const std::string kThreeFrames =
    GifOf(4, 2, {{0xFF0000, 10}, {0x00FF00, 20}, {0x0000FF, 0}});

// Points the skin folder at a fresh temporary folder for each test and resets the location on both
// sides, so no test sees another's files.
class AnimatedImageTest : public testing::Test {
 protected:
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }
  TempFolder skin_;
};

TEST(GifFrames, CountsFramesAndTheirDelays) {
  const auto frames = ScanGifFrames(kThreeFrames);
  ASSERT_TRUE(frames.has_value());
  EXPECT_EQ(frames->count, 3);
  EXPECT_EQ(frames->delays, (std::vector<int32_t>{10, 20, 0}));
  // nullopt means the bytes cannot be read as a GIF at all, unlike a valid header with no frames,
  // which gives a count of 0.
  EXPECT_FALSE(ScanGifFrames(PngOf(1, 1, {0, 0, 0, 255})).has_value()) << "not a GIF";
  EXPECT_FALSE(ScanGifFrames("GIF8").has_value());
}

TEST(GifFrames, TruncatedFilesCountOnlyCompleteFrames) {
  // Every prefix of the file: the count never goes down as bytes are added, never exceeds
  // the frames whose data is all there, and reading stays inside the bytes.
  int32_t previous = 0;
  for (size_t length = 0; length <= kThreeFrames.size(); ++length) {
    const auto frames = ScanGifFrames(std::string_view(kThreeFrames).substr(0, length));
    // A prefix that cannot be read counts as 0 frames, so the check that the count never falls
    // also covers the shortest prefixes.
    const int32_t count = frames ? frames->count : 0;
    EXPECT_GE(count, previous) << length;
    EXPECT_LE(count, 3);
    if (frames) {
      EXPECT_EQ(frames->delays.size(), static_cast<size_t>(count));
    }
    previous = count;
  }
  EXPECT_EQ(previous, 3);
  const std::string no_trailer = kThreeFrames.substr(0, kThreeFrames.size() - 1);
  // Dropping the final byte removes only the trailer, and every frame's data is still present.
  EXPECT_EQ(ScanGifFrames(no_trailer)->count, 3) << "a missing trailer loses nothing";
}

TEST(GifFrames, HeaderAloneHasNoFrames) {
  std::string empty = GifOf(4, 2, {});
  EXPECT_EQ(ScanGifFrames(empty)->count, 0);
  // A colour table that claims more bytes than the file holds.
  std::string short_table = kThreeFrames.substr(0, 13);
  short_table[10] = static_cast<char>(0x87);
  EXPECT_EQ(ScanGifFrames(short_table)->count, 0);
}

TEST_F(AnimatedImageTest, FirstFrameWithTheFramesOfTheFile) {
  skin_.Write("anim/spin.gif", kThreeFrames);
  // The descriptor form is accepted: the folder name in upper case with a backslash still finds
  // anim/spin.gif, and dest and fade do not change what is decoded.
  const auto image = LoadImageObject(u"file='ANIM\\spin.gif' dest='0,0,2,2' fade='100'");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->first_frame->width, 4);
  EXPECT_EQ(image->first_frame->height, 2);
  EXPECT_EQ(image->first_frame->bitmap->PixelAt(3, 1), 0xFFFF0000u) << "the first frame's colour";
  EXPECT_EQ(image->frame_count, 3);
  EXPECT_EQ(image->frame_delays, (std::vector<int32_t>{10, 20, 0}));

  skin_.Write("still.png", PngOf(2, 1, {0, 0, 255, 255, 0, 0, 255, 255}));
  const auto still = LoadImageObject(u"still.png");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->frame_count, 1);
  // A still image counts as a single frame with no delays.
  EXPECT_TRUE(still->frame_delays.empty());
}

TEST_F(AnimatedImageTest, NoAliasNoDpiVariantAndNothingForBadFiles) {
  skin_.Write("spin.gif", kThreeFrames);
  ASSERT_TRUE(CResourceIndex::GetInstance().LoadResourceIndex(
      u"<Index><Images><Image id=\"aliased\" path=\"spin.gif\"/></Images></Index>"));
  // "aliased" is taken as a file name, and no such file exists, so the result is null.
  EXPECT_EQ(LoadImageObject(u"aliased"), nullptr) << "image aliases are not consulted";
  CResourceIndex::GetInstance().Reset();

  skin_.Write("empty.gif", GifOf(4, 2, {}));
  skin_.Write("half.gif", kThreeFrames.substr(0, 30));
  std::string huge = kThreeFrames;
  // Bytes 6 to 9 hold the logical screen width and height, little-endian.
  huge[6] = huge[7] = huge[8] = huge[9] = static_cast<char>(0xFF);  // 65535 × 65535
  skin_.Write("huge.gif", huge);
  EXPECT_EQ(LoadImageObject(u"empty.gif"), nullptr) << "zero frames";
  EXPECT_EQ(LoadImageObject(u"huge.gif"), nullptr) << "refused by its header before decoding";
  EXPECT_EQ(LoadImageObject(u"missing.gif"), nullptr);
  EXPECT_EQ(LoadImageObject(u""), nullptr);
  // A file cut inside its first frame gives a picture or none; either way it is bounded.
  if (const auto half = LoadImageObject(u"half.gif")) {
    EXPECT_EQ(half->first_frame->width, 4);
  }
}

TEST_F(AnimatedImageTest, HoldersOfOneFileShareOneImageAndFailuresAreNotKept) {
  // Nothing is cached for a load that fails, so once the file exists the next call decodes it.
  EXPECT_EQ(AcquireImageObject(u"late.gif"), nullptr);
  skin_.Write("late.gif", kThreeFrames);
  const auto first = AcquireImageObject(u"late.gif");
  ASSERT_NE(first, nullptr) << "a failed load is tried again";
  const auto second = AcquireImageObject(u"file='late.gif' dest='0,0,1,1'");
  EXPECT_EQ(first.get(), second.get()) << "decoded once for every holder";

  TempFolder other;
  other.Write("late.gif", GifOf(2, 2, {{0x00FF00, 0}}));
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(other.Path().string()));
  // The same name under another skin folder gives a different object, as its width shows, so the
  // cache tells the two files apart.
  const auto elsewhere = AcquireImageObject(u"late.gif");
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(elsewhere->first_frame->width, 2) << "another skin's file of the same name";
}

}  // namespace
