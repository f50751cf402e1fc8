// A confined skin reads only files inside its folder, however a name tries to leave it.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"
#include "skin/skin_location.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class ConfinedRead : public testing::Test {
 protected:
  void SetUp() override {
    root_.Write("outside/secret.xml", "secret");
    root_.Write("skin/Parts/inner.xml", "inner");
    fs::create_directory_symlink(root_.Path() / "outside", root_.Path() / "skin" / "out");
    fs::create_symlink(root_.Path() / "outside" / "secret.xml", root_.Path() / "skin" / "secret-link.xml");
    fs::create_symlink(root_.Path() / "skin" / "Parts" / "inner.xml", root_.Path() / "skin" / "inner-link.xml");
    SkinLocation::Instance().SetFolder(platform::Utf8ToUi((root_.Path() / "skin").string()));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  SkinReadStatus Read(const std::string& name, std::string& bytes) {
    return SkinLocation::Instance().Read(platform::Utf8ToUi(name), 1024, bytes);
  }

  TempFolder root_;
};

TEST_F(ConfinedRead, TakesOnlyWhatResolvesInsideTheFolder) {
  SkinLocation::Instance().SetConfined(true);
  const std::string absolute_secret = (root_.Path() / "outside" / "secret.xml").string();
  const std::vector<std::string> outside = {"../outside/secret.xml", "..\\outside\\secret.xml",
                                            "Parts/../../outside/secret.xml", "out/secret.xml",
                                            "OUT\\Secret.XML", "secret-link.xml",
                                            "../skin/../outside/secret.xml", "../../" + absolute_secret,
                                            absolute_secret,
                                            // Climbing out is refused even where the name comes back in.
                                            "../skin/Parts/inner.xml"};
  for (const std::string& name : outside) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kOpenFailed) << name;
    EXPECT_EQ(bytes, "") << name;
  }
  for (const char* name : {"Parts/inner.xml", "parts\\INNER.xml", "inner-link.xml", "Parts/../Parts/inner.xml"}) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kOk) << name;
    EXPECT_EQ(bytes, "inner") << name;
  }
}

TEST_F(ConfinedRead, TellsARefusedFileAsAWarning) {
  platform::WarningSink::Reset();
  platform::WarningSink::SwitchOn();
  SkinLocation::Instance().SetConfined(true);
  std::string bytes;
  Read("../outside/secret.xml", bytes);
  const std::vector<std::string> lines = platform::WarningSink::Lines();
  platform::WarningSink::Reset();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "file \"../outside/secret.xml\" lies outside the skin folder; not read");
}

TEST_F(ConfinedRead, UnconfinedReadsFollowTheNameAsBefore) {
  std::string bytes;
  EXPECT_EQ(Read("../outside/secret.xml", bytes), SkinReadStatus::kOk);
  EXPECT_EQ(bytes, "secret");
}

TEST_F(ConfinedRead, ZipEntriesThatClimbOutAreNotTaken) {
  WriteZip(root_.Path() / "skin" / "skin.zip",
           {{"../escape.xml", "escaped"}, {"parts/inner.xml", "zipped"}, {"/abs.xml", "absolute"}});
  SkinLocation::Instance().SetZip(u"skin.zip", true, u"");
  SkinLocation::Instance().SetConfined(true);
  for (const char* name : {"../escape.xml", "..\\escape.xml", "/abs.xml"}) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kZipEntryNotFound) << name;
  }
  std::string bytes;
  EXPECT_EQ(Read("Parts\\Inner.xml", bytes), SkinReadStatus::kOk);
  EXPECT_EQ(bytes, "zipped");
}

}  // namespace
