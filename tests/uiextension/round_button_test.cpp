/*
 * Tests the round button extension by laying out one CRoundButtonUI inside a transparent window
 * with a 10-pixel inset and rendering it to a bitmap. RoundButtonPicture builds the markup,
 * registers the controls once and sets an optional button state before rendering. It then exposes
 * the pixels and the button. The tests check which attributes the extension keeps and which reach
 * the base, how the background colour list is chosen per state, and how borders, opacity, corner
 * clipping, state images, gradient text and dash scaling turn out.
 */
#include "uiextension/views/round_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "controls/control_state.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"
#include "uiextension/views/extension_registry.h"

namespace {

using testing::ElementsAre;

// One round button at (10, 10, width + 10, height + 10) of a transparent window, in a state.
class RoundButtonPicture {
 public:
  // The window is 20 pixels larger than the button each way, to match the 10-pixel inset on every
  // side. If the first child is not a round button, no bitmap is made and Ok reports false. The
  // state is applied before rendering, so the picture shows it.
  RoundButtonPicture(const std::u16string& attributes, int width, int height, uint32_t state = 0)
      : layout_(Markup(attributes, width, height).c_str(), {0, 0, width + 20, height + 20}) {
    button_ = dynamic_cast<CRoundButtonUI*>(layout_.Child(0));
    if (!button_) return;
    if (state) button_->SetButtonState(state);
    bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  CRoundButtonUI* Button() const { return button_; }
  bool Ok() const { return bitmap_ != nullptr; }
  uint32_t At(int x, int y) const { return bitmap_->PixelAt(x, y); }
  uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(At(x, y) >> 24); }
  CPaintManagerUI& Manager() { return layout_.Manager(); }

