/*
 * Renders extended controls into bitmaps and checks single pixels inside, on and just outside
 * their shapes. It covers the paint extent grown by shadows, outer and inner shadows, clipping to
 * rounded and hollow shapes, gradients and opacity, borders, backdrop blur, oversized inputs and
 * outlined text. Rendered parses markup into a laid-out tree after a one-time registration and
 * renders the root into a bitmap. Card places one control at a known rectangle, so that the
 * coordinates used in the tests follow from the inset. RenderLabel instead builds a paint manager
 * by hand and counts inked pixels.
 */
#include "uiextension/views/extended_painting.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/text/label.h"
#include "platform/graphics/native_window.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"
#include "uiextension/views/extension_classes.h"
#include "uiextension/views/extension_registry.h"

namespace {

// Renders a layout at (0, 0, width, height) with the extended classes registered.
class Rendered {
 public:
  // The registration in Registered runs inside the member initializer, so it happens before
  // layout_ parses the markup. If no root was built, bitmap_ stays null and Ok() reports false.
  Rendered(const std::u16string& markup, int width, int height) : layout_(Registered(markup), {0, 0, width, height}) {
    if (layout_.Root()) bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  bool Ok() const { return bitmap_ != nullptr; }
  // Requires Ok(). Pixels read as 0xAARRGGBB, as bkcolor="#FFFF0000" reading back as 0xFFFF0000
  // shows.
  uint32_t At(int x, int y) const { return bitmap_->PixelAt(x, y); }
  uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(At(x, y) >> 24); }
  // A shift of 16 reads red, 8 reads green and 0 reads blue.
  int Channel(int x, int y, int shift) const { return static_cast<int>((At(x, y) >> shift) & 0xFF); }
  LaidOutLayout& Layout() { return layout_; }

