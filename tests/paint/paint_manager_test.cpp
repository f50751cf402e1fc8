/*
 * Tests CPaintManagerUI's font tables, its style and class-default tables, its default colours,
 * DPI rescaling and rendering a control to a bitmap. Each test builds its own manager. Fonts
 * registered with the last flag set land in a table that other managers see, and it survives
 * RemoveAllFonts. Style, default and colour settings made with a false flag stay in their manager.
 * The DPI test calls Init with a native window before SetInitSize and ApplyDpi, because both
 * resize that window.
 */
#include "paint/paint_manager.h"

#include <gtest/gtest.h>

#include "tests/support/print_geometry.h"

#include "controls/control.h"

namespace {

// Registering id 1 a second time replaces its record. A bold registered font reports weight 700.
// FindMatchingFont compares the face name case-sensitively and returns the very record registered
// under id 1.
TEST(PaintManager, FontTablesLastDefinitionWins) {
  CPaintManagerUI manager;
  manager.RegisterFont(1, u"Arial", 12, false, false, false, false);
  manager.RegisterFont(1, u"Tahoma", 14, true, false, false, false);
  const FontRecord* font = manager.FontRecordById(1);
  EXPECT_EQ(font->face, u"Tahoma");
  EXPECT_EQ(font->size, 14);
  EXPECT_EQ(font->Description().weight, 700);

  // Negative and unregistered ids both fall back to the base font record. On a fresh manager that
  // record is "MS Shell Dlg" at size 11.
  EXPECT_EQ(manager.FontRecordById(-1), manager.BaseFontRecord());
  EXPECT_EQ(manager.FontRecordById(77), manager.BaseFontRecord()) << "an unknown id is the base font";
  EXPECT_EQ(manager.BaseFontRecord()->face, u"MS Shell Dlg");
  EXPECT_EQ(manager.BaseFontRecord()->size, 11);

  manager.SetBaseFont(u"Tahoma", 14, true, false, false, false);
  EXPECT_EQ(manager.BaseFontRecord()->Description().weight, 1100) << "a bold base font is the stock weight + 700";
  EXPECT_EQ(manager.FindMatchingFont(u"Tahoma", 14, true, false, false), font);
  EXPECT_EQ(manager.FindMatchingFont(u"tahoma", 14, true, false, false), nullptr);
}

// 4101 carries the shared flag and survives RemoveAllFonts, and a second manager can see it. 4102
// does not, so it falls back to the base font.
TEST(PaintManager, SharedFontsOutliveTheWindowTable) {
  CPaintManagerUI manager;
  manager.RegisterFont(4101, u"Shared", 10, false, false, false, true);
  manager.RegisterFont(4102, u"Own", 10, false, false, false, false);
  manager.RemoveAllFonts();
  EXPECT_EQ(manager.FontRecordById(4101)->face, u"Shared");
  EXPECT_EQ(manager.FontRecordById(4102), manager.BaseFontRecord());
  CPaintManagerUI other;
  EXPECT_EQ(other.FontRecordById(4101)->face, u"Shared");
}

// DefineStyle keeps the first text given for a key, while SetClassDefaults keeps the last. Both
// lookups are case-sensitive and give an empty optional for an unknown key.
TEST(PaintManager, StylesFirstWinsDefaultsLastWins) {
  CPaintManagerUI manager;
  manager.DefineStyle(u"s", u"first", false);
  manager.DefineStyle(u"s", u"second", false);
  EXPECT_EQ(manager.StyleText(u"s"), u"first");
  EXPECT_FALSE(manager.StyleText(u"S").has_value()) << "keys are exact";
  manager.SetClassDefaults(u"Button", u"a=\"1\"", false);
  manager.SetClassDefaults(u"Button", u"b=\"2\"", false);
  EXPECT_EQ(manager.ClassDefaults(u"Button"), u"b=\"2\"");
  EXPECT_FALSE(manager.ClassDefaults(u"button").has_value());
}

// Colours are ARGB. A link colour set with the false flag stays in this manager, so a fresh one
// still reports its default 0xFF0000FF.
TEST(PaintManager, DefaultColors) {
  CPaintManagerUI manager;
  EXPECT_EQ(manager.GetDefaultColor(DefaultColor::kText), 0xFF000000u);
  EXPECT_EQ(manager.GetDefaultColor(DefaultColor::kLinkHover), 0xFFD3215Fu);
  manager.SetDefaultColor(DefaultColor::kLink, 0xFF123456, false);
  EXPECT_EQ(manager.GetDefaultColor(DefaultColor::kLink), 0xFF123456u);
  CPaintManagerUI fresh;
  EXPECT_EQ(fresh.GetDefaultColor(DefaultColor::kLink), 0xFF0000FFu) << "a window colour stays in its window";
}

// 144 dpi is 150% of 96. The 400 × 300 client area becomes 600 × 450, and a 12-unit font gets 18
// em pixels (12 × 1.5) while its stored size stays 12. Bold fonts rebuilt here ask for weight
// 1100, but their metrics report 1000.
TEST(PaintManager, ApplyDpiRescalesWindowAndFonts) {
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  manager.SetInitSize(400, 300);
  EXPECT_EQ(window.ClientRect(), (platform::Rect{0, 0, 400, 300}));
  manager.RegisterFont(2, u"Arial", 12, false, false, false, false);
  manager.RegisterFont(3, u"Arial", 12, true, false, false, false);
  manager.RegisterFont(4203, u"Arial", 12, true, false, false, true);
  ASSERT_EQ(manager.FontRecordById(3)->Description().weight, 700) << "registered bold";
  manager.ApplyDpi(144);
  EXPECT_EQ(window.ClientRect(), (platform::Rect{0, 0, 600, 450}));
  EXPECT_EQ(manager.FontRecordById(2)->Description().em_pixels, 18);
  EXPECT_EQ(manager.FontRecordById(2)->size, 12) << "the stored size stays unscaled";
  EXPECT_EQ(manager.GetDpiScaler().ScalePercent(), 150);
  // Every rebuilt bold font asks for the stock weight + 700; the font machinery takes at
  // most 1000, the heaviest weight it knows.
  for (const int32_t id : {3, 4203}) {
    EXPECT_EQ(manager.FontRecordById(id)->Description().weight, 1100) << id;
    EXPECT_EQ(manager.FontRecordById(id)->Metrics().weight, 1000) << id;
  }
  EXPECT_EQ(manager.FontRecordById(2)->Description().weight, 400);
}

// The result is null for a null control, for a control with no manager, and for a zero-width item
// rectangle (left 10, right 10). A 40 × 20 item gives a 40 × 20 bitmap whose corner pixel is 0,
// since nothing painted it.
TEST(PaintManager, RenderControlToBitmap) {
  CPaintManagerUI manager;
  EXPECT_EQ(manager.RenderControlToBitmap(nullptr), nullptr);
  auto root = std::make_unique<CControlUI>();
  CControlUI* control = root.get();
  EXPECT_EQ(manager.RenderControlToBitmap(control), nullptr) << "a control without manager";
  manager.AttachDialog(std::move(root));
  control->SetPosition({10, 10, 10, 50});
  EXPECT_EQ(manager.RenderControlToBitmap(control), nullptr) << "an empty item rectangle";
  control->SetPosition({10, 20, 50, 40});
  const auto bitmap = manager.RenderControlToBitmap(control);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 40);
  EXPECT_EQ(bitmap->Height(), 20);
  EXPECT_EQ(bitmap->PixelAt(0, 0), 0u);
}

}  // namespace
