/*
 * Loads layout files by name through CLayoutXml::LoadFromFile from three sources: the skin folder
 * on disk, a skin zip on disk, and a zip held in memory. The tests check size limits, the message
 * of each failure, names written for Windows, zip passwords and a missing minizip library. The
 * fixture resets the SkinLocation singleton before and after each test, so a folder or zip chosen
 * by one test does not reach the next. It then points the paint manager at a fresh temporary
 * folder. Every load reuses the one CLayoutXml, so each error check reads the message of the load
 * just before it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "paint/paint_manager.h"
#include "platform/files/minizip_library.h"
#include "skin/layout_xml.h"
#include "tests/support/build_paths.h"
#include "tests/support/temp_folder.h"

namespace {

class LayoutXmlFile : public testing::Test {
 protected:
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  bool Load(const char16_t* name) { return xml_.LoadFromFile(name); }
  UiString Error() const { return xml_.GetLastErrorMessage(); }

  TempFolder skin_;
  CLayoutXml xml_;
};

// Pads "<A/>" with spaces to exactly size bytes, so a document at the limit still parses. A size
// below 4 would cut the element.
std::string DocumentOfSize(size_t size) {
  std::string text = "<A/>";
  text.resize(size, ' ');
  return text;
}

TEST_F(LayoutXmlFile, ReadsFromSkinFolderWithSizeLimits) {
  // The limit is inclusive: kMaxFileSize bytes load, and one byte more fails with an empty error
  // location.
  skin_.Write("exact.xml", DocumentOfSize(CLayoutXml::kMaxFileSize));
  skin_.Write("over.xml", DocumentOfSize(CLayoutXml::kMaxFileSize + 1));
  skin_.Write("empty.xml", "");
  // A UTF-8 byte order mark before the root is accepted when the layout is read from a file.
  skin_.Write("Sub/Layout.XML", "\xEF\xBB\xBF<Window/>");

  EXPECT_TRUE(Load(u"exact.xml"));
  EXPECT_FALSE(Load(u"over.xml"));
  EXPECT_EQ(Error(), u"File too large");
  EXPECT_EQ(xml_.GetLastErrorLocation(), u"");
  EXPECT_FALSE(Load(u"empty.xml"));
  EXPECT_EQ(Error(), u"File is empty");
  EXPECT_FALSE(Load(u"missing.xml"));
  EXPECT_EQ(Error(), u"Error opening file");

  // Written for Windows: backslash separators and another letter case.
  ASSERT_TRUE(Load(u"sub\\layout.xml"));
  EXPECT_EQ(xml_.GetRoot().GetName(), u"Window");
}

TEST_F(LayoutXmlFile, ReadsFromSkinZip) {
  WriteZip(skin_.Path() / "skin.zip",
           {{"layouts/Main.xml", "<Window size=\"1,2\"/>"}, {"empty.xml", ""}, {"bad.xml", "<A"}});
  // Each zip check runs once with the cached flag on and once with it off.
  for (const bool cached : {true, false}) {
    CPaintManagerUI::SetSkinZip(u"skin.zip", cached, u"");
    ASSERT_TRUE(Load(u"LAYOUTS\\main.xml")) << platform::UiToUtf8(Error());
    EXPECT_EQ(xml_.GetRoot().GetAttributeValue(u"size"), u"1,2");
    EXPECT_FALSE(Load(u"layouts\\other.xml"));
    EXPECT_EQ(Error(), u"Could not find ziped file");
    EXPECT_FALSE(Load(u"empty.xml"));
    EXPECT_EQ(Error(), u"File is empty");
    EXPECT_FALSE(Load(u"bad.xml"));
    EXPECT_EQ(Error(), u"Error parsing element name");
  }
  CPaintManagerUI::SetSkinZip(u"nothere.zip", false, u"");
  EXPECT_FALSE(Load(u"layouts\\main.xml"));
  EXPECT_EQ(Error(), u"Error opening zip file");
}

// Without minizip a skin zip, on disk or in memory, does not open, as an unreadable one does;
// it opens once the library is there again.
TEST_F(LayoutXmlFile, ZipWithoutMinizipFailsAsAnUnreadableOne) {
  WriteZip(skin_.Path() / "skin.zip", {{"a.xml", "<Zipped/>"}});
  // A file that is not a valid zip sets the message that every missing-library case below must
  // match.
  skin_.Write("broken.zip", "PK\x03\x04 not a zip");
  CPaintManagerUI::SetSkinZip(u"broken.zip", true, u"");
  EXPECT_FALSE(Load(u"a.xml"));
  const UiString unreadable = Error();
  EXPECT_EQ(unreadable, u"Error opening zip file");

  // The destructor resets the library file even when an ASSERT below returns early, so later tests
  // find minizip again.
  struct RestoreLibrary {
    ~RestoreLibrary() { platform::MinizipLibrary().SetFileForTesting(""); }
  } restore;
  platform::MinizipLibrary().SetFileForTesting("liblayout-render-test-absent.so.0");
  for (const bool cached : {true, false}) {
    CPaintManagerUI::SetSkinZip(u"skin.zip", cached, u"");
    EXPECT_FALSE(Load(u"a.xml"));
    EXPECT_EQ(Error(), unreadable);
  }
  std::ifstream in(skin_.Path() / "skin.zip", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CPaintManagerUI::SetSkinZipMemory(bytes, u"");
  EXPECT_FALSE(Load(u"a.xml"));
  EXPECT_EQ(Error(), unreadable);

  platform::MinizipLibrary().SetFileForTesting("");
  CPaintManagerUI::SetSkinZipMemory(bytes, u"");
  ASSERT_TRUE(Load(u"a.xml")) << platform::UiToUtf8(Error());
  EXPECT_EQ(xml_.GetRoot().GetName(), u"Zipped");
}

TEST_F(LayoutXmlFile, ZipEntryLimitAndPassword) {
  // The size limit applies to a zip entry just as it does to a file on disk.
  WriteZip(skin_.Path() / "big.zip", {{"over.xml", DocumentOfSize(CLayoutXml::kMaxFileSize + 1)}});
  CPaintManagerUI::SetSkinZip(u"big.zip", true, u"");
  EXPECT_FALSE(Load(u"over.xml"));
  EXPECT_EQ(Error(), u"File too large");

  // Made with another zip tool ("zip -P secret"): one stored and one deflated entry.
  std::filesystem::copy_file(std::filesystem::path(kFixturesFolder) / "locked.zip",
                             skin_.Path() / "locked.zip");
  CPaintManagerUI::SetSkinZip(u"locked.zip", true, u"secret");
  ASSERT_TRUE(Load(u"a.xml")) << platform::UiToUtf8(Error());
  EXPECT_EQ(xml_.GetRoot().GetName(), u"Locked");
  ASSERT_TRUE(Load(u"deflated.xml")) << platform::UiToUtf8(Error());
  EXPECT_EQ(xml_.GetRoot().GetAttributeValue(u"size"), u"7,8");
  // A wrong password and an empty one both fail as "Could not unzip file".
  for (const char16_t* password : {u"wrong", u""}) {
    CPaintManagerUI::SetSkinZip(u"locked.zip", true, password);
    EXPECT_FALSE(Load(u"a.xml"));
    EXPECT_EQ(Error(), u"Could not unzip file");
  }
}

TEST_F(LayoutXmlFile, ReadsFromZipInMemory) {
  WriteZip(skin_.Path() / "mem.zip", {{"dir/a.xml", "<InMemory/>"}});
  std::ifstream in(skin_.Path() / "mem.zip", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CPaintManagerUI::SetSkinZipMemory(bytes, u"");
  // An in-memory zip reports its name as "membuffer".
  EXPECT_EQ(CPaintManagerUI::GetSkinZip(), u"membuffer");
  ASSERT_TRUE(Load(u"dir\\A.xml"));
  EXPECT_EQ(xml_.GetRoot().GetName(), u"InMemory");
}

}  // namespace
