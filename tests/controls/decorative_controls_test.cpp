// Animated, decorative and hosted controls in their still picture: the first frame of an
// animation, an upright ring, a rolling text before it rolls, a fading button, a group box's
// frame and title, a colour palette and empty hosts.

#include <gtest/gtest.h>

#include "controls/buttons/fade_button.h"
#include "controls/control_state.h"
#include "controls/decorative/color_palette.h"
#include "controls/decorative/embedded_host.h"
#include "controls/decorative/gif_anim.h"
#include "controls/decorative/group_box.h"
#include "controls/decorative/ring.h"
#include "controls/decorative/roll_text.h"
#include "paint/paint_manager.h"
#include "tests/support/gif_file.h"
#include "tests/support/png_file.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/temp_folder.h"

namespace {

// Opaque colours as 0xAARRGGBB, compared with pixels of the rendered bitmaps.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00;

// Builds a PNG in memory whose every pixel is argb, to be written into a skin folder.
std::string SolidPng(int width, int height, uint32_t argb) {
  return PngFrom(width, height, [argb](int, int) { return argb; });
}

// Pictures read from a skin folder of their own.
class SkinPictures : public testing::Test {
 protected:
  // Resetting the shared skin location before pointing it at the temporary folder keeps an earlier
  // test's folder out of image lookups; every test of this fixture then finds anim.gif, a 4 × 2
  // animation of three frames whose first is red.
  void SetUp() override {
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string()));
    skin_.Write("anim.gif", GifOf(4, 2, {{0xFF0000, 10}, {0x00FF00, 10}, {0x0000FF, 10}}));
  }
  // Reset again so that tests outside the fixture do not resolve images in this fixture's folder.
  void TearDown() override { SkinLocation::Instance().Reset(); }
  TempFolder skin_;
};

// --- Animated picture ---

TEST_F(SkinPictures, GifAnimShowsOnlyItsFirstFrameStretched) {
  // In the 200-wide row the 50-pixel control comes first, so the 100 × 50 animation covers x 50 to
  // 150 and y 0 to 50.
  RenderedLayout picture(u"<Window><HorizontalLayout><Control width=\"50\"/>"
                         u"<GifAnim name=\"gif\" width=\"100\" height=\"50\" bkimage=\"anim.gif\" bordersize=\"3\" "
                         u"bordercolor=\"#FF000000\" bkcolor=\"#FF00FF00\" text=\"Text\"/><Control/></HorizontalLayout>"
                         u"</Window>",
                         200, 80);
  ASSERT_TRUE(picture.Ok());
  const auto red = picture.InkWhere([](uint32_t px) { return px == kRed; }, {0, 0, 200, 80});
  EXPECT_EQ(red.box, (platform::Rect{50, 0, 150, 50}));
  EXPECT_EQ(red.count, 100 * 50) << "no border, background or text over the frame";
  // The same count of 5000 over the whole picture as for the red pixels means nothing besides the
  // frame is drawn anywhere.
  EXPECT_EQ(picture.InkOver(0, {0, 0, 200, 80}).count, 100 * 50) << "and nothing outside it";
  // Child 1 is the animation, after the 50-pixel control at index 0; in a still picture only the
  // first of its three frames is current.
  auto* gif = static_cast<CGifAnimUI*>(picture.Layout().Child(1)->AsInterface(u"GifAnim"));
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->GetFrameCount(), 3);
  EXPECT_EQ(gif->GetCurrentFrame(), 0);
}

TEST_F(SkinPictures, GifAnimSizesItselfAndSurvivesBadFiles) {
  // cut.gif keeps only the first 25 bytes of a one-frame file, and empty.gif is a file with no
  // frames.
  skin_.Write("cut.gif", GifOf(4, 2, {{0xFF0000, 10}}).substr(0, 25));
  skin_.Write("empty.gif", GifOf(4, 2, {}));
  // In the 60-pixel row the autosized animation takes x 0 to 4, then the three 10-pixel ones take
  // 4 to 14, 14 to 24 and 24 to 34.
  RenderedLayout picture(u"<Window><HorizontalLayout>"
                         u"<GifAnim autosize=\"true\" bkimage=\"file='anim.gif'\"/>"
                         u"<GifAnim width=\"10\" bkimage=\"missing.gif\" bkcolor=\"#FF00FF00\"/>"
                         u"<GifAnim width=\"10\" bkimage=\"cut.gif\"/>"
                         u"<GifAnim width=\"10\" bkimage=\"empty.gif\"/><Control/></HorizontalLayout></Window>",
                         60, 20);
  ASSERT_TRUE(picture.Ok());
  const auto red = picture.InkWhere([](uint32_t px) { return px == kRed; }, {0, 0, 4, 20});
  EXPECT_EQ(red.box, (platform::Rect{0, 0, 4, 2})) << "the image's own size";
  // Even the missing image's green background is absent, since the count over its column is zero.
  EXPECT_EQ(picture.InkOver(0, {4, 0, 14, 20}).count, 0) << "a missing image shows nothing at all";
  EXPECT_EQ(picture.InkOver(0, {24, 0, 34, 20}).count, 0) << "nor does one without frames";
}

