/*
 * Tests custom controls by placing each one in markup inside a horizontal layout with a 10-pixel
 * inset and rendering the window to a bitmap. Custom adds 20 to each size, so the control covers
 * (10, 10) to (10 + width, 10 + height). Its helpers read premultiplied channels from the rendered
 * pixels. The render-command controls are registered once per process before any markup is parsed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "controls/control_state.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "uiextension/views/bitmap_image_view.h"
#include "uiextension/views/dragable_host.h"
#include "uiextension/views/extension_registry.h"
#include "uiextension/views/gradient_border_view.h"
#include "uiextension/views/my_ring.h"
#include "uiextension/views/ring_ex.h"

namespace {

// One custom control at (10, 10) of a transparent window, rendered.
class Custom {
 public:
  Custom(const std::u16string& element, int width, int height)
      : layout_(Markup(element).c_str(), {0, 0, width + 20, height + 20}) {
    // Without a root, bitmap_ stays null and At gives 0 everywhere.
    if (layout_.Root()) bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  CControlUI* Control() const { return layout_.Child(0); }
  uint32_t At(int x, int y) const { return bitmap_ ? bitmap_->PixelAt(x, y) : 0; }
  // Red is bits 16..23 and blue bits 0..7 of 0xAARRGGBB.
  int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 0xFF); }
  int Blue(int x, int y) const { return static_cast<int>(At(x, y) & 0xFF); }

 private:
  static std::u16string Markup(const std::u16string& element) {
    // A function-local static runs the registration exactly once, before the first markup uses it.
    static const bool registered = (RegisterRenderCommandControls(), true);
    (void)registered;
    return u"<Window><HorizontalLayout inset=\"10,10,10,10\">" + element + u"</HorizontalLayout></Window>";
  }
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

TEST(CustomControls, AreRegisteredUnderTheirElementNames) {
  Custom ring(u"<RingEx angle=\"30\" speed=\"20\" manual_control=\"True\"/>", 20, 20);
  auto* r = dynamic_cast<CRingExUI*>(ring.Control());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetAngleStep(), 30);
  EXPECT_EQ(r->GetInterval(), 20);
  EXPECT_FALSE(r->IsManualControl()) << "only exactly \"true\"";
  EXPECT_EQ(r->GetAngle(), 0.0f) << "no timer runs in a render";
  EXPECT_NE(r->AsInterface(u"RingEx"), nullptr);
  EXPECT_NE(r->AsInterface(u"Button"), nullptr);
  EXPECT_NE(dynamic_cast<CMYRingUI*>(Custom(u"<MYRing speed=\"7\"/>", 20, 20).Control()), nullptr);
  EXPECT_NE(dynamic_cast<CBitmapImageViewUI*>(Custom(u"<BitmapImageView/>", 20, 20).Control()), nullptr);
  // host keeps its layout alive across both checks, whereas the temporaries above last only to the
  // end of their statement.
  auto host = Custom(u"<DragableHost drag_area_size=\"6\"/>", 20, 20);
  ASSERT_NE(dynamic_cast<CDragableHostUI*>(host.Control()), nullptr);
  EXPECT_EQ(dynamic_cast<CDragableHostUI*>(host.Control())->GetDragAreaSize(), 6);
}

TEST(GradientBorderView, SweepStartsToTheRightAndTurnsWithTheAngle) {
  const std::u16string common =
      u"width=\"60\" height=\"60\" bordersize=\"4\" gradientColors=\"#FFFF0000,#FF0000FF,#FFFF0000\"";
  Custom sweep(u"<GradientBorderView " + common + u"/>", 60, 60);
  // The outline lies 2 pixels inside the square (10..70).
  EXPECT_GT(sweep.Red(68, 40), 200) << "red to the right, where the sweep starts";
  EXPECT_GT(sweep.Blue(12, 40), 200) << "blue half way round, to the left";
  // With y growing downward, 90 degrees points the start ray down: red at (40, 68) and blue at the
  // top.
  Custom turned(u"<GradientBorderView gradient=\"90deg\" " + common + u"/>", 60, 60);
  EXPECT_GT(turned.Red(40, 68), 200) << "turned 90 degrees: starts downward";
  EXPECT_GT(turned.Blue(40, 12), 200);
  // The linear gradient runs red, blue, red from top to bottom, so the middle height is blue.
  Custom linear(u"<GradientBorderView sweepGradient=\"false\" " + common + u"/>", 60, 60);
  EXPECT_GT(linear.Red(40, 12), 200) << "top to bottom: red at the top";
  EXPECT_GT(linear.Blue(12, 40), 200) << "blue in the middle height";
  Custom none(u"<GradientBorderView width=\"60\" height=\"60\" gradientColors=\"#FFFF0000,#FF0000FF\" "
              u"innershadowblursize=\"6\" innershadowcolor=\"#FF000000\"/>",
              60, 60);
  // 0 is fully transparent, the window's background, in the row where a border would lie.
  for (int x = 10; x < 70; x += 5) EXPECT_EQ(none.At(x, 11), 0u) << "no border and no inner shadow";
}

TEST(GradientBorderView, NoPixelJustPastTheSweepsSeamTakesTheEndColour) {
  for (int rotation : {0, 30, 90, 135, 180, 200, 270, 315}) {
    Custom sweep(u"<GradientBorderView width=\"200\" height=\"200\" bordersize=\"20\" gradient=\"" +
                     platform::Utf8ToUi(std::to_string(rotation)) + u"deg\" gradientColors=\"#FFFF0000,#FF0000FF\"/>",
                 200, 200);
    // Red at the start ray turning into blue all the way round; the centre is at (110, 110).
    int near_seam = 0;
    for (int y = 10; y < 210; ++y) {
      for (int x = 10; x < 210; ++x) {
        // Only fully opaque pixels inside the 20-pixel band are judged; antialiased edges are
        // skipped.
        if ((sweep.At(x, y) >> 24) != 0xFF) continue;
        // The angle of the pixel centre from (110, 110), less the rotation. At rotation 90, the
        // pixel below the centre gives 90 − 90 = 0, on the start ray.
        const double degrees = std::atan2(y + 0.5 - 110, x + 0.5 - 110) * 180 / std::numbers::pi - rotation;
        // Adding 720 keeps the argument of fmod positive: at worst −180 − 315 + 720 = 225.
        const double turned = std::fmod(degrees + 720, 360) / 360;  // 0 at the start ray
        // A centre right on the ray (at 315 degrees) may go either way.
        if ((turned > 0.02 && turned < 0.98) || turned < 1e-9 || turned > 1 - 1e-9) continue;
        // The pixels counted lie within 2 % of a turn (7.2 degrees) on either side of the seam.
        ++near_seam;
        if (turned <= 0.02) {
          EXPECT_GT(sweep.Red(x, y), sweep.Blue(x, y)) << rotation << " degrees, past the seam at " << x << "," << y;
        } else {
          EXPECT_GT(sweep.Blue(x, y), sweep.Red(x, y)) << rotation << " degrees, before the seam at " << x << "," << y;
        }
      }
    }
    // More than 40 pixels per rotation, so the loop cannot pass while checking nothing.
    EXPECT_GT(near_seam, 40) << rotation;
  }
}

TEST(BitmapImageView, DrawsAPictureHandedToIt) {
  Custom view(u"<BitmapImageView width=\"40\" height=\"20\" bkcolor=\"#FF00FF00\"/>", 40, 20);
  EXPECT_EQ(view.At(30, 20), 0xFF00FF00u) << "from markup it paints as a round button";

  static const bool registered = (RegisterRenderCommandControls(), true);
  (void)registered;
  // This layout has no inset, so the item covers 0..40 × 0..20.
  LaidOutLayout layout(u"<Window><HorizontalLayout><BitmapImageView width=\"40\" height=\"20\"/></HorizontalLayout></Window>",
                       {0, 0, 40, 20});
  auto* bitmap_view = dynamic_cast<CBitmapImageViewUI*>(layout.Child(0));
  ASSERT_NE(bitmap_view, nullptr);
  auto picture = std::make_unique<platform::Bitmap>(2, 1);
  // Each pixel is stored as the bytes B, G, R, A, so bytes 2 and 3 belong to pixel 0 and bytes 4
  // and 7 to pixel 1.
  picture->Pixels()[2] = picture->Pixels()[3] = 0xFF;  // left pixel opaque red
  picture->Pixels()[4] = picture->Pixels()[7] = 0xFF;  // right pixel opaque blue
  bitmap_view->SetPicture(std::move(picture));
  const auto drawn = layout.Manager().RenderControlToBitmap(layout.Root());
  // The 2 × 1 picture is stretched to 40 × 20: x = 2 falls in the left half and x = 37 in the
  // right.
  EXPECT_EQ(drawn->PixelAt(2, 10), 0xFFFF0000u) << "stretched over the whole item";
  EXPECT_EQ(drawn->PixelAt(37, 10), 0xFF0000FFu);
}

TEST(DragableHost, EdgeBandsScaleAndDragStepsMoveOrResize) {
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  // 144 DPI is 150 % of 96, so the 6-pixel bands become 9 pixels. (108, 130) is 8 from the left
  // edge and in the band; (110, 130) is 10 away and inside.
  manager.GetDpiScaler().SetDpi(144);
  CDragableHostUI host;
  host.SetManager(&manager, nullptr, false);
  host.SetAttribute(u"drag_area_size", u"6");
  host.SetPosition({100, 100, 200, 160}, false);
  EXPECT_EQ(host.HitZone({103, 103}), CDragableHostUI::kTopLeft) << "bands of 9 pixels at 150 %";
  EXPECT_EQ(host.HitZone({108, 130}), CDragableHostUI::kLeft);
  EXPECT_EQ(host.HitZone({110, 130}), CDragableHostUI::kInside);
  EXPECT_EQ(host.HitZone({199, 159}), CDragableHostUI::kBottomRight);
  host.SetFixedWidth(100);
  host.SetFixedHeight(60);
  host.DragStep(CDragableHostUI::kTopLeft, {100, 100}, {115, 130});  // 15, 30 pixels = 10, 20 at 100 %
  EXPECT_EQ(host.GetFixedOffset(), (platform::Size{15, 30})) << "offset 10, 20 at 100 %";
  EXPECT_EQ(host.GetFixedWidth(), 135) << "width 90 at 100 %";
  EXPECT_EQ(host.GetFixedHeight(), 60) << "height 40 at 100 %";
  // An inside drag only moves: the offset goes from (15, 30) by (−3, 3) to (12, 33).
  host.DragStep(CDragableHostUI::kInside, {0, 0}, {-3, 3});
  EXPECT_EQ(host.GetFixedOffset(), (platform::Size{12, 33})) << "moved by -2, 2 at 100 %";
  host.SetManager(nullptr, nullptr, false);
}

}  // namespace
