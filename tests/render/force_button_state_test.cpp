// The button_state switch written into the tree below the root.

#include <gtest/gtest.h>

#include "controls/buttons/button.h"
#include "controls/buttons/option.h"
#include "controls/control_state.h"
#include "render/forced_state.h"
#include "tests/support/layout_fixture.h"

namespace {

// These are static casts of what AsInterface gives for the name; the tests call them only on
// controls that the markup makes buttons or options.
CButtonUI* ButtonAt(CControlUI* control) { return static_cast<CButtonUI*>(control->AsInterface(u"Button")); }
COptionUI* OptionAt(CControlUI* control) { return static_cast<COptionUI*>(control->AsInterface(u"Option")); }

// The root's children by index: 0 a disabled Button, 1 a selected Option, 2 a CheckBox, 3 a Label,
// 4 a HorizontalLayout holding a group g Option and a VerticalLayout with another, then 5 and 6,
// two more Options of group g.
constexpr const char16_t* kTree =
    u"<Window><VerticalLayout>"
    u"<Button enabled=\"false\"/><Option selected=\"true\"/><CheckBox/><Label/>"
    u"<HorizontalLayout><Option group=\"g\"/><VerticalLayout><Option group=\"g\"/></VerticalLayout></HorizontalLayout>"
    u"<Option group=\"g\"/><Option group=\"g\"/>"
    u"</VerticalLayout></Window>";

TEST(ForceButtonState, ReplacesTheStateOfEveryButtonBelowTheRoot) {
  LaidOutLayout layout(kTree, {0, 0, 200, 200});
  ForceButtonState(*layout.Root(), StateHot);
  // The disabled button is forced to StateHot as well, so its disabled bit is replaced too.
  for (int i : {0, 1, 2}) EXPECT_EQ(ButtonAt(layout.Child(i))->GetButtonState(), uint32_t{StateHot}) << i;
  EXPECT_TRUE(OptionAt(layout.Child(1))->IsSelected()) << "the flag stays; only the bits are replaced";
  auto* row = static_cast<IContainerUI*>(layout.Child(4)->AsInterface(u"IContainer"));
  auto* column = static_cast<IContainerUI*>(row->GetItemAt(1)->AsInterface(u"IContainer"));
  EXPECT_EQ(ButtonAt(column->GetItemAt(0))->GetButtonState(), uint32_t{StateHot}) << "nested two levels down";
}

TEST(ForceButtonState, SelectSelectsOptionsInTreeOrderSoTheLastOfAGroupWins) {
  LaidOutLayout layout(kTree, {0, 0, 200, 200});
  ForceButtonState(*layout.Root(), StateSelected);
  EXPECT_EQ(ButtonAt(layout.Child(0))->GetButtonState(), uint32_t{StateDisabled}) << "a button is no option";
  EXPECT_TRUE(OptionAt(layout.Child(2))->IsSelected());
  auto* row = static_cast<IContainerUI*>(layout.Child(4)->AsInterface(u"IContainer"));
  auto* column = static_cast<IContainerUI*>(row->GetItemAt(1)->AsInterface(u"IContainer"));
  // Tree order visits the row's option, then the column's, then child 5 and child 6. Each
  // selection clears the earlier one of group g, which leaves only child 6 selected.
  EXPECT_FALSE(OptionAt(row->GetItemAt(0))->IsSelected());
  EXPECT_FALSE(OptionAt(column->GetItemAt(0))->IsSelected());
  EXPECT_FALSE(OptionAt(layout.Child(5))->IsSelected());
  EXPECT_TRUE(OptionAt(layout.Child(6))->IsSelected());
}

TEST(ForceButtonState, ARootWithoutChildrenIsLeftAlone) {
  LaidOutLayout layout(u"<Window><Option/></Window>", {0, 0, 20, 20});
  // The root itself is never changed, only controls below it, so neither state reaches this lone
  // Option.
  ForceButtonState(*layout.Root(), StateSelected);
  ForceButtonState(*layout.Root(), StatePushed);
  EXPECT_FALSE(OptionAt(layout.Root())->IsSelected());
  EXPECT_EQ(ButtonAt(layout.Root())->GetButtonState(), 0u);
}

}  // namespace
