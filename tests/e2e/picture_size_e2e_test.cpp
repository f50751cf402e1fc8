// The picture's size as the layout decides it, through the binary.

#include <gtest/gtest.h>

#include "png/base64.h"
#include "tests/support/picture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

// One case pairs a layout fed on standard input with the width and height the decoded picture must
// have.
struct SizeCase {
  const char* label;
  std::string layout;
  int width;
  int height;
};

// Lets googletest print a case by its label instead of dumping its fields.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.label; }

// Three sizes recur: 1200 × 800 where neither the Window nor the root gives a size, 390 × 272
// where the built-in fallback layout replaces the document, and 16384 where a huge size is
// bounded. In "root width without height", for example, width 300 comes from the root and the
// height falls back to 800.
const SizeCase kSizeCases[] = {
    {"window size", "<Window size=\"400,300\"><VerticalLayout/></Window>", 400, 300},
    {"root width without height", "<Window><VerticalLayout width=\"300\"/></Window>", 300, 800},
    {"neither size nor root size", "<Window><HorizontalLayout/></Window>", 1200, 800},
    {"only the first top-level control is the root",
     "<Window><Control width=\"100\" height=\"50\"/><Control width=\"200\" height=\"60\"/></Window>", 100, 50},
    {"size written with a space", "<Window size=\"64, 32\"><Control/></Window>", 64, 32},
    {"huge window size is bounded", "<Window size=\"2000000000,30\"><Control/></Window>", 16384, 30},
    {"negative window size falls back to the root", "<Window size=\"-5,-5\"><Control width=\"20\"/></Window>", 20, 800},
    {"huge root width is bounded", "<Window><Control width=\"2000000000\" height=\"10\"/></Window>", 16384, 10},
    {"style naming itself",
     "<Window size=\"10,10\"><Style name=\"a\" value=\"style=&quot;a&quot;\"/><Control style=\"a\"/></Window>", 10, 10},
    {"contain document in the 1200 x 800 frame", "<Contain><Control width=\"10\"/></Contain>", 1200, 800},
    {"contain in lower case", "<contain><Control/></contain>", 1200, 800},
    {"container is not a contain document", "<Container><Control width=\"30\" height=\"20\"/></Container>", 30, 20},
    {"white space first: taken for a file, fallback", "\n<Window size=\"10,10\"><Control/></Window>", 390, 272},
    {"white space first in a contain document: empty frame", "\n<Contain><Control/></Contain>", 1200, 800},
    {"no control at all: fallback", "<Window><Foo/></Window>", 390, 272},
    {"include with a billion repetitions",
     "<Window size=\"8,8\"><VerticalLayout>"
     "<Include count=\"1000000000\" source=\"&lt;Window&gt;&lt;Control/&gt;&lt;/Window&gt;\"/>"
     "</VerticalLayout></Window>", 8, 8},
};

class PictureSize : public testing::TestWithParam<SizeCase> {};

// Each case must exit with 0 and write a single line with no newline, since the picture arrives as
// base64 text. That text must decode to a picture of the expected size.
TEST_P(PictureSize, MatchesTheLayout) {
  const SizeCase& c = GetParam();
  const BinaryResult result = RunLayoutRender(c.layout);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(result.output.find('\n'), std::string::npos);
  const auto picture = DecodePicture(result.output);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PictureSize, testing::ValuesIn(kSizeCases), LabelName());

// The contain document is placed in the 1200 × 800 frame, and the class default colours its
// 100-high control green. The probe at (600,50) lands inside the control; (600,150), below it,
// must stay transparent.
TEST(PictureContent, ContentSitsInsideTheFrame) {
  const BinaryResult result =
      RunLayoutRender("<Contain><Default name=\"Control\" value=\"bkcolor=&quot;#FF00FF00&quot;\"/>"
                      "<Control height=\"100\"/></Contain>");
  ASSERT_EQ(result.exit_code, 0);
  const auto picture = DecodePicture(result.output);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->At(600, 50), 0x00FF00FFu) << "the content's resources and class defaults apply";
  EXPECT_EQ(picture->At(600, 150), 0u);
}

TEST(PictureContent, EmptyLayoutsAreFullyTransparent) {
  const BinaryResult result = RunLayoutRender("<Window size=\"40,30\"><VerticalLayout/></Window>");
  const auto picture = DecodePicture(result.output);
  ASSERT_TRUE(picture.has_value());
  // Samples every seventh pixel in both directions. No colour is set anywhere, so each sample must
  // be 0, fully transparent.
  for (int y = 0; y < picture->height; y += 7) {
    for (int x = 0; x < picture->width; x += 7) EXPECT_EQ(picture->At(x, y), 0u) << x << "," << y;
  }
}