// --- Ring ---

TEST_F(SkinPictures, RingDrawsItsImageUprightUnderTheLabel) {
  // The first ring spans x 0 to 40 and the second 40 to 80, each 30 high.
  RenderedLayout picture(u"<Window><HorizontalLayout>"
                         u"<Ring width=\"40\" bkimage=\"anim.gif\" bkcolor=\"#FF00FF00\" text=\"IH\" "
                         u"textcolor=\"#FFFFFFFF\" align=\"center\"/>"
                         u"<Ring width=\"40\" BkImage=\"anim.gif\" bkcolor=\"#FF00FF00\"/><Control/>"
                         u"</HorizontalLayout></Window>",
                         100, 30);
  ASSERT_TRUE(picture.Ok());
  // The red first frame is stretched over the ring's whole box, corner to corner.
  EXPECT_EQ(picture.At(0, 0), kRed);
  EXPECT_EQ(picture.At(39, 29), kRed) << "stretched over the whole ring";
  // Red frame pixels have no green, so more than five pixels with green above 0x80 can only come
  // from the white label.
  EXPECT_GT(picture.InkWhere([](uint32_t px) { return ((px >> 8) & 0xFF) > 0x80; }, {0, 0, 40, 30}).count, 5)
      << "the label's white text over it";
  // The second ring spells its image attribute BkImage, which is not matched, so only its green
  // background shows at (60, 15).
  EXPECT_EQ(picture.At(60, 15), kGreen) << "only the exact name is the ring's image";
}

// --- Rolling text ---

TEST(RollText, ShowsNoTextUntilItRolls) {
  const char16_t* markup =
      u"<Window><Font id=\"0\" name=\"Arial\" size=\"20\" default=\"true\"/><RollText text=\"WWWW\" "
      u"bkcolor=\"#FFFFFF00\" bordersize=\"1\" bordercolor=\"#FF0000FF\" textcolor=\"#FF000000\"/></Window>";
  LaidOutLayout layout(markup, {0, 0, 200, 40});
  auto* roll = static_cast<CRollTextUI*>(layout.Root()->AsInterface(u"RollText"));
  ASSERT_NE(roll, nullptr);
  const auto still = layout.Manager().RenderControlToBitmap(layout.Root());
  EXPECT_EQ(still->PixelAt(0, 0), kBlue) << "the border";
  // Before BeginRoll the whole middle row inside the 1-pixel border is the yellow background, with
  // no glyphs.
  for (int x = 1; x < 199; ++x) ASSERT_EQ(still->PixelAt(x, 20), kYellow) << x;

  // BeginRoll measures the text, so its extent is known only from here on.
  roll->BeginRoll();
  EXPECT_GT(roll->GetTextExtent(), 40);
  const auto rolling = layout.Manager().RenderControlToBitmap(layout.Root());
  int dark = 0;
  for (int x = 1; x < 199; ++x) dark += (rolling->PixelAt(x, 20) & 0xFF) < 0x80;
  EXPECT_GT(dark, 5) << "the text while rolling";
  // Setting a new text drops the measured extent back to 0 until it is measured again.
  roll->SetText(u"other");
  EXPECT_EQ(roll->GetTextExtent(), 0) << "a new text is measured again";
  roll->EndRoll();
  EXPECT_FALSE(roll->IsRolling());
}

// --- Fading button ---

