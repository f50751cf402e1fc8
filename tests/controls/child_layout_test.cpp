/*
 * Tests how a child layout control turns the skin file named by its xmlfile attribute into its
 * single child. The file can come from a skin folder or a zip, the child is laid out like any
 * container's child, and the file's resources register with the window. Fixture tests build markup
 * through Build and inspect the result with the tree-walking helpers below. Other tests check that
 * unloadable files leave the child layout empty, and that self-inclusion, mixed includes,
 * branching and deep nesting stop at the shared limits. Two plain tests drive a lone control with
 * an injected tree loader.
 */
#include "controls/layouts/child_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "markup/build_limits.h"
#include "skin/layout_xml.h"
#include "skin/nesting_limit.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/print_geometry.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Rect;

class ChildLayout : public testing::Test {
 protected:
  // Each test writes its skin files into a fresh temporary folder, so the paint manager must look
  // there before any markup names a file.
  void SetUp() override { CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin_.Path().string())); }
  // Resets the global skin location so a folder or zip chosen here does not leak into later tests.
  void TearDown() override { SkinLocation::Instance().Reset(); }

  // The child layout that `attributes` describe, inside a container laid out over 200 × 100.
  // (A child layout at the root is never initialised: only a parent's attachment does that.)
  CChildLayoutUI* Build(const std::u16string& attributes, const std::u16string& children = {}) {
    // The container gives the child layout a parent, and it is the parent's attachment that
    // initialises the child layout and triggers its load.
    const std::u16string markup =
        u"<Window><Container><ChildLayout " + attributes + u">" + children + u"</ChildLayout></Container></Window>";
    layout_ = std::make_unique<LaidOutLayout>(markup.c_str(), Rect{0, 0, 200, 100});
    // Returns null when the markup built no root, so tests can assert on the pointer before
    // touching it.
    return layout_->Root() ? dynamic_cast<CChildLayoutUI*>(layout_->Child(0)) : nullptr;
  }

  // Owns the folder that SetUp registers as the skin folder.
  TempFolder skin_;
  // Kept alive past Build so the returned pointer and the manager stay valid for the whole test.
  std::unique_ptr<LaidOutLayout> layout_;
};

// Child layouts in a chain, each the only child of the previous one's root: how many of them
// got their file built.
int BuiltLevels(CControlUI* control) {
  // The helpers use dynamic_cast rather than AsInterface, because AsInterface("Container") returns
  // null for a child layout and would stop the walk at it.
  int levels = 0;
  while (control) {
    auto* container = dynamic_cast<CContainerUI*>(control);
    CControlUI* next = container && container->GetCount() > 0 ? container->GetItemAt(0) : nullptr;
    // A child layout counts only if its load produced a child, so the last level of a chain, whose
    // load was refused, adds nothing.
    if (dynamic_cast<CChildLayoutUI*>(control) && next) ++levels;
    control = next;
  }
  return levels;
}

// Every control in the tree below and including `control`, child layouts entered.
int CountControls(CControlUI* control) {
  // Starts at 1 for `control` itself, then adds each child's subtree recursively.
  int count = 1;
  if (auto* container = dynamic_cast<CContainerUI*>(control)) {
    for (int i = 0; i < container->GetCount(); ++i) count += CountControls(container->GetItemAt(i));
  }
  return count;
}

// Counts the controls along the first-child chain, root included; for example, Window content
// Container → ChildLayout → page gives 3.
int Depth(CControlUI* control) {
  int depth = 0;
  // Stops at the first control that is not a container or has no children.
  for (; control; ++depth) {
    auto* container = dynamic_cast<CContainerUI*>(control);
    control = container && container->GetCount() > 0 ? container->GetItemAt(0) : nullptr;
  }
  return depth;
}

