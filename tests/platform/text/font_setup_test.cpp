/*
 * Checks that font setup loads the font configuration shipped with the program, that Windows face
 * names resolve to families that are installed, and that fonts loaded through the process font map
 * really contain the glyphs of the scripts they stand in for. InitializeFonts is expected to
 * succeed again when called a second time. The Pango checks build each font from a description
 * string at a 12 pixel absolute size, load it through ProcessFontMap and LayoutContext, and free
 * every description and release every font they get back.
 */
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>

#include "platform/text/font_map.h"
#include "platform/text/font_setup.h"

namespace {

using platform::ResolvedFamily;

TEST(FontSetup, LoadsTheShippedConfigurationOnce) {
  // The second call must also report success, so calling setup from several places stays harmless.
  EXPECT_TRUE(platform::InitializeFonts());
  EXPECT_TRUE(platform::InitializeFonts());
  EXPECT_TRUE(platform::FontConfigurationPath().ends_with("resources/fonts/fonts.conf"));
  // A configuration file that does not exist gives a null font map instead of one with no fonts.
  EXPECT_EQ(platform::CreateFontMap("/nonexistent/fonts.conf"), nullptr);
}

// label names the instantiated test, face is the name a Windows skin would ask for, in UTF-16, and
// family is what ResolvedFamily must return for it.
struct FaceCase {
  const char* label;
  const char16_t* face;
  const char* family;
};

class FaceMapping : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceMapping, ResolvesToInstalledFamily) {
  EXPECT_EQ(ResolvedFamily(GetParam().face), GetParam().family);
}

// Native-script spellings must map like their Latin names, "ARIAL" shows that matching ignores
// case, and a name that matches nothing falls to the default Latin family.
constexpr FaceCase kFaces[] = {
    {"YaHei", u"Microsoft YaHei", "Noto Sans CJK SC"},
    {"YaHeiInChinese", u"微软雅黑", "Noto Sans CJK SC"},
    {"SimHei", u"SimHei", "Noto Sans CJK SC"},
    {"SimHeiInChinese", u"黑体", "Noto Sans CJK SC"},
    {"SimSun", u"SimSun", "Noto Serif CJK SC"},
    {"SimSunInChinese", u"宋体", "Noto Serif CJK SC"},
    {"YuGothicUi", u"Yu Gothic UI", "Noto Sans CJK JP"},
    {"MalgunGothic", u"Malgun Gothic", "Noto Sans CJK KR"},
    {"LeelawadeeUi", u"Leelawadee UI", "Noto Sans Thai"},
    {"NirmalaUi", u"Nirmala UI", "Noto Sans Devanagari"},
    {"Mangal", u"Mangal", "Noto Sans Devanagari"},
    {"Arial", u"Arial", "Liberation Sans"},
    {"ArialInCapitals", u"ARIAL", "Liberation Sans"},
    {"SegoeUi", u"Segoe UI", "Liberation Sans"},
    {"MsShellDlg", u"MS Shell Dlg", "Liberation Sans"},
    {"Verdana", u"Verdana", "DejaVu Sans"},
    {"Tahoma", u"Tahoma", "DejaVu Sans"},
    {"Impact", u"Impact", "DejaVu Sans"},
    {"UnknownFace", u"No Such Face Anywhere", "Liberation Sans"},
};
INSTANTIATE_TEST_SUITE_P(WindowsFaces, FaceMapping, testing::ValuesIn(kFaces),
                         [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.label); });

TEST(FontSetup, ChineseFacesCoverChineseGlyphs) {
  for (const char* face : {"Microsoft YaHei", "SimSun"}) {
    PangoFontDescription* description = pango_font_description_from_string(face);
    // Pango sizes are in units of PANGO_SCALE, so 12 * PANGO_SCALE is 12 device pixels.
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    platform::GObjectPtr<PangoFont> font(
        pango_font_map_load_font(platform::ProcessFontMap(), platform::LayoutContext(false), description));
    // pango_font_description_from_string allocates a new description, so it is freed once the font
    // is loaded.
    pango_font_description_free(description);
    ASSERT_NE(font, nullptr) << face;
    // The font must cover the character itself, not reach it through another fallback font.
    EXPECT_TRUE(pango_font_has_char(font.get(), U'中')) << face;
  }
}

// The face the "th" language gives every font, and the usual Latin face, reach Thai and
// Devanagari glyphs through the fallback list.
TEST(FontSetup, ThaiAndDevanagariFallBackToFamiliesThatHaveThem) {
  const struct {
    gunichar character;
    const char* family;
  } scripts[] = {{U'ก', "Noto Sans Thai"}, {U'क', "Noto Sans Devanagari"}};
  for (const char* face : {"Tahoma", "Arial"}) {
    PangoFontDescription* description = pango_font_description_from_string(face);
    pango_font_description_set_absolute_size(description, 12 * PANGO_SCALE);
    // The language is set to "en" so that the Thai and Devanagari families are reached only by
    // character coverage, never picked for the language.
    platform::GObjectPtr<PangoFontset> fontset(pango_font_map_load_fontset(
        platform::ProcessFontMap(), platform::LayoutContext(false), description, pango_language_from_string("en")));
    pango_font_description_free(description);
    ASSERT_NE(fontset, nullptr) << face;
    for (const auto& script : scripts) {
      // pango_fontset_get_font hands back a new reference, which GObjectPtr releases at the end of
      // each pass.
      platform::GObjectPtr<PangoFont> font(pango_fontset_get_font(fontset.get(), script.character));
      ASSERT_NE(font, nullptr) << face;
      EXPECT_TRUE(pango_font_has_char(font.get(), script.character)) << face;
      // pango_font_describe returns a new description, freed once its family has been compared.
      PangoFontDescription* chosen = pango_font_describe(font.get());
      EXPECT_STREQ(pango_font_description_get_family(chosen), script.family) << face;
      pango_font_description_free(chosen);
    }
  }
}

}  // namespace