class FadeButtonPicture : public SkinPictures {
 protected:
  // Four 2 × 2 images, one solid colour per state, so the centre pixel tells which image was
  // drawn.
  void SetUp() override {
    SkinPictures::SetUp();
    skin_.Write("n.png", SolidPng(2, 2, kRed));
    skin_.Write("h.png", SolidPng(2, 2, kGreen));
    skin_.Write("p.png", SolidPng(2, 2, kBlue));
    skin_.Write("d.png", SolidPng(2, 2, kYellow));
  }
  // The colour in the middle of a 20 × 20 fade button in the state given.
  uint32_t Shown(const char16_t* extra, uint32_t state) {
    // The extra attributes come after the four images, so a repeated name in extra, such as
    // pushedimage, replaces the earlier value.
    const UiString markup = u"<Window><FadeButton normalimage=\"n.png\" hotimage=\"h.png\" pushedimage=\"p.png\" "
                            u"disabledimage=\"d.png\" " + UiString(extra) + u"/></Window>";
    LaidOutLayout layout(markup.c_str(), {0, 0, 20, 20});
    auto* button = static_cast<CFadeButtonUI*>(layout.Root()->AsInterface(u"FadeButton"));
    // The state bits are forced on the button before the single render.
    button->SetButtonState(state);
    return layout.Manager().RenderControlToBitmap(layout.Root())->PixelAt(10, 10);
  }
};

TEST_F(FadeButtonPicture, HoverStartsNoFade) {
  EXPECT_EQ(Shown(u"", 0), kRed);
  EXPECT_EQ(Shown(u"", StateHot), kRed) << "the hot image waits for a fade";
  EXPECT_EQ(Shown(u"", StatePushed), kBlue);
  EXPECT_EQ(Shown(u"", StateDisabled), kRed) << "an enabled button clears the forced disabled bit";
  // Only the enabled attribute brings up the disabled image.
  EXPECT_EQ(Shown(u"enabled=\"false\"", 0), kYellow);
  EXPECT_EQ(Shown(u"pushedimage=\"\"", StatePushed), kRed) << "an empty pushed image falls back";
}

TEST_F(FadeButtonPicture, AFadeMixesTheTwoImages) {
  LaidOutLayout layout(u"<Window><FadeButton normalimage=\"n.png\" hotimage=\"h.png\"/></Window>", {0, 0, 20, 20});
  auto* button = static_cast<CFadeButtonUI*>(layout.Root()->AsInterface(u"FadeButton"));
  // ShowFade draws the step given by 128 between the normal and hot images; red and green both
  // above 0x30 show that the two are mixed.
  button->ShowFade(u"n.png", u"h.png", 128);
  const uint32_t mixed = layout.Manager().RenderControlToBitmap(layout.Root())->PixelAt(10, 10);
  EXPECT_GT((mixed >> 16) & 0xFF, 0x30u);
  EXPECT_GT((mixed >> 8) & 0xFF, 0x30u);
  EXPECT_NE(mixed, kRed);
  // After EndFade the hot image, the one the fade was heading to, is drawn alone.
  button->EndFade();
  EXPECT_EQ(layout.Manager().RenderControlToBitmap(layout.Root())->PixelAt(10, 10), kGreen)
      << "the image the fade ended on stays";
}

// --- Group box ---