TEST_F(ChildLayout, BuildsItsOnlyChildFromASkinFile) {
  // The file holds two root controls and a font, so the test can see that only the first control
  // is taken while the font still registers.
  skin_.Write("parts/Page.xml",
              "<Window><Font id=\"3\" name=\"Arial\" size=\"17\"/>"
              "<HorizontalLayout name=\"page\" inset=\"1,1,1,1\"><Control name=\"inner\"/></HorizontalLayout>"
              "<Control name=\"second root\"/></Window>");
  // The name differs in case and uses a backslash, yet it still resolves to parts/Page.xml on
  // disk.
  CChildLayoutUI* child_layout = Build(u"xmlfile=\"PARTS\\page.xml\" inset=\"10,0,0,0\"");
  ASSERT_NE(child_layout, nullptr);
  ASSERT_EQ(child_layout->GetCount(), 1) << "the file's first control only";
  CControlUI* page = child_layout->GetItemAt(0);
  EXPECT_EQ(page->GetName(), u"page");
  EXPECT_EQ(page->GetParent(), child_layout);
  EXPECT_EQ(page->GetManager(), &layout_->Manager());
  // The inset of 10 on the left moves the page to x = 10; the page's own inset of 1 then puts its
  // child at 11,1 to 199,99.
  EXPECT_EQ(page->GetPos(), (Rect{10, 0, 200, 100})) << "laid out like any container's child";
  EXPECT_EQ(static_cast<CContainerUI*>(page)->GetItemAt(0)->GetPos(), (Rect{11, 1, 199, 99}));
  // Font id 3 yields a different record from the lookup for -1, which shows the file's Font
  // element was added to the window's manager.
  EXPECT_NE(layout_->Manager().FontRecordById(3), layout_->Manager().FontRecordById(-1))
      << "the file's resources register with the window";
}

TEST_F(ChildLayout, BuildsFromASkinZip) {
  WriteZip(skin_.Path() / "skin.zip", {{"pages/zipped.xml", "<Window><Container name=\"zipped\"/></Window>"}});
  // The zip path is given relative to the skin folder set in SetUp.
  CPaintManagerUI::SetSkinZip(u"skin.zip", true, u"");
  CChildLayoutUI* child_layout = Build(u"xmlfile=\"pages/Zipped.xml\"");
  ASSERT_NE(child_layout, nullptr);
  ASSERT_EQ(child_layout->GetCount(), 1);
  EXPECT_EQ(child_layout->GetItemAt(0)->GetName(), u"zipped");
}

TEST_F(ChildLayout, FilesThatCannotBeBuiltLeaveNoChildren) {
  skin_.Write("empty.xml", "");
  skin_.Write("malformed.xml", "<Window><Control></Window>");
  skin_.Write("nocontrols.xml", "<Window><Font id=\"1\" name=\"Arial\"/></Window>");
  // The padding alone is kMaxFileSize bytes, so with the markup in front the file is over the
  // limit even though it begins with a valid window.
  skin_.Write("huge.xml", "<Window><Control/></Window>" + std::string(CLayoutXml::kMaxFileSize, ' '));
  // The final empty string gives no xmlfile attribute at all.
  for (const char16_t* markup : {u"xmlfile=\"missing.xml\"", u"xmlfile=\"empty.xml\"", u"xmlfile=\"malformed.xml\"",
                                 u"xmlfile=\"nocontrols.xml\"", u"xmlfile=\"huge.xml\"", u""}) {
    CChildLayoutUI* child_layout = Build(markup);
    ASSERT_NE(child_layout, nullptr) << platform::UiToUtf8(markup);
    EXPECT_EQ(child_layout->GetCount(), 0) << platform::UiToUtf8(markup);
  }
}

TEST_F(ChildLayout, MarkupChildrenAreNotAdded) {
  skin_.Write("one.xml", "<Window><Control name=\"from file\"/></Window>");
  CChildLayoutUI* child_layout =
      Build(u"xmlfile=\"one.xml\"", u"<Control name=\"inline\"/>");
  ASSERT_NE(child_layout, nullptr);
  ASSERT_EQ(child_layout->GetCount(), 1);
  EXPECT_EQ(child_layout->GetItemAt(0)->GetName(), u"from file");
}

TEST_F(ChildLayout, SelfAndMutualInclusionEndAtTheIncludeDepth) {
  skin_.Write("self.xml", "<Window><ChildLayout xmlfile=\"self.xml\"/></Window>");
  // a.xml wraps its child layout in a VerticalLayout, so the chain alternates between layouts and
  // child layouts, and BuiltLevels counts only the latter.
  skin_.Write("a.xml", "<Window><VerticalLayout><ChildLayout xmlfile=\"b.xml\"/></VerticalLayout></Window>");
  skin_.Write("b.xml", "<Window><ChildLayout xmlfile=\"a.xml\"/></Window>");
  for (const char16_t* markup : {u"xmlfile=\"self.xml\"", u"xmlfile=\"a.xml\""}) {
    CChildLayoutUI* child_layout = Build(markup);
    ASSERT_NE(child_layout, nullptr);
    EXPECT_EQ(BuiltLevels(child_layout), kMaxIncludeDepth) << platform::UiToUtf8(markup);
  }
}