 private:
  static const char16_t* Registered(const std::u16string& markup) {
    // The function-local static runs RegisterRenderCommandControls once per process, however many
    // Rendered objects are built. The returned pointer points into the caller's string, which
    // lives for the whole constructor call.
    static const bool registered = (RegisterRenderCommandControls(), true);
    (void)registered;
    return markup.c_str();
  }
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

// One extended control at (20, 20, 120, 80) inside a transparent 140 × 100 window.
std::u16string Card(const std::u16string& element, const std::u16string& attributes) {
  // An inset of 20 on every side of a 140 x 100 window leaves the child at (20, 20, 120, 80),
  // which is 100 x 60.
  return u"<Window><HorizontalLayout inset=\"20,20,20,20\"><" + element + u" " + attributes +
         u"/></HorizontalLayout></Window>";
}

struct ExtentCase {
  const char* label;
  const char16_t* attributes;
  platform::Rect extent;
};

// Makes gtest print a case by its label.
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.label; }

// As the cases show, the blur size grows every side and the offset pushes out only the sides it
// points to. For example, blur 8 with offset (-4, -6) gives left 20 - 8 - 4 = 8, top 20 - 8 - 6 =
// 6, right 120 + 8 = 128 and bottom 80 + 8 = 88. An offset without a blur size leaves the extent
// unchanged.
const ExtentCase kExtentCases[] = {
    {"no shadow", u"shadowoffset=\"5,5\"", {20, 20, 120, 80}},
    {"blur grows every side", u"shadowblursize=\"8\"", {12, 12, 128, 88}},
    {"offset down", u"shadowblursize=\"8\" shadowoffset=\"0,4\"", {12, 12, 128, 92}},
    {"offset up and left", u"shadowblursize=\"8\" shadowoffset=\"-4,-6\"", {8, 6, 128, 88}},
};

class PaintExtent : public testing::TestWithParam<ExtentCase> {};

TEST_P(PaintExtent, GrowsByTheShadow) {
  Rendered r(Card(u"ControlEx", GetParam().attributes), 140, 100);
  ASSERT_TRUE(r.Ok());
  // Child(0) is the card inside the horizontal layout, not the layout itself.
  EXPECT_EQ(r.Layout().Child(0)->GetPaintExtent(), GetParam().extent);
}

INSTANTIATE_TEST_SUITE_P(Shadows, PaintExtent, testing::ValuesIn(kExtentCases),
                         LabelName());

TEST(OuterShadow, ShowsOutsideTheShapeAndNeverUnderIt) {
  Rendered r(Card(u"ControlEx", u"bkcolor=\"#40FF0000\" shadowbkcolor=\"#FF000000\" shadowblursize=\"8\" "
                                 u"shadowoffset=\"0,4\""),
             140, 100);
  ASSERT_TRUE(r.Ok());
  // A #40FF0000 fill reads back with red scaled by its alpha (0xFF x 0x40 / 0xFF = 0x40). That is
  // the fill alone, with no black shadow mixed in beneath it.
  EXPECT_EQ(r.At(70, 50), 0x40400000u) << "the translucent fill shows nothing beneath it";
  // The card ends at y = 80, and the shadow is moved 4 down, so y = 82 is deep in it. y = 18 is 2
  // above the card, where only the blur reaches. y = 5 lies above the extent's top at 12.
  EXPECT_GT(r.Alpha(70, 82), 40) << "below the card, offset down";
  EXPECT_GT(r.Alpha(70, 18), 0) << "a little above it, where the blur reaches";
  EXPECT_LT(r.Alpha(70, 18), r.Alpha(70, 82));
  EXPECT_EQ(r.Alpha(70, 5), 0) << "outside the paint extent";
}

TEST(OuterShadow, WithoutOffsetSurroundsTheShapeEvenly) {
  Rendered r(Card(u"ControlEx", u"shadowbkcolor=\"#FF000000\" shadowblursize=\"8\""), 140, 100);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Alpha(70, 50), 0) << "outer blur: nothing inside";
  // x = 18 and x = 121 are each the second pixel outside the card's left and right edges, and y =
  // 18 and y = 81 the second outside its top and bottom. Without an offset these pairs should
  // match within rounding.
  EXPECT_GT(r.Alpha(18, 50), 30);
  EXPECT_NEAR(r.Alpha(18, 50), r.Alpha(121, 50), 2);
  EXPECT_NEAR(r.Alpha(70, 18), r.Alpha(70, 81), 2);
}

TEST(ShapeClip, RoundCornersAndHollowAreasStayTransparent) {
  Rendered r(Card(u"ControlEx", u"bkcolor=\"#FF0000FF\" roundcorner=\"16\" hollowrect=\"30,20,50,40\""), 140, 100);
  ASSERT_TRUE(r.Ok());
  // (20, 20) is the card's own corner pixel, outside a 16-pixel arc. The hollow rectangle is given
  // relative to the card's origin at (20, 20).
  EXPECT_EQ(r.Alpha(20, 20), 0) << "outside the rounded corner";
  EXPECT_EQ(r.At(70, 21), 0xFF0000FFu);
  EXPECT_EQ(r.Alpha(60, 50), 0) << "inside the hollow rectangle (50..70, 40..60)";
  EXPECT_EQ(r.At(45, 50), 0xFF0000FFu);
}

TEST(ShapeClip, ClipChildrenClipsThemAndDrawsTheBorderOverThem) {
  // This tail closes the opening tag that open leaves unfinished, adds one green child, then
  // closes the tree.
  const std::u16string children =
      u"><ControlEx bkcolor=\"#FF00FF00\"/></VerticalLayoutEx></HorizontalLayout></Window>";
  const std::u16string open = u"<Window><HorizontalLayout inset=\"20,20,20,20\"><VerticalLayoutEx roundcorner=\"16\" "
                              u"bordercolor=\"#FFFF0000\" bordersize=\"2\" ";
  Rendered clipped(open + u"clipchild=\"true\"" + children, 140, 100);
  ASSERT_TRUE(clipped.Ok());
  // The child fills the whole parent, so any transparency at (21, 21) comes from clipping. Full
  // red with no green at (70, 20), on the 2-pixel top border, means the border was drawn after the
  // child.
  EXPECT_EQ(clipped.Alpha(21, 21), 0) << "the child is cut to the parent's corner";
  EXPECT_EQ(clipped.Channel(70, 20, 16), 255) << "the border lies over the child";
  EXPECT_EQ(clipped.Channel(70, 20, 8), 0);

  Rendered unclipped(open + u"clipchild=\"false\"" + children, 140, 100);
  EXPECT_EQ(unclipped.At(21, 21), 0xFF00FF00u) << "without clipchild the child keeps its square corner";
  EXPECT_EQ(unclipped.At(70, 20), 0xFF00FF00u) << "and covers the border drawn before it";
}

