/*
 * Tests how extension styles choose a colour per control state. The button style picks disabled,
 * then pushed, then hot, and answers 0 when the chosen state has no value. Its gradient lists fall
 * back to the background list instead. The plain style keeps no per-state values, and the option
 * style asks a callback whether its control is selected, letting that win over the flags. ColorOf
 * and kKinds run each check over all five colour kinds and their attribute names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "controls/control.h"
#include "controls/control_state.h"
#include "uiextension/views/button_extension_style.h"
#include "uiextension/views/extension_style.h"
#include "uiextension/views/option_extension_style.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Copies a span into a vector, so gmock's container matchers can inspect it.
std::vector<uint32_t> Listed(std::span<const uint32_t> colors) { return {colors.begin(), colors.end()}; }

// Maps a colour kind to the style's matching lookup, so one loop can cover every kind.
uint32_t ColorOf(const ExtensionStyle& style, StateColorKind kind, uint32_t flags) {
  switch (kind) {
    case StateColorKind::kShadow: return style.StateShadowColor(flags);
    case StateColorKind::kInnerShadow: return style.StateInnerShadowColor(flags);
    case StateColorKind::kBorder: return style.StateBorderColor(flags);
    case StateColorKind::kBkColor2: return style.StateBkColor2(flags);
    case StateColorKind::kBkColor3: return style.StateBkColor3(flags);
  }
  return 0;
}

struct KindNames {
  StateColorKind kind;
  const char16_t* hot;
  const char16_t* pushed;
  const char16_t* disabled;
  const char16_t* selected;
};

constexpr KindNames kKinds[] = {
    {StateColorKind::kShadow, u"shadowhotbkcolor", u"shadowpushedbkcolor", u"shadowdisabledbkcolor",
     u"shadowselectedbkcolor"},
    {StateColorKind::kInnerShadow, u"innershadowhotcolor", u"innershadowpushedcolor", u"innershadowdisabledcolor",
     u"innershadowselectedcolor"},
    {StateColorKind::kBorder, u"hotbordercolor", u"pushedbordercolor", u"disabledbordercolor",
     u"selectedbordercolor"},
    {StateColorKind::kBkColor2, u"hotbkcolor2", u"pushedbkcolor2", u"disabledbkcolor2", u"selectedbkcolor2"},
    {StateColorKind::kBkColor3, u"hotbkcolor3", u"pushedbkcolor3", u"disabledbkcolor3", u"selectedbkcolor3"},
};

// The colours the hot, pushed, disabled and selected attributes below are set to, so a result
// shows which state was chosen.
constexpr uint32_t kHot = 0xFF000001, kPushed = 0xFF000002, kDisabled = 0xFF000003, kSelected = 0xFF000004;

TEST(ButtonExtensionStyle, EachKindPicksDisabledThenPushedThenHot) {
  // Focused or selected alone gives 0 because the button style has no value for them; pushed beats
  // hot, and disabled beats both.
  struct FlagCase {
    uint32_t flags;
    uint32_t expected;
  } flag_cases[] = {
      {0, 0},
      {StateFocused, 0},
      {StateSelected, 0},
      {StateHot, kHot},
      {StatePushed, kPushed},
      {StatePushed | StateHot, kPushed},
      {StateDisabled | StateHot, kDisabled},
      {StateDisabled | StatePushed | StateHot | StateFocused, kDisabled},
  };
  for (const auto& kind : kKinds) {
    // A fresh style per kind keeps values set for one kind from leaking into the next.
    ButtonExtensionStyle style(nullptr);
    style.SetAttribute(kind.hot, u"#FF000001");
    style.SetAttribute(kind.pushed, u"#FF000002");
    style.SetAttribute(kind.disabled, u"#FF000003");
    for (const auto& c : flag_cases) {
      EXPECT_EQ(ColorOf(style, kind.kind, c.flags), c.expected)
          << platform::UiToUtf8(kind.hot) << " flags " << c.flags;
    }
  }
}

TEST(ButtonExtensionStyle, ChosenStateWithoutValueGivesZeroNotALowerState) {
  ButtonExtensionStyle style(nullptr);
  // The upper-case name is accepted, so attribute names ignore case. Pushed | Hot then chooses
  // pushed, which has no value, and the answer is 0 rather than the hot colour.
  style.SetAttribute(u"HOTBORDERCOLOR", u"#FF00FF00");
  EXPECT_EQ(style.StateBorderColor(StateHot), 0xFF00FF00u);
  EXPECT_EQ(style.StateBorderColor(StatePushed | StateHot), 0u);
  EXPECT_EQ(style.StateBorderColor(StateDisabled | StateHot), 0u);
  EXPECT_EQ(style.StateShadowColor(StateHot), 0u) << "kinds do not share values";
}

TEST(ButtonExtensionStyle, GradientColorsFallBackToTheBackgroundList) {
  ButtonExtensionStyle style(nullptr);
  EXPECT_THAT(Listed(style.StateGradientColors(StateHot)), IsEmpty());
  style.SetAttribute(u"bkgradientcolors", u"#FF000010,#FF000011");
  style.SetAttribute(u"hotbkgradientcolors", u"#FF000020,#FF000021");
  // An empty pushed list counts as unset.
  style.SetAttribute(u"pushedbkgradientcolors", u"");
  EXPECT_THAT(Listed(style.StateGradientColors(StateHot)), ElementsAre(0xFF000020, 0xFF000021));
  EXPECT_THAT(Listed(style.StateGradientColors(0)), ElementsAre(0xFF000010, 0xFF000011));
  EXPECT_THAT(Listed(style.StateGradientColors(StatePushed | StateHot)), ElementsAre(0xFF000010, 0xFF000011))
      << "an empty chosen list falls back to the background list, not to the hot one";
  style.SetAttribute(u"disabledbkgradientcolors", u"#FF000030");
  EXPECT_THAT(Listed(style.StateGradientColors(StateDisabled | StateHot)), ElementsAre(0xFF000030));
}

TEST(ExtensionStyle, HasNoPerStateValues) {
  ExtensionStyle style(nullptr);
  // The plain style ignores the hot names, so every kind answers 0. It still reads the background
  // list, with a space after the comma, and returns that list whatever the flags.
  for (const auto& kind : kKinds) style.SetAttribute(kind.hot, u"#FF000001");
  style.SetAttribute(u"BkGradientColors", u"#FF000010, #FF000011");
  for (const auto& kind : kKinds) EXPECT_EQ(ColorOf(style, kind.kind, StateHot), 0u);
  EXPECT_THAT(Listed(style.StateGradientColors(StateHot)), ElementsAre(0xFF000010, 0xFF000011));
  EXPECT_THAT(Listed(style.StateGradientColors(0)), ElementsAre(0xFF000010, 0xFF000011));
}

// The option's selected flag, as a test sets it.
class SelectableControl : public CControlUI {
 public:
  bool selected = false;
};

// Casts back to SelectableControl, so it may only be given that type; here it only ever gets
// option_.
bool IsSelectableSelected(const CControlUI& c) { return static_cast<const SelectableControl&>(c).selected; }

class OptionStyleTest : public testing::Test {
 protected:
  SelectableControl option_;
  // option_ is declared first, so it exists when style_ takes its address.
  OptionExtensionStyle style_{&option_, IsSelectableSelected};
};

// Selection comes only from the callback. With the option selected, the selected colour wins even
// when the flags say hot or nothing. Once it is deselected, StateSelected in the flags does not
// bring it back.
TEST_F(OptionStyleTest, SelectedValueWinsEvenWhenUnset) {
  for (const auto& kind : kKinds) {
    OptionExtensionStyle style(&option_, IsSelectableSelected);
    style.SetAttribute(kind.hot, u"#FF000001");
    style.SetAttribute(kind.selected, u"#FF000004");
    option_.selected = true;
    EXPECT_EQ(ColorOf(style, kind.kind, StateHot), kSelected) << platform::UiToUtf8(kind.selected);
    EXPECT_EQ(ColorOf(style, kind.kind, 0), kSelected) << "selection comes from the option, not the flags";
    option_.selected = false;
    EXPECT_EQ(ColorOf(style, kind.kind, StateHot | StateSelected), kHot) << platform::UiToUtf8(kind.hot);
  }
  style_.SetAttribute(u"shadowhotbkcolor", u"#FF000001");
  option_.selected = true;
  EXPECT_EQ(style_.StateShadowColor(StateHot), 0u) << "the unset selected value hides the hot value";
}

TEST_F(OptionStyleTest, SelectedGradientFallsBackToTheButtonRule) {
  // While no selected list is set, a selected option follows the button rule: the hot list for
  // hot, the background list otherwise. Setting the selected list, with the name in mixed case,
  // makes it win until the option is deselected.
  style_.SetAttribute(u"hotbkgradientcolors", u"#FF000020");
  style_.SetAttribute(u"bkgradientcolors", u"#FF000010");
  option_.selected = true;
  EXPECT_THAT(Listed(style_.StateGradientColors(StateHot)), ElementsAre(0xFF000020));
  EXPECT_THAT(Listed(style_.StateGradientColors(0)), ElementsAre(0xFF000010));
  style_.SetAttribute(u"SelectedBkGradientColors", u"#FF000040,#FF000041");
  EXPECT_THAT(Listed(style_.StateGradientColors(StateHot)), ElementsAre(0xFF000040, 0xFF000041));
  option_.selected = false;
  EXPECT_THAT(Listed(style_.StateGradientColors(StateHot)), ElementsAre(0xFF000020));
}

TEST_F(OptionStyleTest, UnknownNamesChangeNothing) {
  // Neither name is a per-state colour of these kinds, so every lookup stays 0 and the gradient
  // list stays empty.
  style_.SetAttribute(u"selectedbkcolor", u"#FF000004");
  style_.SetAttribute(u"bordercolor", u"#FF000004");
  option_.selected = true;
  for (const auto& kind : kKinds) EXPECT_EQ(ColorOf(style_, kind.kind, StateHot), 0u);
  EXPECT_THAT(Listed(style_.StateGradientColors(StateHot)), IsEmpty());
}

}  // namespace
