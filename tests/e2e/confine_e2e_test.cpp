// --confine on the single render and the batch: a layout that names a file outside the skin
// folder (here by its absolute path, which the image lookup otherwise takes as it is) gets
// nothing from it, and the warnings say why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "png/base64.h"
#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class Confine : public testing::Test {
 protected:
  void SetUp() override {
    red_ = root_.Write("outside/red.png", PngFrom(4, 4, [](int, int) { return 0xFFFF0000u; }));
    layout_ = "<Window size=\"20,20\"><Control bkimage=\"" + red_.string() + "\"/></Window>";
    root_.Write("skin/form.xml", layout_);
  }

  std::string SkinSwitch() const { return "--skin_path=" + (root_.Path() / "skin").string(); }

  TempFolder root_;
  fs::path red_;
  std::string layout_;
};

TEST_F(Confine, TheSingleRenderReadsNothingOutsideTheSkin) {
  EXPECT_EQ(RenderPicture(layout_, {SkinSwitch()}).At(10, 10), 0xFF0000FFu);  // as before, without the switch
  const BinaryResult confined = RunLayoutRender(layout_, {SkinSwitch(), "--confine", "--warnings"});
  ASSERT_EQ(confined.exit_code, 0) << confined.errors;
  const std::optional<Picture> picture = DecodePicture(confined.output);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(10, 10), 0u);
  EXPECT_NE(confined.errors.find("warning: file \"" + red_.string() + "\" lies outside the skin folder; not read"),
            std::string::npos)
      << confined.errors;
}

TEST_F(Confine, TheBatchPassesItToEveryRender) {
  const fs::path out = root_.Path() / "out";
  const BinaryResult batch = RunLayoutRender(
      std::nullopt, {"batch", "--out=" + out.string(), SkinSwitch(), "--confine", "--warnings", (root_.Path() / "skin").string()});
  ASSERT_EQ(batch.exit_code, 0) << batch.errors;
  const auto text = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  const std::optional<Picture> picture = DecodePicture(Base64Encode(text(out / "form.png")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(10, 10), 0u);
  EXPECT_NE(text(out / "form.warnings.txt").find("lies outside the skin folder"), std::string::npos);
}

}  // namespace