 private:
  static std::u16string Markup(const std::u16string& attributes, int width, int height) {
    // The function-local static makes registration run once, before the first markup is parsed,
    // however many pictures are built.
    static const bool registered = (RegisterRenderCommandControls(), true);
    (void)registered;
    return u"<Window><HorizontalLayout inset=\"10,10,10,10\"><RoundButton width=\"" +
           platform::AsciiToUi(std::to_string(width)) + u"\" height=\"" +
           platform::AsciiToUi(std::to_string(height)) + u"\" " + attributes + u"/></HorizontalLayout></Window>";
  }
  LaidOutLayout layout_;
  CRoundButtonUI* button_ = nullptr;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

TEST(RoundButton, AttributesStopOrReachTheButton) {
  RoundButtonPicture p(u"roundrect=\"4,8\" opacity=\"0.5\" bordersize=\"2\" shadowoffset=\"-4,-6\" shadowblursize=\"8\"", 40,
                       20);
  ASSERT_NE(p.Button(), nullptr);
  const ExtensionAttributes& ext = p.Button()->Extension();
  ASSERT_TRUE(ext.corner_radii.has_value());
  EXPECT_EQ(ext.corner_radii->top_right, 8);
  EXPECT_EQ(ext.opacity, 0.5f);
  EXPECT_EQ(ext.border_width, 2.0f);
  EXPECT_EQ(p.Button()->GetBorderSize(), 2) << "bordersize also reaches the base";
  EXPECT_FALSE(p.Button()->GetCustomAttribute(u"roundrect").has_value()) << "roundrect never reaches the button";
  EXPECT_FALSE(p.Button()->GetCustomAttribute(u"opacity").has_value());
  // The button spans 10,10 to 50,30. Growing it by the 8-pixel blur gives 2,2 to 58,38, and the
  // offset of -4,-6 then pushes the left and top edges out to -2 and -4.
  EXPECT_EQ(p.Button()->GetPaintExtent(), (platform::Rect{-2, -4, 58, 38})) << "grown left by 4 and up by 6 beyond the blur";
  EXPECT_TRUE(p.Button()->GetClassText() == u"ButtonUI" && p.Button()->AsInterface(u"Button"))
      << "the forced button state reaches round buttons";
}

// One background case. The label names the test, state is applied to the button, and background is
// the colour list the button must report.
struct ColorCase {
  const char* label;
  const char16_t* attributes;
  uint32_t state;
  std::vector<uint32_t> background;
};

// Makes gtest print a case by its label rather than its raw bytes.
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.label; }

// When only the second colour is set, the first comes from bkcolor, or is 0 without one. A forced
// disabled state selects the disabled list.
const ColorCase kColorCases[] = {
    {"hot gradient list", u"hotbkgradientcolors=\"#FF000001,#FF000002\"", StateHot, {0xFF000001, 0xFF000002}},
    {"hot colour and hot colour 2", u"hotbkcolor=\"#FF000001\" hotbkcolor2=\"#FF000002\"", StateHot,
     {0xFF000001, 0xFF000002}},
    {"only hot colour 2 starts from bkcolor", u"bkcolor=\"#FF000003\" hotbkcolor2=\"#FF000002\"", StateHot,
     {0xFF000003, 0xFF000002}},
    {"normal gradient list without bkcolor", u"bkgradientcolors=\"#FF000001,#FF000002\"", 0, {0xFF000001, 0xFF000002}},
    {"bkcolor2 alone starts transparent", u"bkcolor2=\"#FF000002\"", 0, {0, 0xFF000002}},
    {"nothing set", u"", 0, {}},
    {"disabled list wins for a forced disable", u"disabledbkgradientcolors=\"#FF000004,#FF000005\"", StateDisabled,
     {0xFF000004, 0xFF000005}},
};

class RoundButtonBackground : public testing::TestWithParam<ColorCase> {};

TEST_P(RoundButtonBackground, FollowsTheStoredState) {
  RoundButtonPicture p(GetParam().attributes, 40, 20, GetParam().state);
  ASSERT_NE(p.Button(), nullptr);
  p.Button()->SetButtonState(GetParam().state);  // painting recomputed the disabled bit
  EXPECT_EQ(p.Button()->BackgroundColors(), GetParam().background);
}

INSTANTIATE_TEST_SUITE_P(States, RoundButtonBackground, testing::ValuesIn(kColorCases),
                         LabelName());

// A 40-pixel square with radius 20 is a circle, so its top edge at 30,10 is nearly opaque while
// the square's inner corner at 12,12 stays empty. Without a radius the base draws a hard square
// border. Without a border colour nothing is drawn along row 30. In the hot state, hotbordercolor
// replaces bordercolor.
TEST(RoundButton, BordersCircleGdiOrNone) {
  RoundButtonPicture circle(u"roundcorner=\"20\" bordersize=\"2\" bordercolor=\"#FF000000\"", 40, 40);
  ASSERT_TRUE(circle.Ok());
  EXPECT_GE(circle.Alpha(30, 10), 245) << "the circle of radius 19.25 at the top";
  EXPECT_EQ(circle.Alpha(12, 12), 0) << "nothing in the square's corner";

  RoundButtonPicture square(u"bordersize=\"2\" bordercolor=\"#FF000000\"", 40, 40);
  EXPECT_EQ(square.At(10, 10), 0xFF000000u) << "the base's border, square and not anti-aliased";

  RoundButtonPicture none(u"roundcorner=\"8\" bordersize=\"2\"", 40, 40);
  for (int x = 10; x < 50; ++x) EXPECT_EQ(none.Alpha(x, 30), 0) << x;

  RoundButtonPicture hot(u"roundcorner=\"8\" bordersize=\"2\" bordercolor=\"#FF000000\" hotbordercolor=\"#FFFF0000\"",
                         40, 40, StateHot);
  EXPECT_EQ(hot.At(30, 10), 0xFFFF0000u) << "the hot border colour";
}

// The blue fill at opacity 0.5 has alpha 128 inside the button. The 10-pixel corner leaves pixel
// 10,10 empty.
TEST(RoundButton, FillsWithOpacityAndClipsToItsCorners) {
  RoundButtonPicture half(u"bkcolor=\"#FF0000FF\" opacity=\"0.5\" roundcorner=\"10\"", 40, 20);
  ASSERT_TRUE(half.Ok());
  EXPECT_EQ(half.Alpha(30, 20), 128);
  EXPECT_EQ(half.Alpha(10, 10), 0) << "the rounded corner";
}

// Even when the state image cannot be loaded, rendering still succeeds and no normal image comes
// from the strip.
TEST(RoundButton, StateStripWithoutNormalImageDrawsNothing) {
  RoundButtonPicture p(u"stateimage=\"missing.png\" statecount=\"4\"", 40, 20);
  ASSERT_TRUE(p.Ok());
  EXPECT_TRUE(p.Button()->GetNormalImage().empty()) << "the strip is never cut";
}

// The text starts near the left edge even with align right. Its colour runs from textcolor red at
// the first ink towards textcolor2 blue at the last.
TEST(RoundButton, GradientTextUsesItsFaceSizeAndColours) {
  RoundButtonPicture p(u"text=\"WWWW\" textcolor=\"#FFFF0000\" textcolor2=\"#FF0000FF\" textfont=\"20\" align=\"right\"", 160,
                       40);
  ASSERT_TRUE(p.Ok());
  int first = -1, last = -1;
  uint32_t first_colour = 0, last_colour = 0;
  // Walks columns left to right and records the first and last columns holding a nearly opaque
  // pixel, with that pixel's colour. These mark where the text starts and ends.
  for (int x = 0; x < 180; ++x) {
    for (int y = 0; y < 60; ++y) {
      const uint32_t px = p.At(x, y);
      if ((px >> 24) < 250) continue;
      if (first < 0) first_colour = px, first = x;
      last = x;
      last_colour = px;
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_LT(first, 16) << "starts at the left whatever align says";
  EXPECT_LT(last, 120);
  EXPECT_GT((first_colour >> 16) & 0xFF, 200u) << "red where the gradient starts";
  EXPECT_GT(last_colour & 0xFF, first_colour & 0xFF) << "towards blue along the width";
}

TEST(RoundButton, DashesScaleWithTheWindow) {
  // The subclass only brings the protected ScaledDashes into public reach.
  class Probe : public CRoundButtonUI {
   public:
    using CRoundButtonUI::ScaledDashes;
  };
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  // At 144 DPI the dashes 4,2 come back as 6,3, a factor of 1.5, and the phase is scaled the same
  // way.
  manager.GetDpiScaler().SetDpi(144);
  Probe probe;
  probe.SetManager(&manager, nullptr, false);
  probe.SetAttribute(u"dashinterval", u"4,2");
  const auto dash = probe.ScaledDashes();
  ASSERT_TRUE(dash.has_value());
  EXPECT_THAT(dash->intervals, ElementsAre(6.0f, 3.0f));
  EXPECT_EQ(dash->phase, 1.5f) << "the default phase 1.0, scaled";
  probe.SetManager(nullptr, nullptr, false);
}

}  // namespace
