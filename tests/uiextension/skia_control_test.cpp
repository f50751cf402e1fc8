/*
 * Tests the SkiaControl template, which wraps a toolkit control class with extension attributes.
 * SetAttribute on the wrapper parses extension names into an ExtensionAttributes record. Some
 * names stop there and the rest go on to the base class, which keeps names it does not know as
 * custom attributes. Two local fakes serve as bases: one records every attribute that reaches it,
 * and one exposes button state and selection so the option-style path can be driven directly.
 * Further tests cover colour lookup by state, layer repaint on becoming visible, unscaled
 * geometry, class names and the dash table for border styles.
 */
#include "uiextension/views/skia_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/print_geometry.h"

#include "controls/control_state.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "uiextension/views/extension_classes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A base class that records which attributes reach it.
class CRecordingUI : public CControlUI {
 public:
  // Records the name before passing it on, so seen lists every forwarded name in order and with
  // its original spelling.
  void SetAttribute(UiStringView name, UiStringView value) override {
    seen.push_back(platform::UiToUtf8(name));
    CControlUI::SetAttribute(name, value);
  }
  std::vector<std::string> seen;
};

// A base class with button state flags and a selected flag, like an option.
class CFakeOptionUI : public CControlUI {
 public:
  uint32_t GetButtonState() const { return state; }
  bool IsSelected() const { return selected; }
  // Tests write these fields directly to drive the wrapper's state flags and the option style's
  // selection check.
  uint32_t state = 0;
  bool selected = false;
};

}  // namespace

// Opts the fake into the option extension style, which the selection test relies on. It sits
// outside the anonymous namespace because a variable template must be specialised in its own
// namespace.
template <>
inline constexpr bool kUsesOptionExtensionStyle<CFakeOptionUI> = true;

