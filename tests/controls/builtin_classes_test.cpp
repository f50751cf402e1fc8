// The classes of the built-in table as the factory builds them from markup: each element's
// class, its class text and the interface name it answers to.

#include <gtest/gtest.h>

#include <memory>

#include "controls/control.h"
#include "markup/control_factory.h"
#include "platform/system/ui_string.h"
#include "tests/support/test_names.h"

namespace {

// One row per table entry: the class to create, the text GetClassText returns, and a name for
// which AsInterface returns the control itself.
struct BuiltInClass {
  const char* label;
  const char16_t* class_name;
  const char16_t* class_text;
  const char16_t* interface_name;
  bool interface_exact;  // another letter case finds nothing
};

// class_text need not follow class_name: CListExUI gives XListUI, and combo and combo box answer
// to the same interface name.
const BuiltInClass kClasses[] = {
    {"combo", u"CComboUI", u"ComboUI", u"Combo", false},
    {"combo box", u"CComboBoxUI", u"ComboBoxUI", u"Combo", false},
    {"edit", u"CEditUI", u"EditUI", u"Edit", false},
    {"rich edit", u"CRichEditUI", u"RichEditUI", u"RichEdit", true},
    {"date time", u"CDateTimeUI", u"DateTimeUI", u"DateTime", true},
    {"ip address", u"CIPAddressUI", u"IPAddressUI", u"IPAddress", true},
    {"ip address edit", u"CIPAddressExUI", u"IPAddressExUI", u"IPAddressEx", true},
    {"hot key", u"CHotKeyUI", u"HotKeyUI", u"HotKey", true},
    {"gif anim", u"CGifAnimUI", u"GifAnimUI", u"GifAnim", false},
    {"ring", u"CRingUI", u"RingUI", u"Ring", true},
    {"roll text", u"CRollTextUI", u"RollTextUI", u"RollText", false},
    {"fade button", u"CFadeButtonUI", u"FadeButtonUI", u"FadeButton", true},
    {"group box", u"CGroupBoxUI", u"GroupBoxUI", u"GroupBox", false},
    {"colour palette", u"CColorPaletteUI", u"ColorPaletteUI", u"ColorPalette", false},
    {"activex", u"CActiveXUI", u"ActiveXUI", u"ActiveX", false},
    {"web browser", u"CWebBrowserUI", u"WebBrowserUI", u"WebBrowser", false},
    {"flash", u"CFlashUI", u"FlashUI", u"Flash", false},
    {"menu", u"CMenuUI", u"MenuUI", u"Menu", false},
    {"menu element", u"CMenuElementUI", u"MenuElementUI", u"MenuElement", false},
    {"extended list", u"CListExUI", u"XListUI", u"ListEx", false},
    {"container header item", u"CListContainerHeaderItemUI", u"ListContainerHeaderItemUI", u"ListContainerHeaderItem",
     false},
    {"extended text row", u"CListTextExtElementUI", u"ListTextExElementUI", u"ListTextExElement", false},
};

class BuiltInClasses : public testing::TestWithParam<BuiltInClass> {};

TEST_P(BuiltInClasses, AreRegisteredWithTheirNames) {
  const BuiltInClass& c = GetParam();
  // The unique_ptr owns the created control, so each case frees it.
  std::unique_ptr<CControlUI> control(CControlFactory::GetInstance().CreateControl(c.class_name));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetClassText(), c.class_text);
  EXPECT_EQ(control->AsInterface(c.interface_name), control.get());
  // Lower-casing the interface name shows which lookups ignore case: rows marked interface_exact
  // must then find nothing.
  const UiString lowered = platform::AsciiLowered(c.interface_name);
  EXPECT_EQ(control->AsInterface(lowered) != nullptr, !c.interface_exact);
}

// Each row of kClasses runs as its own case.
INSTANTIATE_TEST_SUITE_P(Table, BuiltInClasses, testing::ValuesIn(kClasses), LabelName());

TEST(BuiltInClasses, EveryNameOfTheTableCreatesAControl) {
  const char16_t* const kTable[] = {
      u"CControlUI", u"CContainerUI", u"CButtonUI", u"CComboUI", u"CComboBoxUI", u"CDateTimeUI", u"CEditUI",
      u"CActiveXUI", u"CFlashUI", u"CGifAnimUI", u"CGroupBoxUI", u"CIPAddressUI", u"CIPAddressExUI", u"CLabelUI",
      u"CListUI", u"CListHeaderUI", u"CListHeaderItemUI", u"CListLabelElementUI", u"CListTextElementUI",
      u"CListContainerElementUI", u"CMenuUI", u"CMenuElementUI", u"COptionUI", u"CCheckBoxUI", u"CProgressUI",
      u"CRichEditUI", u"CScrollBarUI", u"CSliderUI", u"CTextUI", u"CTreeNodeUI", u"CTreeViewUI", u"CWebBrowserUI",
      u"CAnimationTabLayoutUI", u"CChildLayoutUI", u"CHorizontalLayoutUI", u"CTabLayoutUI", u"CTileLayoutUI",
      u"CVerticalLayoutUI", u"CRollTextUI", u"CColorPaletteUI", u"CListExUI", u"CListContainerHeaderItemUI",
      u"CListTextExtElementUI", u"CHotKeyUI", u"CFadeButtonUI", u"CRingUI"};
  // A null result fails the test and names the class that could not be created.
  for (const char16_t* name : kTable) {
    std::unique_ptr<CControlUI> control(CControlFactory::GetInstance().CreateControl(name));
    EXPECT_NE(control, nullptr) << platform::UiToUtf8(name);
  }
}

TEST(BuiltInClasses, DerivedClassesAnswerForTheirBases) {
  const struct {
    const char16_t* class_name;
    const char16_t* base;
    const char* why;
  } cases[] = {
      {u"CIPAddressExUI", u"Edit", ""},
      {u"CFadeButtonUI", u"Button", "so the button_state switch forces it too"},
      {u"CGroupBoxUI", u"VerticalLayout", ""},
      {u"CWebBrowserUI", u"ActiveX", ""},
      {u"CComboUI", u"IListOwner", "so that its items find their owner"},
      {u"CMenuUI", u"List", ""},
      {u"CMenuElementUI", u"ListItem", ""},
      {u"CListContainerHeaderItemUI", u"ListHeaderItem", ""},
      {u"CListTextExtElementUI", u"ListTextElement", ""},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CControlUI> control(CControlFactory::GetInstance().CreateControl(c.class_name));
    ASSERT_NE(control, nullptr) << platform::UiToUtf8(c.class_name);
    // The why text, where one is given, is the reason a base name is needed, and it is shown on
    // failure.
    EXPECT_NE(control->AsInterface(c.base), nullptr) << platform::UiToUtf8(c.class_name) << " " << c.why;
  }
}

}  // namespace