TEST(Fills, GradientReachesItsEndsAndOpacityScalesAlpha) {
  Rendered gradient(Card(u"ControlEx", u"bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\" gradient=\"hor\""), 140, 100);
  ASSERT_TRUE(gradient.Ok());
  // The horizontal gradient runs from red at x = 20 to blue at x = 119, so red is near 255 at the
  // left, blue is near 255 at the right, and red is about half at x = 70.
  EXPECT_GT(gradient.Channel(20, 50, 16), 250);
  EXPECT_GT(gradient.Channel(119, 50, 0), 245);
  EXPECT_NEAR(gradient.Channel(70, 50, 16), 128, 4);

  Rendered half(Card(u"ControlEx", u"bkcolor=\"#FF0000FF\" opacity=\"0.5\""), 140, 100);
  EXPECT_EQ(half.Alpha(70, 50), 128) << "round(255 x 0.5)";
  Rendered layered(Card(u"ControlEx", u"bkcolor=\"#FF0000FF\" opacity=\"0.5\" layer=\"true\""), 140, 100);
  // The layer applies opacity 0.5 a second time: 255 x 0.5 x 0.5 is about 64.
  EXPECT_NEAR(layered.Alpha(70, 50), 64, 1) << "the fill and the layer both apply the opacity";
  Rendered beyond(Card(u"ControlEx", u"bkcolor=\"#FF0000FF\" opacity=\"7\""), 140, 100);
  EXPECT_EQ(beyond.Alpha(70, 50), 255) << "opacity above 1 counts as 1";
}

TEST(Borders, CircleRuleGradientNeedsPositionsAndDashesLeaveGaps) {
  Rendered circle(u"<Window><HorizontalLayout><ControlEx width=\"40\" height=\"40\" roundcorner=\"20\" "
                  u"bordersize=\"2\" bordercolor=\"#FF000000\"/></HorizontalLayout></Window>",
                  40, 40);
  ASSERT_TRUE(circle.Ok());
  EXPECT_GE(circle.Alpha(20, 0), 245) << "the circle of radius 19.25 covers (20, 0)";
  EXPECT_NEAR(circle.Alpha(20, 1), 191, 8) << "and three quarters of (20, 1)";
  // (3, 3) is outside the circle's arc. The centre stays clear because no bkcolor is set.
  EXPECT_EQ(circle.Alpha(3, 3), 0);
  EXPECT_EQ(circle.Alpha(20, 20), 0);

  const std::u16string gradient = u"bordersize=\"2\" gradientbordercolor=\"#FFFF0000,#FF0000FF\" bordergradient=\"hor\"";
  Rendered without_positions(Card(u"ControlEx", gradient), 140, 100);
  EXPECT_EQ(without_positions.Alpha(70, 20), 0) << "no colour and no positions: no border";
  // With two colours, the border gradient needs two positions; gradientborderpos="0,1" gives one
  // per colour.
  Rendered with_positions(Card(u"ControlEx", gradient + u" gradientborderpos=\"0,1\""), 140, 100);
  EXPECT_EQ(with_positions.Alpha(70, 20), 255);
  EXPECT_EQ(with_positions.Alpha(20, 20), 255) << "square corners";
  EXPECT_GT(with_positions.Channel(21, 50, 16), 240) << "red at the left";
  EXPECT_GT(with_positions.Channel(118, 50, 0), 240) << "blue at the right";
  // (70, 22) is the third row of the card, so a 2-pixel border leaves it clear.
  EXPECT_EQ(with_positions.Alpha(70, 22), 0) << "two pixels wide";

  Rendered dashed(Card(u"ControlEx", u"roundcorner=\"4\" bordersize=\"1\" bordercolor=\"#FF000000\" borderstyle=\"1\""),
                  140, 100);
  std::string top;
  // Records the top edge from x = 30 to 49 as x for inked pixels and . for clear ones. borderstyle
  // 1 must yield both a run of 4 inked pixels and a run of 4 gaps.
  for (int x = 30; x < 50; ++x) top += dashed.Alpha(x, 20) > 100 ? 'x' : '.';
  EXPECT_NE(top.find("xxxx"), std::string::npos) << top;
  EXPECT_NE(top.find("...."), std::string::npos) << top;
}