TEST(PictureContent, SelfIncludingSkinFileEnds) {
  TempFolder skin;
  // The skin file includes itself under a name that differs from the written one only in case, and
  // so does the layout. The render must still finish, with the width 33 of the outer
  // VerticalLayout.
  skin.Write("Self.xml", "<Window><Include source=\"self.xml\"/><Control/></Window>");
  const BinaryResult result =
      RunLayoutRender("<Window><VerticalLayout width=\"33\"><Include source=\"SELF.xml\"/></VerticalLayout></Window>",
                      {"--skin_path=" + skin.Path().string()});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(DecodePicture(result.output)->width, 33);
}

}  // namespace

namespace {

TEST(PictureDpi, SwitchScalesWindowAndBorders) {
  const std::string layout =
      "<Window size=\"400,300\"><VerticalLayout bkcolor=\"#FF00FF00\" bordersize=\"2\" bordercolor=\"#FFFF0000\"/></Window>";
  struct Case {
    const char* dpi;
    int width, height, border;
  } cases[] = {{"--dpi=144", 600, 450, 3}, {"--dpi=192", 800, 600, 4}, {"--dpi=500", 400, 300, 2}, {"--dpi=x", 400, 300, 2}};
  for (const auto& c : cases) {
    const BinaryResult result = RunLayoutRender(layout, {c.dpi});
    ASSERT_EQ(result.exit_code, 0) << c.dpi;
    const auto picture = DecodePicture(result.output);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, c.width) << c.dpi;
    EXPECT_EQ(picture->height, c.height) << c.dpi;
    EXPECT_EQ(picture->At(c.border - 1, 100), 0xFF0000FFu) << c.dpi << ": last border column";
    EXPECT_EQ(picture->At(c.border, 100), 0x00FF00FFu) << c.dpi << ": first inner column";
  }
}

// Sizes whose scaling leaves the 32-bit range are cut to the largest picture, like sizes that
// are too large at 96 DPI, instead of wrapping around.
TEST(PictureDpi, SizesTooLargeToScaleAreCut) {
  struct Case {
    const char* layout;
    int width, height;
  } cases[] = {{"<Window><VerticalLayout width=\"2000000000\" height=\"60\"/></Window>", 16384, 60},
               {"<Window size=\"2000000000,60\"><VerticalLayout/></Window>", 16384, 90}};
  for (const auto& c : cases) {
    const BinaryResult result = RunLayoutRender(c.layout, {"--dpi=144"});
    ASSERT_EQ(result.exit_code, 0) << c.layout;
    const auto picture = DecodePicture(result.output);
    ASSERT_TRUE(picture.has_value()) << c.layout;
    EXPECT_EQ(picture->width, c.width) << c.layout;
    EXPECT_EQ(picture->height, c.height) << c.layout;
  }
}

}  // namespace

namespace {

// The largest picture under a memory cap. Its 1 GiB bitmap and a little more is enough: the
// encoder holds a few pieces of the filtered rows at a time, never the whole. Without room for
// the bitmap the render fails cleanly (exit 1, nothing on standard output, one line on
// standard error) instead of crashing.
TEST(LargestPicture, RendersWithinItsBitmapOrFailsCleanly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves far more address space than the cap";
#else
  // 16384 × 16384 pixels at 4 bytes each is 1 GiB, the bitmap the comment above refers to.
  const std::string layout = "<Window size=\"16384,16384\"><Control bkcolor=\"#FF336699\"/></Window>";
  // The third argument is the memory cap: 1280 << 20 bytes is 1280 MiB, leaving 256 MiB above the
  // bitmap.
  const BinaryResult fits = RunLayoutRender(layout, {}, size_t{1280} << 20);
  EXPECT_EQ(fits.exit_code, 0) << fits.errors;
  // Signature and the header chunk's 16,384 × 16,384, as the first 36 characters show them.
  const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0", 27);
  EXPECT_TRUE(fits.output.starts_with(Base64Encode(header))) << fits.output.substr(0, 64);

  // 768 MiB is less than the 1 GiB bitmap, so this render cannot hold the picture.
  const BinaryResult short_of_memory = RunLayoutRender(layout, {}, size_t{768} << 20);
  EXPECT_EQ(short_of_memory.exit_code, 1);
  // Comparing only the first 64 characters still requires empty output, while keeping any failure
  // message short.
  EXPECT_EQ(short_of_memory.output.substr(0, 64), "");
  EXPECT_EQ(short_of_memory.errors, "layout-render: not enough memory for the picture\n");
#endif
}

}  // namespace