namespace {

// Copies a span into a vector so gmock matchers can compare it and print it on failure.
std::vector<uint32_t> Listed(std::span<const uint32_t> colors) { return {colors.begin(), colors.end()}; }

// A fresh control has opacity 1, a text border size of 3 and the border pass enabled. Every other
// field is zero, empty or unset.
TEST(SkiaControl, DefaultsBeforeAnyAttribute) {
  const CControlExUI control;
  const ExtensionAttributes& e = control.Extension();
  EXPECT_EQ(e.corner_radius, 0);
  EXPECT_FALSE(e.corner_radii.has_value());
  EXPECT_EQ(e.opacity, 1.0f);
  EXPECT_EQ(e.text_border_size, 3.0f);
  EXPECT_TRUE(e.border_pass_enabled);
  EXPECT_FALSE(e.layer);
  EXPECT_EQ(e.hollow_rect, (platform::Rect{}));
  EXPECT_EQ(e.shadow_offset, (platform::Point{}));
  EXPECT_THAT(e.border_gradient_colors, IsEmpty());
}

// Names match regardless of case (RoundRect, roundcorner), and a unit such as px is ignored. An
// offset or blur given one value fills only its first part. Blank colour pieces are dropped, and
// colours accept both the # and the 50% forms.
TEST(SkiaControl, ValueFormsStoreTheirFields) {
  CControlExUI control;
  const ExtensionAttributes& e = control.Extension();
  const struct {
    const char16_t* name;
    const char16_t* value;
  } attributes[] = {
      {u"RoundRect", u"4,8"},           {u"roundcorner", u"12px"},
      {u"shadowbkcolor", u"#80102030"}, {u"shadowblursize", u"8"},
      {u"shadowoffset", u"-3,5"},       {u"innershadowoffset", u"3"},
      {u"innershadowcolor", u"#112233 50%"}, {u"innershadowblursize", u"6"},
      {u"innershadowspreadsize", u"-2"}, {u"bordersize", u"1.5"},
      {u"clipchild", u"TRUE"},          {u"hollowrect", u"1,2,3,4"},
      {u"hollowroundcorner", u"5"},     {u"opacity", u"0.5"},
      {u"bkblur", u"4,2.5"},            {u"gradientpos", u"0, 0.5, 1"},
      {u"imgblur", u"3"},               {u"repaintlayer", u"true"},
      {u"bordergradient", u"45deg"},    {u"gradientborderpos", u"0,1"},
      {u"gradientbordercolor", u"#FF000001,#FF000002"},
      {u"gradienthotbordercolor", u"#FF000003"},
      {u"gradientdisabledbordercolor", u"#FF000004"},
      {u"gradientselectedbordercolor", u"#FF000005"},
      {u"usegditext", u"true"},         {u"dont_reverse_image_when_rtl", u"True"},
      {u"textbordercolor", u"FF445566"}, {u"textbordersize", u"2.25"},
      {u"gdiplustext", u"true"},        {u"foregradientcolors", u"#FF000006, ,#FF000007"},
  };
  for (const auto& a : attributes) control.SetAttribute(a.name, a.value);

  EXPECT_EQ(e.corner_radii, (CornerRadii{4, 8, 0, 0}));
  EXPECT_EQ(e.corner_radius, 12);
  EXPECT_EQ(e.shadow_color, 0x80102030u);
  EXPECT_EQ(e.shadow_blur_size, 8);
  EXPECT_EQ(e.shadow_offset, (platform::Point{-3, 5}));
  EXPECT_EQ(e.inner_shadow_offset, (platform::Point{3, 0}));
  EXPECT_EQ(e.inner_shadow_color, 0x7F112233u);
  EXPECT_EQ(e.inner_shadow_blur_size, 6);
  EXPECT_EQ(e.inner_shadow_spread, -2);
  EXPECT_EQ(e.border_width, 1.5f);
  EXPECT_TRUE(e.clip_children);
  EXPECT_EQ(e.hollow_rect, (platform::Rect{1, 2, 3, 4}));
  EXPECT_EQ(e.hollow_corner_radius, 5);
  EXPECT_EQ(e.opacity, 0.5f);
  EXPECT_EQ(e.backdrop_blur, (BlurSize{4.0f, 2.5f}));
  EXPECT_THAT(e.bk_gradient_positions, ElementsAre(0.0f, 0.5f, 1.0f));
  EXPECT_EQ(e.image_blur, (BlurSize{3.0f, 0.0f}));
  EXPECT_TRUE(e.repaint_layer);
  EXPECT_EQ(e.border_gradient_direction, u"45deg");
  EXPECT_THAT(e.border_gradient_positions, ElementsAre(0.0f, 1.0f));
  EXPECT_THAT(e.border_gradient_colors, ElementsAre(0xFF000001u, 0xFF000002u));
  EXPECT_THAT(e.hot_border_gradient_colors, ElementsAre(0xFF000003u));
  EXPECT_THAT(e.disabled_border_gradient_colors, ElementsAre(0xFF000004u));
  EXPECT_THAT(e.selected_border_gradient_colors, ElementsAre(0xFF000005u));
  EXPECT_TRUE(e.use_gdi_text);
  EXPECT_TRUE(e.keep_images_unmirrored);
  EXPECT_EQ(e.text_border_color, 0xFF445566u);
  EXPECT_EQ(e.text_border_size, 2.25f);
  EXPECT_TRUE(e.gdiplus_text);
  EXPECT_THAT(e.fore_gradient_colors, ElementsAre(0xFF000006u, 0xFF000007u));
}

// A repeated attribute replaces the earlier value entirely: roundrect 9 after 1,2,3,4 leaves only
// the first radius set. Unparsable text gives 0 for colours and numbers, and yes is not read as
// true.
TEST(SkiaControl, LastValueWinsAndUnreadableValuesReadAsZero) {
  CControlExUI control;
  control.SetAttribute(u"roundrect", u"1,2,3,4");
  control.SetAttribute(u"roundrect", u"9");
  control.SetAttribute(u"shadowbkcolor", u"#FF000001");
  control.SetAttribute(u"shadowbkcolor", u"none");
  control.SetAttribute(u"opacity", u"half");
  control.SetAttribute(u"layer", u"yes");
  const ExtensionAttributes& e = control.Extension();
  EXPECT_EQ(e.corner_radii, (CornerRadii{9, 0, 0, 0}));
  EXPECT_EQ(e.shadow_color, 0u);
  EXPECT_EQ(e.opacity, 0.0f);
  EXPECT_FALSE(e.layer);
}

// The seven names in own are consumed by the extension and never reach the base. Every other name
// is forwarded, including extension names such as shadowoffset and layer, and a forwarded name can
// still be stored as well, as bordersize shows.
TEST(SkiaControl, SevenAttributesStopAtTheExtensionAndTheRestReachTheBase) {
  // The false argument keeps the wrapper from reading state flags from its base, as the state flag
  // test shows.
  SkiaControl<CRecordingUI, false> control;
  const char16_t* own[] = {u"roundrect", u"RoundCorner", u"shadowbkcolor", u"shadowblursize",
                           u"hollowrect", u"hollowroundcorner", u"opacity"};
  for (const char16_t* name : own) control.SetAttribute(name, u"1");
  EXPECT_THAT(control.seen, IsEmpty());

  control.SetAttribute(u"BorderSize", u"2");
  control.SetAttribute(u"shadowoffset", u"1,1");
  control.SetAttribute(u"layer", u"true");
  control.SetAttribute(u"hotbkcolor2", u"#FF000001");
  control.SetAttribute(u"nosuchattribute", u"x");
  EXPECT_THAT(control.seen, ElementsAre("BorderSize", "shadowoffset", "layer", "hotbkcolor2", "nosuchattribute"));
  EXPECT_EQ(control.Extension().border_width, 2.0f);
  EXPECT_EQ(control.GetBorderSize(), 2) << "the base reads bordersize as well";
}

// A name the extension consumes, such as opacity, leaves no custom attribute. Names it reads and
// also forwards, such as clipchild and bkgradientcolors, and names nobody reads are all kept as
// custom attributes. bkgradientcolors also reaches the style's gradient list for state 0.
TEST(SkiaControl, AttributesNobodyReadsEndAsCustomAttributesOfTheBase) {
  CControlExUI control;
  control.SetAttribute(u"opacity", u"0.5");
  control.SetAttribute(u"clipchild", u"true");
  control.SetAttribute(u"bkgradientcolors", u"#FF000001");
  control.SetAttribute(u"madeup", u"v");
  control.SetAttribute(u"bkcolor", u"#FF112233");
  EXPECT_EQ(control.GetCustomAttribute(u"opacity"), std::nullopt);
  EXPECT_EQ(control.GetCustomAttribute(u"clipchild"), u"true");
  EXPECT_EQ(control.GetCustomAttribute(u"bkgradientcolors"), u"#FF000001");
  EXPECT_EQ(control.GetCustomAttribute(u"madeup"), u"v");
  EXPECT_EQ(control.GetBkColor(), 0xFF112233u);
  EXPECT_THAT(Listed(control.GetStyle().StateGradientColors(0)), ElementsAre(0xFF000001u));
}

// Only the layout wrappers get a style that keeps per-state second colours, so the plain control
// ignores hotbkcolor2. The layout's style is owned by the control and is not the option style.
TEST(SkiaControl, StyleKindFollowsTheBaseClass) {
  CControlExUI plain;
  CVerticalLayoutExUI column;
  CHBoxExUI row;
  for (CControlUI* c : {static_cast<CControlUI*>(&plain), static_cast<CControlUI*>(&column),
                        static_cast<CControlUI*>(&row)}) {
    c->SetAttribute(u"hotbkcolor2", u"#FF000001");
  }
  EXPECT_EQ(plain.GetStyle().StateBkColor2(StateHot), 0u);
  EXPECT_EQ(column.GetStyle().StateBkColor2(StateHot), 0xFF000001u);
  EXPECT_EQ(row.GetStyle().StateBkColor2(StateHot), 0xFF000001u);
  EXPECT_EQ(column.GetStyle().GetOwner(), &column);
  EXPECT_EQ(dynamic_cast<const OptionExtensionStyle*>(&column.GetStyle()), nullptr);
}

// With the flag true the wrapper takes GetButtonState from the base. With it false, or for a
// layout base, StateFlags is 0.
TEST(SkiaControl, StateFlagsComeFromTheBaseOnlyWithFlag) {
  SkiaControl<CFakeOptionUI, true> option;
  SkiaControl<CFakeOptionUI, false> unflagged;
  option.state = unflagged.state = StateHot | StatePushed;
  EXPECT_EQ(option.StateFlags(), StateHot | StatePushed);
  EXPECT_EQ(unflagged.StateFlags(), 0u);
  EXPECT_EQ(CVerticalLayoutExUI().StateFlags(), 0u) << "a layout keeps no button state yet";
}

// For the shadow colour, selection outranks hot: once IsSelected turns true, the selected colour
// wins although the button state is still hot.
TEST(SkiaControl, OptionStyleAsksTheControlWhetherItIsSelected) {
  SkiaControl<CFakeOptionUI, true> option;
  option.SetAttribute(u"shadowhotbkcolor", u"#FF000001");
  option.SetAttribute(u"shadowselectedbkcolor", u"#FF000002");
  option.state = StateHot;
  EXPECT_EQ(option.GetStyle().StateShadowColor(option.StateFlags()), 0xFF000001u);
  option.selected = true;
  EXPECT_EQ(option.GetStyle().StateShadowColor(option.StateFlags()), 0xFF000002u);
}

// COptionExUI and CCheckBoxExUI both get the option style. StateFlags merges the button state with
// StateSelected once the option is selected, and the background lookup then picks the selected
// colour over the hot one.
TEST(SkiaControl, ExtendedOptionsReadTheirOptionsStateAndSelection) {
  COptionExUI option;
  CCheckBoxExUI check;
  for (COptionUI* o : {static_cast<COptionUI*>(&option), static_cast<COptionUI*>(&check)}) {
    o->SetAttribute(u"bkcolor", u"#FF000001");
    o->SetAttribute(u"hotbkcolor", u"#FF000002");
    o->SetAttribute(u"selectedbkcolor", u"#FF000003");
    o->SetAttribute(u"shadowhotbkcolor", u"#FF000004");
    o->SetAttribute(u"shadowselectedbkcolor", u"#FF000005");
  }
  EXPECT_NE(dynamic_cast<const OptionExtensionStyle*>(&option.GetStyle()), nullptr);
  EXPECT_NE(dynamic_cast<const OptionExtensionStyle*>(&check.GetStyle()), nullptr);
  EXPECT_EQ(ExtendedBackgroundColor<COptionUI>(option), 0xFF000001u);
  option.SetButtonState(StateHot);
  EXPECT_EQ(option.StateFlags(), uint32_t{StateHot});
  EXPECT_EQ(ExtendedBackgroundColor<COptionUI>(option), 0xFF000002u);
  EXPECT_EQ(option.GetStyle().StateShadowColor(option.StateFlags()), 0xFF000004u);
  option.SetSelected(true, false);
  EXPECT_EQ(option.StateFlags(), uint32_t{StateHot | StateSelected});
  EXPECT_EQ(ExtendedBackgroundColor<COptionUI>(option), 0xFF000003u);
  EXPECT_EQ(option.GetStyle().StateShadowColor(option.StateFlags()), 0xFF000005u);
  check.SetButtonState(StatePushed);
  EXPECT_EQ(ExtendedBackgroundColor<CCheckBoxUI>(check), 0xFF000001u) << "no pushed colour: the plain one";
}

// Setting layer on a hidden control does not mark it. Becoming visible, through its own flag or
// its parent's, sets repaint_layer, and being hidden leaves the flag as it was. A control without
// layer is never marked.
TEST(SkiaControl, LayerIsRepaintedWhenItBecomesVisible) {
  CContainerExUI control;
  control.SetAttribute(u"visible", u"false");
  control.SetAttribute(u"layer", u"true");
  EXPECT_FALSE(control.Extension().repaint_layer);
  control.SetVisible(true);
  EXPECT_TRUE(control.Extension().repaint_layer);

  // Cleared by hand, so the next steps show whether the parent's visibility sets it again.
  control.Extension().repaint_layer = false;
  control.SetParentVisible(false);
  EXPECT_FALSE(control.Extension().repaint_layer) << "hidden by its parent";
  control.SetParentVisible(true);
  EXPECT_TRUE(control.Extension().repaint_layer);

  CContainerExUI without_layer;
  without_layer.SetVisible(true);
  EXPECT_FALSE(without_layer.Extension().repaint_layer);
}

// At 144 DPI the extension keeps every value exactly as written in the markup. The base's border
// size of 2 reads back as 3, scaled by 1.5.
TEST(SkiaControl, GeometryIsStoredUnscaled) {
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  manager.ApplyDpi(144);
  CVerticalLayoutExUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetAttribute(u"roundcorner", u"10");
  control.SetAttribute(u"shadowoffset", u"2,4");
  control.SetAttribute(u"bordersize", u"2");
  control.SetAttribute(u"hollowrect", u"2,2,8,8");
  EXPECT_EQ(control.Extension().corner_radius, 10);
  EXPECT_EQ(control.Extension().shadow_offset, (platform::Point{2, 4}));
  EXPECT_EQ(control.Extension().border_width, 2.0f);
  EXPECT_EQ(control.Extension().hollow_rect, (platform::Rect{2, 2, 8, 8}));
  EXPECT_EQ(control.GetBorderSize(), 3) << "the base scales its own copy when read";
}

// The wrappers report the base's class text and answer the base's interfaces with themselves. The
// plain control wrapper answers no Container interface.
TEST(SkiaControl, ClassTextAndInterfacesAreTheBaseClasses) {
  CVerticalLayoutExUI column;
  EXPECT_EQ(column.GetClassText(), u"VerticalLayoutUI");
  EXPECT_EQ(column.AsInterface(u"VerticalLayout"), &column);
  EXPECT_EQ(column.AsInterface(u"IContainer"), static_cast<IContainerUI*>(&column));
  CControlExUI control;
  EXPECT_EQ(control.GetClassText(), u"ControlUI");
  EXPECT_EQ(control.AsInterface(u"Container"), nullptr);
}

// Each state list holds one marker value so the chosen list can be seen. Disabled beats
// everything, pushed beats selected, selected beats hot, and hot or pushed use the hot list. Focus
// alone keeps the normal list. With focus_border set, the hot list is chosen both with no flags
// and when disabled.
TEST(SkiaControl, BorderGradientColorsByState) {
  ExtensionAttributes e;
  e.border_gradient_colors = {1};
  e.hot_border_gradient_colors = {2};
  e.disabled_border_gradient_colors = {3};
  e.selected_border_gradient_colors = {4};
  const struct {
    uint32_t flags;
    bool focus_border;
    uint32_t first;
  } cases[] = {
      {0, false, 1},
      {StateHot, false, 2},
      {StatePushed, false, 2},
      {StateSelected, false, 4},
      {StateSelected | StateHot, false, 4},
      {StatePushed | StateSelected, false, 2},
      {StateDisabled | StatePushed | StateSelected | StateHot, false, 3},
      {StateFocused, false, 1},
      {StateDisabled, true, 2},
      {0, true, 2},
  };
  for (const auto& c : cases) {
    const auto colors = e.StateBorderGradientColors(c.flags, c.focus_border);
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0], c.first) << "flags " << c.flags << " focus border " << c.focus_border;
  }
  e.disabled_border_gradient_colors.clear();
  EXPECT_THAT(Listed(e.StateBorderGradientColors(StateDisabled | StateHot, false)), ElementsAre(1u))
      << "an empty choice falls back to the normal list, not to a lower state";
}

// Border styles 1 to 4 map to fixed dash patterns. Style 0, negative styles and styles above 4
// give no intervals.
TEST(SkiaControl, DashTableByBorderStyle) {
  EXPECT_THAT(DashIntervalsFor(1), ElementsAre(5.0f, 5.0f));
  EXPECT_THAT(DashIntervalsFor(2), ElementsAre(1.0f, 4.0f));
  EXPECT_THAT(DashIntervalsFor(3), ElementsAre(4.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_THAT(DashIntervalsFor(4), ElementsAre(4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f));
  for (int32_t style : {0, -1, 5, 1000}) EXPECT_THAT(DashIntervalsFor(style), IsEmpty()) << style;
}

}  // namespace