TEST(GroupBox, FrameFivePixelsInsideAndTheTitleOverIt) {
  // The group box is the root of a 200 × 100 window, with a yellow background, a blue 1-pixel
  // frame and one red child.
  const char16_t* markup =
      u"<Window><Font id=\"0\" name=\"Arial\" size=\"16\" default=\"true\"/>"
      u"<GroupBox text=\"Title\" bordersize=\"1\" bordercolor=\"#FF0000FF\" bkcolor=\"#FFFFFF00\" "
      u"textcolor=\"#FF000000\"><Control bkcolor=\"#FFFF0000\"/></GroupBox></Window>";
  RenderedLayout picture(markup, 200, 100);
  ASSERT_TRUE(picture.Ok());
  auto* box = static_cast<CGroupBoxUI*>(picture.Layout().Root()->AsInterface(u"GroupBox"));
  ASSERT_NE(box, nullptr);
  // The title rect starts 20 pixels in at the top, and a five-letter title in a 16-point font is
  // wider than 20.
  const platform::Rect title = box->TitleRect();
  EXPECT_EQ(title.left, 20);
  EXPECT_EQ(title.top, 0);
  EXPECT_GT(title.Width(), 20);

  const auto blue = [](uint32_t px) { return px == kBlue; };
  // The frame sits 5 pixels inside every edge: its blue pixels span x 5 to 195 and y 5 to 95.
  EXPECT_EQ(picture.InkWhere(blue, {0, 0, 200, 100}).box, (platform::Rect{5, 5, 195, 95}));
  EXPECT_EQ(picture.InkWhere(blue, {title.left, 5, title.right, 6}).count, 0) << "the title covers the line";
  // Right of the title the top line is unbroken, one blue pixel per column from title.right up to
  // 195.
  EXPECT_EQ(picture.InkWhere(blue, {title.right, 5, 195, 6}).count, 195 - title.right);
  // Outside the frame, at x = 4, the background still shows.
  EXPECT_EQ(picture.At(4, 50), kYellow);
  const auto child = picture.InkWhere([](uint32_t px) { return px == kRed; }, {0, 0, 200, 100});
  EXPECT_EQ(child.box, (platform::Rect{20, 25, 180, 80})) << "children inside the inset";
  // Pixels dark in all three channels can only be the black text, and they must lie within the
  // title's columns, allowing one pixel past its right end.
  const auto ink = picture.InkWhere(
      [](uint32_t px) { return ((px >> 16) & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && (px & 0xFF) < 0x80; },
      {0, 0, 200, 100});
  ASSERT_GT(ink.count, 10) << "the title's text";
  EXPECT_GE(ink.box.left, title.left);
  EXPECT_LE(ink.box.right, title.right + 1);
}

TEST(GroupBox, WithoutABackgroundTheLineShowsUnderTheTitle) {
  // Without a background nothing hides the top line under the title.
  RenderedLayout picture(u"<Window><GroupBox text=\"Title\" bordersize=\"1\" bordercolor=\"#FF0000FF\"/></Window>", 200,
                         100);
  auto* box = static_cast<CGroupBoxUI*>(picture.Layout().Root()->AsInterface(u"GroupBox"));
  const platform::Rect title = box->TitleRect();
  EXPECT_GT(picture.InkWhere([](uint32_t px) { return px == kBlue; }, {title.left, 5, title.right, 6}).count, 0);
  // No bordersize means no frame, but the title text is still drawn.
  RenderedLayout no_frame(u"<Window><GroupBox text=\"Title\" bordercolor=\"#FF0000FF\"/></Window>", 200, 100);
  EXPECT_EQ(no_frame.InkWhere([](uint32_t px) { return px == kBlue; }, {0, 0, 200, 100}).count, 0)
      << "no frame without a border size";
  EXPECT_GT(no_frame.InkOver(0, {0, 0, 200, 100}).count, 10) << "but the title";
}

// --- Colour palette ---

TEST(ColorPalette, HuesAcrossLightnessDownAndABarOfSaturation) {
  // In a 400 × 230 box the palette fills the top 200 rows, with hue running left to right and
  // lightness top to bottom; the rows below it stay empty up to the saturation bar, read at row
  // 225.
  RenderedLayout picture(u"<Window><ColorPalette/></Window>", 400, 230);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(0, 0), 0xFFFFFFFFu) << "white at the top";
  EXPECT_EQ(picture.At(0, 100), kRed) << "full colours half way down, red at the left";
  EXPECT_EQ(picture.At(200, 100), 0xFF00FFFFu) << "cyan half way across";
  EXPECT_LT(picture.At(300, 199) & 0xFFFFFF, 0x0A0A0Au) << "nearly black at the bottom";
  EXPECT_EQ(picture.At(0, 200), 0u) << "the gap below the palette";
  EXPECT_EQ(picture.At(0, 225), 0xFF808080u) << "the bar starts grey";
  // The bar's right end has almost no red and almost full blue, matching the cyan the palette
  // selects with no colour set, at the point (200, 100).
  const uint32_t end = picture.At(399, 225);
  EXPECT_LT((end >> 16) & 0xFF, 4u);
  EXPECT_GT(end & 0xFF, 0xFBu) << "and ends at the current colour";

  auto* palette = static_cast<CColorPaletteUI*>(picture.Layout().Root()->AsInterface(u"ColorPalette"));
  EXPECT_EQ(palette->GetSelectColor(), 0xFF00FFFFu);
  EXPECT_EQ(palette->GetThumbPoint(), (platform::Point{200, 100}));
}

