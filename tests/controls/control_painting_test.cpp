/*
 * Paints markup through a laid-out layout into a bitmap and probes single pixels to pin down how
 * backgrounds, gradients, borders, rounded clipping, child clipping and foreground colours are
 * drawn. Rendered wraps the two steps: its constructor lays the markup out at the given size and,
 * when a root control exists, renders it, and Ok reports whether a bitmap came out. A
 * parameterised suite walks a table of gradient rows pixel by pixel along the gradient's axis,
 * while the other tests compare chosen points with the colour constants.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/layout_fixture.h"
#include "tests/support/test_names.h"

namespace {

// Renders a layout at (0, 0, width, height) and answers pixel probes (0xAARRGGBB, premultiplied).
class Rendered {
 public:
  // The bitmap stays null when the markup gives no root, which Ok reports; At reads the bitmap
  // directly, so callers check Ok before probing.
  Rendered(const char16_t* markup, int width, int height) : layout_(markup, {0, 0, width, height}) {
    if (layout_.Root()) bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  bool Ok() const { return bitmap_ != nullptr; }
  uint32_t At(int x, int y) const { return bitmap_->PixelAt(x, y); }

 private:
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kNone = 0;

TEST(ControlPainting, BackgroundColours) {
  const Rendered opaque(u"<Window><Control bkcolor=\"#FFFF0000\"/></Window>", 10, 10);
  ASSERT_TRUE(opaque.Ok());
  EXPECT_EQ(opaque.At(0, 0), kRed);
  EXPECT_EQ(opaque.At(9, 9), kRed);

  const Rendered no_alpha(u"<Window><Control bkcolor=\"#FF0000\"/></Window>", 10, 10);
  EXPECT_EQ(no_alpha.At(5, 5), kNone) << "six digits mean alpha 0";

  // Half of opaque red is written as alpha 0x7F with red also 0x7F, the premultiplied form.
  const Rendered half(u"<Window><Control bkcolor=\"FF0000 50%\"/></Window>", 10, 10);
  EXPECT_EQ(half.At(5, 5), 0x7F7F0000u) << "premultiplied values written as they are";

  // bkcolor2 and bkcolor3 without a first colour paint nothing.
  const Rendered only_second(u"<Window><Control bkcolor2=\"#FFFF0000\" bkcolor3=\"#FF00FF00\"/></Window>", 10, 10);
  EXPECT_EQ(only_second.At(5, 5), kNone);
}

// A gradient runs from its first colour at the start edge to the second at the end edge, which
// is exclusive: pixel i of n is c1 + (c2 − c1) × i / n, truncated.
struct GradientRow {
  const char* label;
  const char16_t* markup;
  int width;
  int height;
  std::vector<uint32_t> pixels;  // along the gradient's axis, from the start edge
};

// Row 1 of the eight-row black-to-white case is 255 × 1 / 8 = 31.875, truncated to 0x1F; in the
// falling case red at pixel 1 is 255 − 63 = 0xC0, because the change of 63.75 is truncated toward
// zero before it is added. With three colours each half takes four rows, so white appears only at
// row 4 and row 5 is 255 − 63 = 0xC0.
const GradientRow kGradientRows[] = {
    {"vertical black to white over eight rows",
     u"<Window><Control bkcolor=\"#FF000000\" bkcolor2=\"#FFFFFFFF\"/></Window>", 1, 8,
     {0xFF000000, 0xFF1F1F1F, 0xFF3F3F3F, 0xFF5F5F5F, 0xFF7F7F7F, 0xFF9F9F9F, 0xFFBFBFBF, 0xFFDFDFDF}},
    {"two columns are not two solid halves",
     u"<Window><Control gradient=\"hor\" bkcolor=\"#FF000000\" bkcolor2=\"#FFFFFFFF\"/></Window>", 2, 1,
     {0xFF000000, 0xFF7F7F7F}},
    {"falling channels truncate toward the first colour",
     u"<Window><Control gradient=\"HOR\" bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\"/></Window>", 4, 1,
     {0xFFFF0000, 0xFFC0003F, 0xFF80007F, 0xFF4000BF}},
    {"three colours show the middle colour once",
     u"<Window><Control bkcolor=\"#FF000000\" bkcolor2=\"#FFFFFFFF\" bkcolor3=\"#FF000000\"/></Window>", 1, 8,
     {0xFF000000, 0xFF3F3F3F, 0xFF7F7F7F, 0xFFBFBFBF, 0xFFFFFFFF, 0xFFC0C0C0, 0xFF808080, 0xFF404040}},
};

// Names each parameter by its label in test output.
void PrintTo(const GradientRow& row, std::ostream* os) { *os << row.label; }

class GradientRows : public testing::TestWithParam<GradientRow> {};

TEST_P(GradientRows, StepFromTheStartEdgeToTheEndEdge) {
  const GradientRow& row = GetParam();
  const Rendered picture(row.markup, row.width, row.height);
  ASSERT_TRUE(picture.Ok());
  // Only the horizontal rows are one pixel high, so height alone decides which axis to walk.
  const bool horizontal = row.height == 1;
  for (size_t i = 0; i < row.pixels.size(); ++i) {
    const int step = static_cast<int>(i);
    EXPECT_EQ(horizontal ? picture.At(step, 0) : picture.At(0, step), row.pixels[i]) << "pixel " << i;
  }
}

// Instantiates one test per table row.
INSTANTIATE_TEST_SUITE_P(ControlPainting, GradientRows, testing::ValuesIn(kGradientRows), LabelName());

TEST(ControlPainting, GradientDirection) {
  // Without a gradient attribute the gradient runs vertically: red across the top row and each row
  // a single colour.
  const Rendered vertical(u"<Window><Control bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\"/></Window>", 20, 21);
  EXPECT_EQ(vertical.At(10, 0), kRed);
  EXPECT_EQ(vertical.At(0, 10), vertical.At(19, 10)) << "constant across a vertical gradient";
  // Three colours: an upper and a lower half, each its own gradient, even when horizontal.
  const Rendered three(
      u"<Window><Control gradient=\"hor\" bkcolor=\"#FFFF0000\" bkcolor2=\"#FF00FF00\" bkcolor3=\"#FF0000FF\"/></Window>",
      21, 40);
  // Each half starts at its left edge from its own first colour, red above and green below; rows 5
  // and 19 of column 0 match because within a half the colour does not change down a column.
  EXPECT_EQ(three.At(0, 5), kRed);
  EXPECT_EQ(three.At(0, 30), 0xFF00FF00u);
  EXPECT_EQ(three.At(0, 5), three.At(0, 19)) << "constant down a column of the upper half";
}

TEST(ControlPainting, Borders) {
  // The later bordersize wins and draws a 2-pixel uniform outline: pixels 0 and 1 from the edge
  // are blue, pixel 2 is not.
  const Rendered uniform(u"<Window><Control bordersize=\"1,1,1,1\" bordersize=\"2\" bordercolor=\"#FF0000FF\"/></Window>",
                         20, 20);
  EXPECT_EQ(uniform.At(0, 0), kBlue);
  EXPECT_EQ(uniform.At(1, 10), kBlue);
  EXPECT_EQ(uniform.At(19, 19), kBlue);
  EXPECT_EQ(uniform.At(2, 10), kNone) << "a 2-pixel outline inside the box";

  // A per-side size of 0,0,0,1 draws only the bottom row, y = 19 in a 20-pixel box.
  const Rendered bottom(u"<Window><Control bordersize=\"0,0,0,1\" bordercolor=\"#FF0000FF\"/></Window>", 20, 20);
  EXPECT_EQ(bottom.At(10, 19), kBlue);
  EXPECT_EQ(bottom.At(10, 18), kNone);
  EXPECT_EQ(bottom.At(0, 10), kNone);
  EXPECT_EQ(bottom.At(10, 0), kNone);

  // leftbordersize draws the left edge alone.
  const Rendered left_side(u"<Window><Control leftbordersize=\"1\" bordercolor=\"#FF0000FF\"/></Window>", 20, 20);
  EXPECT_EQ(left_side.At(0, 10), kBlue);
  EXPECT_EQ(left_side.At(19, 10), kNone);
}

TEST(ControlPainting, RoundedClipLeavesCornersTransparent) {
  // With corners rounded by 16 × 16, the corner pixels stay transparent while the middle of each
  // edge is filled.
  const Rendered clipped(u"<Window><Control bkcolor=\"#FFFF0000\" borderround=\"16,16\"/></Window>", 40, 40);
  EXPECT_EQ(clipped.At(0, 0), kNone);
  EXPECT_EQ(clipped.At(39, 39), kNone);
  EXPECT_EQ(clipped.At(20, 20), kRed);
  EXPECT_EQ(clipped.At(20, 0), kRed);

  // With a border the rounded outline is drawn over the background's edge, so the top middle is
  // blue rather than red.
  const Rendered outlined(
      u"<Window><Control bkcolor=\"#FFFF0000\" borderround=\"16,16\" bordersize=\"1\" bordercolor=\"#FF0000FF\"/></Window>",
      40, 40);
  EXPECT_EQ(outlined.At(0, 0), kNone);
  EXPECT_EQ(outlined.At(20, 0), kBlue);
  EXPECT_EQ(outlined.At(20, 20), kRed);
}

TEST(ControlPainting, ChildrenOverParentAndClippedToTheContentArea) {
  // The 40 × 40 layout has a 10-pixel inset, so its content area runs from 10 to 30 on each axis;
  // the 100-pixel child is cut at 30, and the floating child at 2,2,8,8 lies in the inset yet is
  // painted.
  const Rendered nested(
      u"<Window><VerticalLayout bkcolor=\"#FF0000FF\" inset=\"10,10,10,10\">"
      u"<Control bkcolor=\"#FFFF0000\" height=\"100\"/>"
      u"<Control float=\"true\" pos=\"2,2,8,8\" bkcolor=\"#FF00FF00\"/></VerticalLayout></Window>",
      40, 40);
  EXPECT_EQ(nested.At(5, 20), kBlue) << "the inset shows the parent";
  EXPECT_EQ(nested.At(20, 20), kRed);
  EXPECT_EQ(nested.At(20, 35), kBlue) << "a child taller than the layout is clipped by the content area";
  EXPECT_EQ(nested.At(4, 4), 0xFF00FF00u) << "a float child outside the content area is still painted";
}

TEST(ControlPainting, ForegroundColourCoversTheBackground) {
  const Rendered fore(u"<Window><Control bkcolor=\"#FFFF0000\" forecolor=\"#800000FF\"/></Window>", 10, 10);
  // A blue with alpha 0x80 over opaque red leaves the pixel opaque, with red and blue each near
  // half, within one step of rounding.
  const uint32_t px = fore.At(5, 5);
  EXPECT_EQ(px >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 127, 1);
  EXPECT_NEAR(static_cast<int>(px & 0xFF), 128, 1);
}

}  // namespace
