// An installed copy, moved away from where it was installed, renders what the build tree's
// binary renders: it finds its resources from its own place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/picture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(InstallE2E, MovedInstalledCopyRendersTheSampleIdentically) {
  TempFolder folder;
  const fs::path prefix = folder.Path() / "prefix";
  const BinaryResult install =
      RunProgram(kCMakeProgram, std::nullopt, {"--install", kBuildFolder, "--prefix", prefix.string()});
  ASSERT_EQ(install.exit_code, 0) << install.output << install.errors;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "layout-render" / "fonts" / "fonts.conf"));
  EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "doc" / "layout-render" / "README.md"));
  // The page the usage text sends readers to for the limits.
  EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "doc" / "layout-render" / "docs" / "limits.md"));

  const fs::path moved = folder.Path() / "elsewhere";
  fs::rename(prefix, moved);
  const fs::path installed = moved / "bin" / "layout-render";
  ASSERT_TRUE(fs::is_regular_file(installed));

  const std::string sample = ReadFileBytes(fs::path(kExamplesFolder) / "sample.xml");
  const std::vector<std::string> arguments = {"--warnings", std::string("--skin_path=") + kExamplesFolder + "/"};
  const BinaryResult from_build = RunLayoutRender(sample, arguments);
  const BinaryResult from_install = RunProgram(installed.string(), sample, arguments);
  ASSERT_EQ(from_build.exit_code, 0);
  ASSERT_EQ(from_install.exit_code, 0);
  EXPECT_EQ(from_install.errors, from_build.errors);  // no resource went missing
  ASSERT_TRUE(DecodePicture(from_install.output).has_value());
  EXPECT_TRUE(from_install.output == from_build.output) << "the installed copy's picture differs";
}

}  // namespace