TEST_F(ChildLayout, IncludesAndChildLayoutsShareOneDepthBound) {
  skin_.Write("inc.xml", "<Window><ChildLayout xmlfile=\"cl.xml\"/></Window>");
  // inc.xml and cl.xml refer to each other, once through an Include element and once through a
  // child layout.
  skin_.Write("cl.xml", "<Window><VerticalLayout><Include source=\"inc.xml\"/></VerticalLayout></Window>");
  CChildLayoutUI* child_layout = Build(u"xmlfile=\"cl.xml\"");
  ASSERT_NE(child_layout, nullptr);
  // Alternating: each child layout and each include is one level of the same bound.
  EXPECT_EQ(BuiltLevels(child_layout), kMaxIncludeDepth / 2);
}

TEST_F(ChildLayout, BranchingChildLayoutsEndAtTheLoadBudget) {
  skin_.Write("two.xml",
              "<Window><HorizontalLayout><ChildLayout xmlfile=\"two.xml\"/><ChildLayout xmlfile=\"two.xml\"/>"
              "</HorizontalLayout></Window>");
  CChildLayoutUI* child_layout = Build(u"xmlfile=\"two.xml\"");
  ASSERT_NE(child_layout, nullptr);
  // Each load adds one layout and two child layouts: 2^16 loads without the budget.
  EXPECT_EQ(CountControls(child_layout), 1 + 3 * kMaxIncludeLoads);
}

TEST_F(ChildLayout, TreeDepthIsBoundedAcrossChildLayouts) {
  std::string nested = "<Window>";
  // A hundred nested layouts per file, repeated through each inclusion of nested.xml, would pass
  // kMaxElementDepth after a few levels.
  for (int i = 0; i < 100; ++i) nested += "<VerticalLayout>";
  nested += "<ChildLayout xmlfile=\"nested.xml\"/>";
  for (int i = 0; i < 100; ++i) nested += "</VerticalLayout>";
  nested += "</Window>";
  skin_.Write("nested.xml", nested);
  // Loads nested.xml directly as the window, so the chain of controls starts at the file's own
  // root.
  layout_ = std::make_unique<LaidOutLayout>(u"nested.xml", Rect{0, 0, 200, 100});
  ASSERT_NE(layout_->Root(), nullptr);
  // Depth along the first-child chain equals the element-depth bound exactly, whether the bound
  // stops element nesting or an inclusion.
  EXPECT_EQ(Depth(layout_->Root()), kMaxElementDepth);
}

TEST(ChildLayoutInterfaces, WalksForContainersDoNotEnterIt) {
  CChildLayoutUI child_layout;
  EXPECT_EQ(child_layout.GetClassText(), u"ChildLayoutUI");
  EXPECT_EQ(child_layout.AsInterface(u"childlayout"), &child_layout);
  // The child layout answers both to its own name in lower case and to "Control".
  EXPECT_NE(child_layout.AsInterface(u"Control"), nullptr);
  // It declines the container interfaces, although it holds a child and helpers can still reach
  // that child through dynamic_cast.
  EXPECT_EQ(child_layout.AsInterface(u"Container"), nullptr);
  EXPECT_EQ(child_layout.AsInterface(u"IContainer"), nullptr);
}

TEST(ChildLayoutInit, LoadsOnlyWhenInitialisedAndKeepsOneChild) {
  int loads = 0;
  CChildLayoutUI child_layout;
  // The loader stands in for file reading and names the control it makes after the file it was
  // asked for, so the test can see which file the kept child came from.
  child_layout.SetTreeLoader([&loads](UiStringView file, CPaintManagerUI*, const CControlUI&) -> CControlUI* {
    ++loads;
    auto* made = new CControlUI();
    made->SetName(file);
    return made;
  });
  // The attribute name is matched regardless of case.
  child_layout.SetAttribute(u"XMLFILE", u"first.xml");
  EXPECT_EQ(loads, 0) << "the file is read at initialisation, not when named";
  child_layout.Init();
  child_layout.SetChildLayoutXml(u"second.xml");
  // A second Init loads again and replaces the earlier child, so the count stays at one.
  child_layout.Init();
  EXPECT_EQ(loads, 2);
  ASSERT_EQ(child_layout.GetCount(), 1);
  EXPECT_EQ(child_layout.GetItemAt(0)->GetName(), u"second.xml");
}

}  // namespace