TEST(InnerShadow, DarkensOnlyInsideAlongTheEdge) {
  Rendered r(Card(u"ControlEx", u"bkcolor=\"#FFFFFFFF\" innershadowblursize=\"6\" innershadowcolor=\"#FF000000\""),
             140, 100);
  ASSERT_TRUE(r.Ok());
  // The ring reaches 6 pixels out from the edge and is blurred with sigma 0.57735 x 6 + 0.5;
  // 1.5 pixels inside, the Gaussian carries 32 % of it: 255 x 0.68.
  EXPECT_NEAR(r.Channel(21, 50, 16), 173, 4) << "dark at the inner edge";
  EXPECT_EQ(r.At(70, 50), 0xFFFFFFFFu) << "untouched in the middle";
  // x = 18 is outside the card's left edge at 20, so the inner shadow must leave it clear.
  EXPECT_EQ(r.Alpha(18, 50), 0) << "nothing outside the control";
}

TEST(InnerShadow, DarkensTheCentreMoreAsTheSpreadGrowsAndAllOfItPastHalfTheShape) {
  // The card is 100 x 60: from a spread of 30 on the shrunk inner shape is empty.
  int previous = 256;
  for (int spread : {0, 10, 20, 25, 28, 30, 31, 35, 40, 49, 50, 60, 200}) {
    Rendered r(Card(u"ControlEx", u"bkcolor=\"#FFFFFFFF\" innershadowcolor=\"#FF000000\" innershadowblursize=\"4\" "
                                  u"innershadowspreadsize=\"" +
                                      platform::Utf8ToUi(std::to_string(spread)) + u"\""),
               140, 100);
    ASSERT_TRUE(r.Ok());
    const int centre = r.Channel(70, 50, 16);
    EXPECT_LE(centre, previous) << "spread " << spread;
    previous = centre;
    if (spread >= 30) {
      EXPECT_EQ(r.At(70, 50), 0xFF000000u) << "spread " << spread;
      EXPECT_EQ(r.At(30, 50), 0xFF000000u) << "spread " << spread;
    }
  }
}

TEST(BackdropBlur, SoftensTheStripesBehindTheControl) {
  std::u16string stripes;
  // 35 stripes, each 2 pixels wide, alternate black and white across the 70-pixel window: x = 4
  // falls in stripe 2 (black) and x = 2 in stripe 1 (white).
  for (int i = 0; i < 35; ++i) {
    stripes += i % 2 ? u"<Control width=\"2\" bkcolor=\"#FFFFFFFF\"/>" : u"<Control width=\"2\" bkcolor=\"#FF000000\"/>";
  }
  Rendered r(u"<Window><HorizontalLayout>" + stripes +
                 u"<ControlEx float=\"true\" pos=\"10,10,60,40\" bkblur=\"4,4\"/></HorizontalLayout></Window>",
             70, 50);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.At(4, 5), 0xFF000000u) << "outside the control the stripes stay sharp";
  EXPECT_EQ(r.At(2, 45), 0xFFFFFFFFu);
  // Inside the control, a blur of radius 4 mixes neighbouring black and white stripes, so red
  // settles near half-way, 128.
  for (int x = 20; x < 24; ++x) EXPECT_NEAR(r.Channel(x, 25, 16), 128, 20) << "x = " << x;
}

