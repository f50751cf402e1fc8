/*
 * Checks how CControlUI, a horizontal and a vertical layout and the control factory turn attribute
 * strings into stored state: positions and sizes, borders, escaped text, attribute lists, custom
 * attributes, floating, styles, child alignment and DPI-scaled getters. Each test builds its
 * controls on the stack and reads the result back through getters, with no window or painting
 * involved. Tests that need styles or scaling first attach a CPaintManagerUI with SetManager. The
 * last test checks that a container keeps its children in order and hands its manager and
 * visibility down to them.
 */
#include <gtest/gtest.h>

#include "tests/support/print_geometry.h"

#include "controls/container.h"
#include "controls/control.h"
#include "controls/control_state.h"
#include "controls/layouts/linear_layout.h"
#include "markup/control_factory.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"

namespace {

// The size is the third number minus the first and the fourth minus the second, so 10,20,110,70
// gives 100 × 50 and -10,5,-5,25 gives 5 × 20; a pos with only two numbers leaves both offset and
// size at zero.
TEST(ControlAttributes, PosSetsOffsetAndSize) {
  struct Case {
    const char16_t* pos;
    platform::Size offset;
    platform::Size size;
  } cases[] = {
      {u"10,20,110,70", {10, 20}, {100, 50}},
      {u"-10,5,-5,25", {-5, 5}, {5, 20}},
      {u"0,0", {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    CControlUI control;
    control.SetAttribute(u"POS", c.pos);
    // All cases share one loop, so the pos string is streamed into the failure message to name the
    // case that failed.
    EXPECT_EQ(control.GetFixedOffset(), c.offset) << platform::UiToUtf8(c.pos);
    EXPECT_EQ(control.GetFixedSize(), c.size) << platform::UiToUtf8(c.pos);
  }
}

TEST(ControlAttributes, SizesIgnoreNegativeValues) {
  CControlUI control;
  control.SetAttribute(u"width", u"40px");
  // A negative width is ignored, so the 40 from the earlier px value stays; a negative maxheight
  // likewise leaves the default of 9999.
  control.SetAttribute(u"width", u"-5");
  control.SetAttribute(u"maxheight", u"-1");
  EXPECT_EQ(control.GetFixedWidth(), 40);
  EXPECT_EQ(control.GetMaxHeight(), 9999);
  // With no height set, the measured height is 0 even inside a 500 × 500 space, while the width is
  // the fixed 40.
  EXPECT_EQ(control.MeasureSize({500, 500}), (platform::Size{40, 0}));
}

TEST(ControlAttributes, BorderSizeUniformOrPerSide) {
  CControlUI control;
  control.SetAttribute(u"bordersize", u"1,1,1,1");
  // A single number sets the uniform size and clears any per-side rectangle set before it.
  control.SetAttribute(u"bordersize", u"2");
  EXPECT_EQ(control.GetBorderSize(), 2);
  EXPECT_EQ(control.GetBorderSides(), (platform::Rect{}));
  control.SetAttribute(u"bordersize", u"0,0,0,1");
  EXPECT_EQ(control.GetBorderSize(), 2) << "per-side sizes leave the uniform size";
  EXPECT_EQ(control.GetBorderSides(), (platform::Rect{0, 0, 0, 1}));
}

TEST(ControlAttributes, TextAndTooltipEscapes) {
  CControlUI control;
  // In text, {\n} becomes a line feed; in a tooltip, <n> becomes a carriage return and a line
  // feed.
  control.SetAttribute(u"text", u"a{\\n}b");
  control.SetAttribute(u"tooltip", u"a<n>b");
  EXPECT_EQ(control.GetText(), u"a\nb");
  EXPECT_EQ(control.GetToolTip(), u"a\r\nb");
}

// Space and comma both separate entries in an attribute list and a semicolon does not, so the
// third case keeps its name but loses bkcolor; &quot; stands for a quote, and an unterminated
// quote drops the name altogether.
TEST(ControlAttributes, AttributeListsAndCustomAttributes) {
  struct Case {
    const char16_t* list;
    const char16_t* name;
    const char16_t* bkcolor;
  } cases[] = {
      {u"name=\"n\" bkcolor=\"#FF000001\"", u"n", u"#FF000001"},
      {u"name=\"n\",bkcolor=\"#FF000002\"", u"n", u"#FF000002"},
      {u"name=\"n\";bkcolor=\"#FF000003\"", u"n", nullptr},
      {u"name=&quot;q&quot;", u"q", nullptr},
      {u"name=\"unterminated", u"", nullptr},
  };
  for (const auto& c : cases) {
    CControlUI control;
    control.ApplyAttributes(c.list);
    EXPECT_EQ(control.GetName(), c.name) << platform::UiToUtf8(c.list);
    EXPECT_EQ(control.GetBkColor(), c.bkcolor ? ParseColorValue(c.bkcolor) : 0u) << platform::UiToUtf8(c.list);
  }
  CControlUI control;
  // Setting a custom attribute twice keeps the first value, and an empty value stores nothing.
  control.SetAttribute(u"custom", u"first");
  control.SetAttribute(u"custom", u"second");
  control.SetAttribute(u"empty", u"");
  EXPECT_EQ(control.GetCustomAttribute(u"custom"), u"first");
  EXPECT_FALSE(control.GetCustomAttribute(u"empty"));
}

TEST(ControlAttributes, FloatAndFloatAlign) {
  CControlUI control;
  // float="true" makes the control float with all four percentages zero; a list of four numbers
  // sets the percentages directly.
  control.SetAttribute(u"float", u"true");
  EXPECT_TRUE(control.IsFloat());
  EXPECT_EQ(control.GetFloatPercent(), (std::array<double, 4>{}));
  control.SetAttribute(u"float", u"0.5,0,0.5,0");
  EXPECT_EQ(control.GetFloatPercent(), (std::array<double, 4>{0.5, 0, 0.5, 0}));
  // Each floatalign list replaces the stored mask rather than adding to it: the second expected
  // value shares no bits with the first.
  control.SetAttribute(u"floatalign", u"center,bottom");
  EXPECT_EQ(control.GetFloatAlign(), 0x9u);
  control.SetAttribute(u"floatalign", u"right,null,vcenter");
  EXPECT_EQ(control.GetFloatAlign(), 0x4u);
}

// A style whose list names itself, and an innerstyle whose list is just its own name, must end
// instead of recursing; the loop style's other attribute is still applied.
TEST(ControlAttributes, StylesThatNameThemselvesEnd) {
  CPaintManagerUI manager;
  manager.DefineStyle(u"loop", u"style=\"loop\" name=\"looped\"", false);
  manager.DefineStyle(u"self", u"self", false);
  CControlUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetAttribute(u"style", u"loop");
  EXPECT_EQ(control.GetName(), u"looped");
  control.SetAttribute(u"innerstyle", u"self");
  // A style name the manager does not know is stored as a custom attribute.
  control.SetAttribute(u"style", u"unknown");
  EXPECT_EQ(control.GetCustomAttribute(u"style"), u"unknown") << "an unknown style is kept as custom";
}

TEST(ControlAttributes, ContainerAlignmentMatchesWithCase) {
  CHorizontalLayoutUI layout;
  // Values and names are matched with case: "Bottom" leaves the vertical alignment at 0, and
  // ChildVAlign is not childvalign, so it lands among the custom attributes.
  layout.SetAttribute(u"childalign", u"center");
  layout.SetAttribute(u"childvalign", u"Bottom");
  layout.SetAttribute(u"ChildVAlign", u"bottom");
  EXPECT_EQ(layout.GetChildAlign(), 1u);
  EXPECT_EQ(layout.GetChildVAlign(), 0u);
  EXPECT_EQ(layout.GetCustomAttribute(u"ChildVAlign"), u"bottom");
  layout.SetAttribute(u"inset", u"1,2,3,4");
  layout.SetAttribute(u"childpadding", u"6");
  EXPECT_EQ(layout.GetInset(), (platform::Rect{1, 2, 3, 4}));
  EXPECT_EQ(layout.GetChildPadding(), 6);
}

TEST(ControlAttributes, ScaledGettersFollowTheManager) {
  CPaintManagerUI manager;
  // At 144 DPI the expected values fit a factor of 1.5: a width of 3 becomes 4.5, read back as 5.
  manager.GetDpiScaler().SetDpi(144);
  CControlUI control;
  control.SetAttribute(u"width", u"3");
  control.SetAttribute(u"padding", u"1,1,2,2");
  EXPECT_EQ(control.GetFixedWidth(), 3) << "without a manager values are as stored";
  control.SetManager(&manager, nullptr, false);
  EXPECT_EQ(control.GetFixedWidth(), 5);
  // Padding is not rounded number by number, since 2 alone would give 3; the expected rectangle
  // has 4 for right and bottom.
  EXPECT_EQ(control.GetPadding(), (platform::Rect{2, 2, 4, 4})) << "scaled as a rectangle";
}

TEST(ControlFactory, LookupIgnoresAsciiCaseAndFirstRegistrationWins) {
  auto& factory = CControlFactory::GetInstance();
  // Lookup ignores ASCII case, so the all-lower-case class name still finds the vertical layout.
  std::unique_ptr<CControlUI> vertical(factory.CreateControl(u"cverticallayoutui"));
  ASSERT_NE(vertical, nullptr);
  EXPECT_NE(vertical->AsInterface(u"VerticalLayout"), nullptr);
  EXPECT_EQ(factory.CreateControl(u"CFooUI"), nullptr);
  // Registering a plain control under an existing name does not replace the earlier entry, so the
  // same name still creates a vertical layout.
  factory.RegisterControl(u"CVerticalLayoutUI", CreateControlOf<CControlUI>);
  std::unique_ptr<CControlUI> again(factory.CreateControl(u"CVerticalLayoutUI"));
  EXPECT_NE(again->AsInterface(u"VerticalLayout"), nullptr);
}

TEST(Containers, ChildListOwnsAndPropagates) {
  CPaintManagerUI manager;
  CVerticalLayoutUI layout;
  // Both children come from new and the test never deletes them, so the layout is expected to own
  // them.
  auto* a = new CControlUI();
  auto* b = new CControlUI();
  EXPECT_FALSE(layout.Add(nullptr));
  EXPECT_TRUE(layout.Add(a));
  // AddAt with index 0 puts b in front, which moves a to index 1.
  EXPECT_TRUE(layout.AddAt(b, 0));
  EXPECT_EQ(layout.GetItemIndex(a), 1);
  // With its last argument true, SetManager hands the manager on to the children, and each child
  // reports the layout as its parent.
  layout.SetManager(&manager, nullptr, true);
  EXPECT_EQ(a->GetManager(), &manager);
  EXPECT_EQ(a->GetParent(), &layout);
  // Hiding the layout makes its children report themselves hidden too.
  layout.SetVisible(false);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_TRUE(layout.Remove(b));
  // Removing a child a second time fails, leaving one child.
  EXPECT_FALSE(layout.Remove(b));
  EXPECT_EQ(layout.GetCount(), 1);
}

}  // namespace
