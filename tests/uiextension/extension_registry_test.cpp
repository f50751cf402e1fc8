/*
 * Checks that registering the extension controls makes the control factory and the markup builder
 * create the extended classes. Lookups are by class name, ignore case and accept the box aliases.
 * Each extended class whose toolkit base exists must be registered as a distinct type that reports
 * its base's class text, and a second registration leaves the plain classes in place. Is compares
 * exact dynamic types, so a subclass of the expected class does not count.
 */
#include "uiextension/views/extension_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "markup/control_factory.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "uiextension/views/extension_classes.h"

namespace {

class ExtensionRegistry : public testing::Test {
 protected:
  // Registration runs before every test; RegisteringAgainChangesNothing shows that calling it more
  // than once is harmless.
  void SetUp() override { RegisterExtensionControls(); }

  static std::unique_ptr<CControlUI> Create(const char16_t* class_name) {
    // The unique_ptr takes ownership of what the factory returns; an unknown name gives a null
    // pointer.
    return std::unique_ptr<CControlUI>(CControlFactory::GetInstance().CreateControl(class_name));
  }
};

template <typename Expected>
bool Is(const std::unique_ptr<CControlUI>& control) {
  if (!control) return false;
  const CControlUI& object = *control;  // typeid of a plain reference: nothing evaluated twice
  return typeid(object) == typeid(Expected);
}

TEST_F(ExtensionRegistry, ClassNamesCreateTheirClasses) {
  EXPECT_TRUE(Is<CControlExUI>(Create(u"CControlExUI")));
  EXPECT_TRUE(Is<CContainerExUI>(Create(u"CContainerExUI")));
  EXPECT_TRUE(Is<CVerticalLayoutExUI>(Create(u"CVerticalLayoutExUI")));
  // The lower-case name creates the same class, so lookup ignores case.
  EXPECT_TRUE(Is<CVerticalLayoutExUI>(Create(u"cverticallayoutexui")));
  EXPECT_TRUE(Is<CHorizontalLayoutExUI>(Create(u"CHorizontalLayoutExUI")));
  // The box names map to layouts: the Ex forms to the extended layouts, the plain forms to the
  // toolkit's own.
  EXPECT_TRUE(Is<CVerticalLayoutExUI>(Create(u"CVBoxExUI")));
  EXPECT_TRUE(Is<CHorizontalLayoutExUI>(Create(u"CHBoxExUI")));
  EXPECT_TRUE(Is<CVerticalLayoutUI>(Create(u"CVBoxUI")));
  EXPECT_TRUE(Is<CHorizontalLayoutUI>(Create(u"CHBoxUI")));
  EXPECT_TRUE(Is<CLabelExUI>(Create(u"CLabelExUI")));
  EXPECT_TRUE(Is<CTextExUI>(Create(u"CTextExUI")));
  EXPECT_TRUE(Is<COptionExUI>(Create(u"COptionExUI")));
  EXPECT_TRUE(Is<CCheckBoxExUI>(Create(u"CCheckBoxExUI")));
  EXPECT_TRUE(Is<CEditExUI>(Create(u"CEditExUI")));
  EXPECT_TRUE(Is<CRichEditExUI>(Create(u"CRichEditExUI")));
}

// Every extended class over a toolkit class, with that class.
struct ExtendedClass {
  const char16_t* extended;
  const char16_t* base;
};

constexpr ExtendedClass kExtendedClasses[] = {
    {u"CControlExUI", u"CControlUI"},
    {u"CEditExUI", u"CEditUI"},
    {u"CRichEditExUI", u"CRichEditUI"},
    {u"CHorizontalLayoutExUI", u"CHorizontalLayoutUI"},
    {u"CVerticalLayoutExUI", u"CVerticalLayoutUI"},
    {u"CContainerExUI", u"CContainerUI"},
    {u"COptionExUI", u"COptionUI"},
    {u"CLabelExUI", u"CLabelUI"},
    {u"CListHeaderExUI", u"CListHeaderUI"},
    {u"CComboExUI", u"CComboUI"},
    {u"CTextExUI", u"CTextUI"},
    {u"CTabLayoutExUI", u"CTabLayoutUI"},
    {u"CProgressExUI", u"CProgressUI"},
    {u"CList2ExUI", u"CListUI"},
    {u"CListContainerElementExUI", u"CListContainerElementUI"},
    {u"CListLabelElementExUI", u"CListLabelElementUI"},
    {u"CTileLayoutExUI", u"CTileLayoutUI"},
    {u"CCheckBoxExUI", u"CCheckBoxUI"},
    {u"CHBoxExUI", u"CHorizontalLayoutUI"},
    {u"CVBoxExUI", u"CVerticalLayoutUI"},
};

// Holds as toolkit classes arrive: once a base can be created, so must its extended class.
TEST_F(ExtensionRegistry, EveryExtendedClassWhoseBaseExistsIsRegistered) {
  int bases = 0;
  for (const ExtendedClass& c : kExtendedClasses) {
    const auto base = Create(c.base);
    // A base the factory cannot create yet is skipped and not counted.
    if (!base) continue;
    ++bases;
    const auto extended = Create(c.extended);
    ASSERT_NE(extended, nullptr) << platform::UiToUtf8(c.extended);
    const CControlUI& extended_object = *extended;
    const CControlUI& base_object = *base;
    // The extended object is a different dynamic type from its base but reports the same class
    // text.
    EXPECT_NE(typeid(extended_object), typeid(base_object)) << platform::UiToUtf8(c.extended);
    EXPECT_EQ(extended->GetClassText(), base->GetClassText()) << platform::UiToUtf8(c.extended) << " extends its base";
  }
  // Guards against the loop passing because it skipped almost every row.
  EXPECT_GE(bases, 8) << "the table names the bases the toolkit has";
}

TEST_F(ExtensionRegistry, RegisteringAgainChangesNothing) {
  RegisterExtensionControls();
  // After a second registration, plain names still create plain classes, so registration does not
  // replace them with extended ones.
  EXPECT_TRUE(Is<CHorizontalLayoutUI>(Create(u"CHBoxUI")));
  EXPECT_TRUE(Is<CControlUI>(Create(u"CControlUI")));
}

TEST_F(ExtensionRegistry, ElementsBuildExtendedOrPlainLayouts) {
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  CUiTreeBuilder builder;
  // The lower-case element verticallayoutex still builds the extended column, and its eight
  // children mix plain and extended elements.
  const std::unique_ptr<CControlUI> root(builder.Create(
      u"<Window><verticallayoutex roundcorner=\"6\">"
      u"<HBox/><HBoxEx opacity=\"0.5\"/><VBox/><VBoxEx/><ContainerEx/><ControlEx/><LabelEx/><TextEx/>"
      u"</verticallayoutex></Window>",
      nullptr, &manager, nullptr));
  auto* column = dynamic_cast<CVerticalLayoutExUI*>(root.get());
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->Extension().corner_radius, 6);
  ASSERT_EQ(column->GetCount(), 8);
  const std::type_info* expected[] = {&typeid(CHorizontalLayoutUI), &typeid(CHBoxExUI),      &typeid(CVerticalLayoutUI),
                                      &typeid(CVBoxExUI),           &typeid(CContainerExUI), &typeid(CControlExUI),
                                      &typeid(CLabelExUI),          &typeid(CTextExUI)};
  for (int i = 0; i < column->GetCount(); ++i) {
    const CControlUI& child = *column->GetItemAt(i);
    EXPECT_EQ(typeid(child), *expected[i]) << "child " << i;
  }
  // The opacity attribute on HBoxEx reaches its extension as 0.5.
  EXPECT_EQ(static_cast<CHBoxExUI*>(column->GetItemAt(1))->Extension().opacity, 0.5f);
}

}  // namespace
