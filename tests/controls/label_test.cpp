// Label and text controls: text style attributes, sizing to the text, links and colours.

#include "controls/text/label.h"

#include <gtest/gtest.h>

#include "markup/control_factory.h"
#include "paint/dpi_scaler.h"
#include "paint/text_painter.h"
#include "platform/text/text_style.h"
#include "tests/support/layout_fixture.h"

namespace {

using namespace platform::text_style;

// Each case lists attributes applied in order to a fresh label, and the whole style value expected
// after them.
struct StyleCase {
  const char* label;
  std::vector<std::pair<const char16_t*, const char16_t*>> attributes;
  uint32_t style;
};

// Several cases check order: a later attribute overrides an earlier one, for example ALIGN left
// after align right, and the last word in an align value wins.
const StyleCase kStyleCases[] = {
    {"initial: vertical centre, single line, no prefix", {}, 0x824},
    {"align center", {{u"align", u"center"}}, 0x825},
    {"align right", {{u"align", u"right"}}, 0x826},
    {"later word wins", {{u"align", u"center right"}}, 0x826},
    {"left is tested first", {{u"align", u"right left"}}, 0x826},
    {"align left after right", {{u"align", u"right"}, {u"ALIGN", u"left"}}, 0x824},
    {"valign top", {{u"valign", u"top"}}, 0x820},
    {"valign bottom", {{u"valign", u"bottom"}}, 0x828},
    {"words match with case", {{u"valign", u"VCENTER"}}, 0x824},
    {"valign bottom ends word break", {{u"wordbreak", u"true"}, {u"valign", u"bottom"}}, 0x2828},
    {"wordbreak then vcenter is single line", {{u"wordbreak", u"true"}, {u"valign", u"vcenter"}}, 0x2824},
    {"wordbreak true", {{u"wordbreak", u"TRUE"}}, 0x2814},
    {"wordbreak false", {{u"wordbreak", u"true"}, {u"wordbreak", u"no"}}, 0x824},
    {"endellipsis", {{u"endellipsis", u"true"}}, 0x8824},
    {"noprefix false", {{u"noprefix", u"false"}}, 0x24},
};

TEST(LabelAttributes, TextStyleBits) {
  for (const StyleCase& c : kStyleCases) {
    CLabelUI label;
    for (const auto& [name, value] : c.attributes) label.SetAttribute(name, value);
    EXPECT_EQ(label.GetTextStyle(), c.style) << c.label;
  }
  // A text control starts with word break only, unlike a label.
  EXPECT_EQ(CTextUI().GetTextStyle(), kWordBreak);
}

TEST(LabelAttributes, FieldsAndClassNames) {
  LaidOutLayout layout(
      u"<Window><VerticalLayout><Label font=\"3\" textcolor=\"#FF102030\" disabledtextcolor=\"FF0000 50%\" "
      u"textpadding=\"1,2,3,4\" showhtml=\"true\" autocalcwidth=\"true\" autocalcheight=\"TRUE\" size=\"x\"/>"
      u"<Text/></VerticalLayout></Window>",
      {0, 0, 100, 100});
  auto* label = static_cast<CLabelUI*>(layout.Child(0)->AsInterface(u"label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetClassText(), u"LabelUI");
  EXPECT_EQ(label->GetFont(), 3);
  EXPECT_EQ(label->GetTextColor(), 0xFF102030u);
  // The percentage sets the alpha byte. 50 % of 255 gives 127.5, truncated to 127 (0x7F), combined
  // with the FF0000 colour.
  EXPECT_EQ(label->GetDisabledTextColor(), 0x7FFF0000u);
  EXPECT_EQ(label->GetTextPadding(), (platform::Rect{1, 2, 3, 4}));
  EXPECT_TRUE(label->IsShowHtml());
  EXPECT_TRUE(label->IsAutoWidth());
  EXPECT_TRUE(label->IsAutoHeight());
  EXPECT_EQ(label->GetCustomAttribute(u"size"), u"x") << "unknown names go to the control base";

  CControlUI* text = layout.Child(1);
  EXPECT_EQ(text->GetClassText(), u"TextUI");
  EXPECT_NE(text->AsInterface(u"Text"), nullptr);
  EXPECT_NE(text->AsInterface(u"Label"), nullptr);
  // A text control's default padding is 2 on the left and 2 on the right.
  EXPECT_EQ(static_cast<CTextUI*>(text)->GetTextPadding(), (platform::Rect{2, 0, 2, 0}));
}

// A window with font 0 = Arial 14, whose cell is 16 pixels high.
std::u16string WithFont(const std::u16string& body) {
  return u"<Window><Font id=\"0\" name=\"Arial\" size=\"14\"/><HorizontalLayout>" + body +
         u"</HorizontalLayout></Window>";
}

// Measures text in font 0 through the manager with a throwaway device context, so expectations
// follow whatever font is installed.
int32_t TextWidth(LaidOutLayout& layout, UiStringView text) {
  platform::DeviceContext dc;
  return MeasureTextExtent(dc, &layout.Manager(), text, 0).cx;
}

TEST(LabelSize, AutoWidthAddsThePaddingAndHeightTheFont) {
  LaidOutLayout layout(WithFont(u"<Label font=\"0\" autocalcwidth=\"true\" textpadding=\"4,0,6,0\" text=\"Fifty-seven\"/>"
                                u"<Control/>").c_str(),
                       {0, 0, 400, 100});
  ASSERT_EQ(layout.Manager().FontRecordById(0)->Metrics().height, 16);
  CControlUI* label = layout.Child(0);
  const int32_t text = TextWidth(layout, u"Fifty-seven");
  // The width adds the 4 and 6 of horizontal padding to the measured text width.
  EXPECT_EQ(label->MeasureSize({400, 100}), (platform::Size{10 + text, 24}));
  EXPECT_EQ(label->GetPos().right, 10 + text) << "the row gives the label its measured width";
}

TEST(LabelSize, TextChangesAreMeasuredAgain) {
  LaidOutLayout layout(WithFont(u"<Label font=\"0\" autocalcwidth=\"true\" text=\"ab\"/>").c_str(), {0, 0, 400, 100});
  CControlUI* label = layout.Child(0);
  EXPECT_EQ(label->MeasureSize({400, 100}).cx, TextWidth(layout, u"ab"));
  label->SetText(u"abcdef");
  EXPECT_EQ(label->MeasureSize({400, 100}).cx, TextWidth(layout, u"abcdef"));
}

TEST(LabelSize, AutoHeightStacksLines) {
  LaidOutLayout layout(WithFont(u"<Label font=\"0\" width=\"200\" wordbreak=\"true\" autocalcheight=\"true\" "
                                u"textpadding=\"5,2,5,3\" text=\"one{\\n}two{\\n}three\"/>")
                           .c_str(),
                       {0, 0, 400, 200});
  // Three 16 px lines plus the top padding 2 and bottom padding 3 give 2 + 48 + 3 = 53. The width
  // stays the fixed 200.
  EXPECT_EQ(layout.Child(0)->MeasureSize({400, 200}), (platform::Size{200, 2 + 3 * 16 + 3}));

  LaidOutLayout html(WithFont(u"<Label font=\"0\" width=\"200\" wordbreak=\"true\" autocalcheight=\"true\" "
                              u"showhtml=\"true\" text=\"one{n}two{n}three\"/>")
                         .c_str(),
                     {0, 0, 400, 200});
  // With showhtml the {n} tags break the lines, and with no padding set the height is exactly 3 x
  // 16 = 48.
  EXPECT_EQ(html.Child(0)->MeasureSize({400, 200}), (platform::Size{200, 3 * 16}));
}

TEST(LabelSize, FixedSizeIsNotMeasured) {
  LaidOutLayout layout(WithFont(u"<Label width=\"30\" height=\"20\" autocalcwidth=\"true\" text=\"a long text\"/>").c_str(),
                       {0, 0, 400, 100});
  EXPECT_EQ(layout.Child(0)->MeasureSize({400, 100}), (platform::Size{30, 20}));
}

TEST(TextSize, AutoWidthIsStoredUnscaled) {
  LaidOutLayout layout(WithFont(u"<Text font=\"0\" autocalcwidth=\"true\" text=\"Some text\"/><Control/>").c_str(),
                       {0, 0, 600, 100});
  layout.Manager().ApplyDpi(144);
  layout.Root()->SetPosition({0, 0, 600, 100});
  auto* text = static_cast<CTextUI*>(layout.Child(0));
  // At 144 dpi the scale is 150 %, so each padding of 2 becomes 3. The stored fixed width is the
  // needed width scaled back to 100 % with MulDiv and then passed through ScaleValue. For example,
  // a need of 90 becomes 60 before ScaleValue.
  const int32_t needed = 3 + 3 + TextWidth(layout, u"Some text");  // padding 2 and 2 at 150 %
  EXPECT_EQ(text->GetFixedWidth(), layout.Manager().ScaleValue(MulDiv(needed, 100, 150)));
  EXPECT_NEAR(text->GetPos().Width(), needed, 1);
}

class Rendered {
 public:
  // Renders once on construction. Repaint is needed after changes, because links and stored
  // colours come from the last paint.
  Rendered(const std::u16string& markup, int width, int height) : layout_(markup.c_str(), {0, 0, width, height}) {
    bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root());
  }
  LaidOutLayout& Layout() { return layout_; }
  const platform::Bitmap& Bitmap() const { return *bitmap_; }
  void Repaint() { bitmap_ = layout_.Manager().RenderControlToBitmap(layout_.Root()); }

 private:
  LaidOutLayout layout_;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

TEST(TextLinks, LinksOfTheLastPaint) {
  Rendered rendered(WithFont(u"<Text font=\"0\" showhtml=\"true\" text=\"{a one}first{/a} and {a two}second{/a}\"/>"),
                    300, 40);
  auto* text = static_cast<CTextUI*>(rendered.Layout().Child(0));
  ASSERT_EQ(text->GetLinkCount(), 2);
  EXPECT_EQ(text->GetLinkContent(0), u"one");
  EXPECT_EQ(text->GetLinkContent(1), u"two");
  const int32_t first = TextWidth(rendered.Layout(), u"first");
  // LinkAt takes points in the control's coordinates. One pixel past the padding of 2 hits link 0,
  // two pixels past the end of "first" falls in the gap, and one pixel into the text after " and "
  // hits link 1.
  EXPECT_EQ(text->LinkAt({2 + 1, 5}), 0) << "the text starts after the padding";
  EXPECT_EQ(text->LinkAt({2 + first + 2, 5}), -1) << "between the links";
  EXPECT_EQ(text->LinkAt({2 + first + TextWidth(rendered.Layout(), u" and ") + 1, 5}), 1);
  EXPECT_EQ(text->LinkAt({3, 30}), -1) << "below the line";

  // Clearing the text only empties the link list after a repaint.
  text->SetText(u"");
  rendered.Repaint();
  EXPECT_EQ(text->GetLinkCount(), 0);
}

TEST(LabelColours, DefaultsAreStoredAtTheFirstPaint) {
  Rendered rendered(u"<Window><VerticalLayout><Label text=\"x\"/></VerticalLayout></Window>", 50, 30);
  auto* label = static_cast<CLabelUI*>(rendered.Layout().Child(0));
  EXPECT_EQ(label->GetTextColor(), 0xFF000000u);
  EXPECT_EQ(label->GetDisabledTextColor(), 0xFFA7A6AAu);
  rendered.Layout().Manager().SetDefaultColor(DefaultColor::kText, 0xFF00FF00u, false);
  rendered.Repaint();
  EXPECT_EQ(label->GetTextColor(), 0xFF000000u) << "kept after the window default changes";
}

TEST(LabelColours, DisabledLabelsUseTheDisabledColour) {
  Rendered rendered(u"<Window><VerticalLayout><Label text=\"WWWW\" enabled=\"false\" textcolor=\"#FFFF0000\" "
                    u"disabledtextcolor=\"#FF0000FF\" height=\"30\"/></VerticalLayout></Window>",
                    60, 30);
  int blue = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const uint32_t px = rendered.Bitmap().PixelAt(x, y);
      // Masking keeps only the red and green channels, so any red text colour leaking into a pixel
      // fails this check.
      EXPECT_EQ(px & 0x00FFFF00u, 0u) << "no red or green at " << x << "," << y;
      // Any non-zero pixel counts as blue ink, because unpainted pixels stay 0.
      blue += px != 0;
    }
  }
  EXPECT_GT(blue, 10);
}

}  // namespace
