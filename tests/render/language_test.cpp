/*
 * Tests three language steps. CharsetForLanguage maps a language code to a charset number,
 * ApplyLanguage fills the shared resource index with the texts of a language file, and
 * ApplyLanguageFonts rewrites a paint manager's fonts from the shared font table. The fixture
 * resets the resource index, font table and skin location around each test and points the skin
 * folder at a fresh temporary folder, so the files a test writes there are the ones the calls
 * read.
 */
#include "render/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "paint/paint_manager.h"
#include "platform/files/file_system.h"
#include "render/font_table.h"
#include "skin/resource_index.h"
#include "tests/support/temp_folder.h"

namespace {

class LanguageTest : public testing::Test {
 protected:
  void SetUp() override {
    CResourceIndex::GetInstance().Reset();
    FontTable::Instance().Clear();
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
  }
  void TearDown() override {
    CResourceIndex::GetInstance().Reset();
    FontTable::Instance().Clear();
    SkinLocation::Instance().Reset();
  }
  TempFolder skin_;
};

TEST_F(LanguageTest, CharsetByExactCode) {
  struct Case {
    const char16_t* code;
    int32_t charset;
  } cases[] = {{u"arabic", 178}, {u"Arabic", 1}, {u"fr", 238}, {u"de", 238}, {u"it", 238},
               {u"ja", 128},     {u"ru", 204},   {u"zh_cn", 1}, {u"", 1}};
  for (const auto& c : cases) EXPECT_EQ(CharsetForLanguage(c.code), c.charset) << platform::UiToUtf8(c.code);
}

TEST_F(LanguageTest, TextsFromTheSkinThenBesideTheProgram) {
  skin_.Write("Language/xx.xml", "\xEF\xBB\xBF<Language><Text id=\"hello\" value=\"Hallo\"/></Language>");
  ApplyLanguage(u"xx");
  auto& index = CResourceIndex::GetInstance();
  EXPECT_EQ(index.GetLanguage(), u"xx");
  EXPECT_EQ(index.GetText(u"hello"), u"Hallo") << "a skin file may start with a byte-order mark";

  // A file beside the program wins over the skin, and is read as text: a byte-order mark
  // makes it a file name that loads nothing.
  const std::filesystem::path beside = std::filesystem::path(platform::ExecutableFolder()) / "language";
  std::filesystem::create_directories(beside);
  const auto file = beside / "zz-test.xml";
  // The skin holds the same id with another value, so "beside" shows which file won.
  skin_.Write("language/zz-test.xml", "<Language><Text id=\"hello\" value=\"from skin\"/></Language>");
  std::ofstream(file) << "<Language><Text id=\"hello\" value=\"beside\"/></Language>";
  ApplyLanguage(u"zz-test");
  EXPECT_EQ(index.GetText(u"hello"), u"beside");
  // With a byte-order mark the beside file still wins over the skin, yet it loads nothing, and
  // GetText falls back to the id itself.
  std::ofstream(file) << "\xEF\xBB\xBF<Language><Text id=\"hello\" value=\"beside\"/></Language>";
  ApplyLanguage(u"zz-test");
  EXPECT_EQ(index.GetText(u"hello"), u"hello");
  std::filesystem::remove(file);

  ApplyLanguage(u"missing");
  EXPECT_EQ(index.GetText(u"hello"), u"hello") << "the table is reset even when no file is found";
}

TEST_F(LanguageTest, FontTableFacesByLanguage) {
  skin_.Write("font.xml",
              "<Fonts><Font id=\"1\" name=\"Arial\" size=\"14\"/><Font id=\"2\" name=\"Impact\" bold=\"true\"/>"
              "<Font id=\"3\" name=\"Tahoma\" default=\"true\"/><Font id=\"4\" name=\"Verdana\" default=\"true\"/>"
              "</Fonts>");
  FontTable::Instance().LoadOnce();
  ASSERT_EQ(FontTable::Instance().Fonts().size(), 4u);
  // Japanese replaces every face, Korean replaces only Arial, and English replaces none. The base
  // is Tahoma, the first of the two default fonts.
  struct Case {
    const char16_t* language;
    const char16_t* arial_becomes;
    const char16_t* impact_becomes;
    const char16_t* base;
  } cases[] = {
      {u"ja", u"Yu Gothic UI", u"Yu Gothic UI", u"Yu Gothic UI"},
      {u"ko", u"Malgun Gothic", u"Impact", u"Malgun Gothic"},
      {u"en", u"Arial", u"Impact", u"Tahoma"},
  };
  for (const auto& c : cases) {
    // Each case uses a fresh manager with a font 7 of its own, which ApplyLanguageFonts must drop;
    // afterwards id 7 resolves to the base font record.
    CPaintManagerUI manager;
    manager.RegisterFont(7, u"Own", 10, false, false, false, false);
    ApplyLanguageFonts(manager, c.language);
    EXPECT_EQ(manager.FontRecordById(1)->face, c.arial_becomes) << platform::UiToUtf8(c.language);
    EXPECT_EQ(manager.FontRecordById(2)->face, c.impact_becomes) << platform::UiToUtf8(c.language);
    EXPECT_EQ(manager.BaseFontRecord()->face, c.base) << "the first default font is the base";
    EXPECT_EQ(manager.FontRecordById(7), manager.BaseFontRecord()) << "the window's own fonts are removed";
  }
}

}  // namespace