TEST(HostileSizes, EndBoundedWithAPicture) {
  // Every size here is huge, and the test only requires that rendering finishes and yields a
  // bitmap. The hollow rectangle, relative to the control at (0, 0), leaves only row y = 5
  // transparent. The layer is given up, but the green fill still paints.
  Rendered r(u"<Window><HorizontalLayout><ControlEx bkcolor=\"#FF00FF00\" width=\"100000\" layer=\"true\" "
             u"shadowbkcolor=\"#FF000000\" shadowblursize=\"100000\" bkblur=\"1e9,1e9\" "
             u"hollowrect=\"-99999,5,99999999,6\" innershadowblursize=\"99999\" innershadowcolor=\"#FF000000\" "
             u"imgblur=\"1e30,1e30\"/></HorizontalLayout></Window>",
             60, 40);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Alpha(30, 20), 255) << "a layer beyond the budget paints without one";
  EXPECT_EQ(r.Alpha(30, 5), 0) << "the hollow row";

  Rendered not_a_number(Card(u"ControlEx", u"bkcolor=\"#FF00FF00\" opacity=\"NaN\""), 140, 100);
  EXPECT_EQ(not_a_number.Alpha(70, 50), 0) << "an opacity without a number reads as 0";
}

}  // namespace

namespace {

// Counts the pixels of a rendered extended label that are mostly red and mostly white.
struct InkCount {
  int red = 0;
  int white = 0;
};

// Builds the paint manager and label by hand on a 0 x 0 window. Font 0 is registered as 24-point
// bold Arial, and the label draws white "HH" with a 4-pixel text border in a 60 x 30 box. White
// counts pixels with high alpha and high green. Red counts pixels with high alpha, high red and
// low green, so the white fill never counts as red.
InkCount RenderLabel(const char16_t* border_color) {
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  manager.RegisterFont(0, u"Arial", 24, true, false, false, false);
  auto label = std::make_unique<CLabelExUI>();
  label->SetManager(&manager, nullptr, false);
  for (auto [name, value] : {std::pair<const char16_t*, const char16_t*>{u"text", u"HH"}, {u"gdiplustext", u"true"},
                             {u"textcolor", u"#FFFFFFFF"}, {u"textbordersize", u"4"}, {u"font", u"0"}}) {
    label->SetAttribute(name, value);
  }
  // With nullptr no textbordercolor is set, and the plain case expects no red pixels.
  if (border_color) label->SetAttribute(u"textbordercolor", border_color);
  label->SetPosition({0, 0, 60, 30}, false);
  // The raw pointer is taken before the move, since label is empty once the manager owns the
  // control.
  CControlUI* root = label.get();
  manager.AttachDialog(std::move(label));
  const auto bitmap = manager.RenderControlToBitmap(root);
  InkCount count;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const uint32_t p = bitmap->PixelAt(x, y);
      if ((p >> 24) > 240 && ((p >> 8) & 0xFF) > 240) ++count.white;
      if ((p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60) ++count.red;
    }
  }
  return count;
}

TEST(GdiPlusText, StrokesTheOutlineUnderTheGlyphs) {
  const InkCount plain = RenderLabel(nullptr);
  EXPECT_GT(plain.white, 10);
  EXPECT_EQ(plain.red, 0);
  const InkCount outlined = RenderLabel(u"#FFFF0000");
  EXPECT_GT(outlined.red, 20) << "the outline shows around the glyphs";
  EXPECT_GT(outlined.white, 5) << "the fill stays on top";
}

}  // namespace
