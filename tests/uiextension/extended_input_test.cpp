// The extended edit, rich edit and combo: extension attributes on top of the input controls',
// the edit's own state bits picking per-state colours, and the rich edit's and the combo's
// state images drawn on the canvas.

#include <gtest/gtest.h>

#include "paint/paint_manager.h"
#include "tests/support/png_file.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"
#include "uiextension/views/extension_classes.h"
#include "uiextension/views/extension_registry.h"

namespace {

class ExtendedInput : public testing::Test {
 protected:
  // SetUp registers the extension controls before any markup names them, resets the skin location
  // and points the paint manager at a fresh temporary folder. It then writes a 2 x 2 opaque red
  // n.png there, so normalimage="n.png" in the tests resolves. TearDown resets the location again,
  // so the folder does not outlive the test.
  void SetUp() override {
    RegisterExtensionControls();
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    skin_.Write("n.png", PngFrom(2, 2, [](int, int) { return 0xFFFF0000u; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }
  TempFolder skin_;
};

TEST_F(ExtendedInput, AttributesReachTheExtensionAndTheEdit) {
  LaidOutLayout layout(u"<Window><EditEx roundcorner=\"6\" tipvalue=\"Hint\" shadowblursize=\"3\"/></Window>",
                       {0, 0, 100, 30});
  auto* edit = dynamic_cast<CEditExUI*>(layout.Root());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Extension().corner_radius, 6);
  EXPECT_EQ(edit->Extension().shadow_blur_size, 3);
  EXPECT_EQ(edit->GetTipValue(), u"Hint");
  // The extension reads roundcorner into corner_radius, and the control does not also keep it as a
  // custom attribute.
  EXPECT_EQ(edit->GetCustomAttribute(u"roundcorner"), std::nullopt) << "the extension keeps its own";
}

TEST_F(ExtendedInput, ADisabledEditPicksItsDisabledBorderColour) {
  RenderedLayout picture(u"<Window><EditEx enabled=\"false\" bordersize=\"2\" roundcorner=\"4\" "
                         u"bordercolor=\"#FFFF0000\" disabledbordercolor=\"#FF0000FF\" bkcolor=\"#FFFFFFFF\"/></Window>",
                         100, 40);
  ASSERT_TRUE(picture.Ok());
  // (0, 20) lies on the straight left edge, inside the 2-pixel border, so its colour shows which
  // border colour the state chose: blue while disabled here, red once enabled below.
  EXPECT_EQ(picture.At(0, 20), 0xFF0000FFu) << "the state bits the edit keeps are the extension's";
  RenderedLayout enabled(u"<Window><EditEx bordersize=\"2\" roundcorner=\"4\" bordercolor=\"#FFFF0000\" "
                         u"disabledbordercolor=\"#FF0000FF\" bkcolor=\"#FFFFFFFF\"/></Window>",
                         100, 40);
  EXPECT_EQ(enabled.At(0, 20), 0xFFFF0000u);
}

TEST_F(ExtendedInput, TheRichEditDrawsItsStateImageOnTheCanvas) {
  // Only the canvas applies the control's opacity to images; the toolkit's step draws them
  // as they are.
  RenderedLayout rich(u"<Window><RichEditEx normalimage=\"n.png\" opacity=\"0.5\"/></Window>", 20, 20);
  RenderedLayout edit(u"<Window><EditEx normalimage=\"n.png\" opacity=\"0.5\" bkcolor=\"#00000000\"/></Window>", 20, 20);
  ASSERT_TRUE(rich.Ok());
  // Opaque red image at opacity 0.5: 255 x 0.5 = 127.5 gives alpha 0x80.
  EXPECT_EQ(rich.At(10, 10) >> 24, 0x80u);
  // With a fully transparent background the pixel shows only the image, which stays opaque red
  // despite opacity 0.5.
  EXPECT_EQ(edit.At(10, 10), 0xFFFF0000u) << "the edit uses its base's own step";
}

TEST_F(ExtendedInput, TheComboDrawsItsStateImageOnTheCanvasAndShowsItsSelection) {
  RenderedLayout combo(u"<Window><ComboEx normalimage=\"n.png\" opacity=\"0.5\" textcolor=\"#FF0000FF\" "
                       u"textpadding=\"30,0,0,0\"><ListLabelElement text=\"WWW\" selected=\"true\"/></ComboEx></Window>",
                       100, 20);
  ASSERT_TRUE(combo.Ok());
  ASSERT_NE(dynamic_cast<CComboExUI*>(combo.Root()), nullptr);
  EXPECT_EQ(combo.At(10, 10) >> 24, 0x80u) << "the image with the control's opacity";
  // bluish holds when a pixel's blue byte exceeds its red byte, which singles out the blue text
  // against the red image. The search box starts at x = 30, where textpadding places the text.
  const auto bluish = [](uint32_t px) { return (px & 0xFF) > ((px >> 16) & 0xFF); };
  EXPECT_GT(combo.InkWhere(bluish, {30, 0, 100, 20}).count, 0) << "the selected item's text";
}

}  // namespace