TEST(ColorPalette, HslConversion) {
  // Hue is a fraction of the full circle, so thirds give the three primaries at full saturation
  // and half lightness.
  EXPECT_EQ(HslToArgb(0, 1, 0.5), kRed);
  EXPECT_EQ(HslToArgb(1.0 / 3, 1, 0.5), kGreen);
  EXPECT_EQ(HslToArgb(2.0 / 3, 1, 0.5), kBlue);
  // With zero saturation the lightness alone sets every channel: 0.25 × 255 = 63.75 is expected as
  // 0x40, so the channel is rounded rather than truncated.
  EXPECT_EQ(HslToArgb(0.25, 0, 0.25), 0xFF404040u) << "no saturation is grey";
  EXPECT_EQ(HslToArgb(0.5, 1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(HslToArgb(0.5, 1, 0), 0xFF000000u);
}

TEST(ColorPalette, ThumbCentredOnItsPoint) {
  // This test sets the skin folder itself instead of using the fixture, and resets the shared
  // location right after rendering.
  TempFolder skin;
  SkinLocation::Instance().Reset();
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin.Path().string()));
  skin.Write("thumb.png", SolidPng(4, 4, 0xFFFF00FF));
  RenderedLayout picture(u"<Window><ColorPalette thumbimage=\"thumb.png\" palletheight=\"100\"/></Window>", 360, 150);
  SkinLocation::Instance().Reset();
  const auto thumb = picture.InkWhere([](uint32_t px) { return px == 0xFFFF00FF; }, {0, 0, 360, 150});
  // In a 360-wide palette 100 rows high, the thumb's point is (180, 50), so a 4 × 4 thumb centred
  // there spans 178 to 182 and 48 to 52.
  EXPECT_EQ(thumb.box, (platform::Rect{178, 48, 182, 52})) << "at hue 180 of 360, lightness 100 of 200";
}

TEST(ColorPalette, ExtremeSizesStayBounded) {
  // Sizes of 100000 are held in: the bar height comes back as 150, and the working bitmap keeps
  // the fixed width kWorkWidth.
  RenderedLayout huge(u"<Window><VerticalLayout><ColorPalette width=\"100000\" height=\"100000\" "
                      u"palletheight=\"100000\" barheight=\"100000\"/></VerticalLayout></Window>",
                      100, 100);
  ASSERT_TRUE(huge.Ok());
  EXPECT_EQ(huge.At(0, 0), 0xFFFFFFFFu);
  auto* palette = static_cast<CColorPaletteUI*>(huge.Layout().Child(0)->AsInterface(u"ColorPalette"));
  EXPECT_EQ(palette->GetBarHeight(), 150);
  EXPECT_EQ(palette->GetWorkingBitmap()->Width(), CColorPaletteUI::kWorkWidth);

  // A floating palette at 2,2,2,2 has no width or height, and its negative heights give it no room
  // either, so only the blue parent shows.
  RenderedLayout empty(u"<Window><VerticalLayout bkcolor=\"#FF0000FF\"><ColorPalette float=\"true\" pos=\"2,2,2,2\" "
                       u"palletheight=\"-5\" barheight=\"-5\"/></VerticalLayout></Window>",
                       10, 10);
  ASSERT_TRUE(empty.Ok());
  EXPECT_EQ(empty.InkOver(kBlue, {0, 0, 10, 10}).count, 0) << "a palette without room draws nothing";
}

TEST(ColorPalette, PalettesOfOneColourShareTheirPictures) {
  // A layout may hold as many palettes as it holds controls; their pictures cost one bitmap.
  LaidOutLayout layout(u"<Window><HorizontalLayout><ColorPalette/><ColorPalette/></HorizontalLayout></Window>",
                       {0, 0, 200, 100});
  // Both palettes are in their default colour, so they must return the very same working bitmap
  // rather than equal copies.
  const auto* first = static_cast<CColorPaletteUI*>(layout.Child(0)->AsInterface(u"ColorPalette"));
  const auto* second = static_cast<CColorPaletteUI*>(layout.Child(1)->AsInterface(u"ColorPalette"));
  ASSERT_NE(first->GetWorkingBitmap(), nullptr);
  EXPECT_EQ(first->GetWorkingBitmap(), second->GetWorkingBitmap());
}

// --- Hosts ---

TEST(EmbeddedHosts, DrawNothingAtAll) {
  // Each of the three host elements draws nothing, whatever background, border, text or image its
  // markup asks for.
  for (const char16_t* element : {u"ActiveX", u"WebBrowser", u"Flash"}) {
    const UiString markup = u"<Window><" + UiString(element) +
                            u" bkcolor=\"#FFFF0000\" bordersize=\"2\" bordercolor=\"#FF0000FF\" text=\"Text\" "
                            u"bkimage=\"x.png\"/></Window>";
    RenderedLayout picture(markup.c_str(), 50, 30);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.InkOver(0, {0, 0, 50, 30}).count, 0) << platform::UiToUtf8(element);
  }
}

}  // namespace
