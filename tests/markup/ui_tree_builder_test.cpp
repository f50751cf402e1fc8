/*
 * Tests for CUiTreeBuilder, which turns markup text or a skin file into a control tree that the
 * caller owns, registering fonts and styles on a paint manager and applying window settings along
 * the way. A recorder control logs every attribute it receives into the fixture's log, which shows
 * when each attribute arrives relative to the node's children. Other tests cover skipped elements,
 * resource elements, exact-case window attributes, the two ways markup is given, Include and its
 * budgets, and the bound on tree depth. Each test gets a fresh manager, and SkinLocation is reset
 * afterwards so a skin folder set by one test does not reach the next.
 */
#include "markup/ui_tree_builder.h"

#include <gtest/gtest.h>

#include "tests/support/print_geometry.h"

#include <string>
#include <vector>

#include "controls/layouts/linear_layout.h"
#include "markup/build_limits.h"
#include "markup/control_factory.h"
#include "paint/paint_manager.h"
#include "tests/support/temp_folder.h"

namespace {

// Records every attribute it gets, with how many children it had at that moment.
std::vector<std::string>* g_log = nullptr;

// A vertical layout, so a recorder is also a container and can hold other recorders; each
// attribute is logged as "name=value children=N", with " managed" added when a manager is
// attached, and is then passed on so it still takes effect.
class CRecorderUI : public CVerticalLayoutUI {
 public:
  void SetAttribute(UiStringView name, UiStringView value) override {
    // g_log is only set between SetUp and TearDown, so a recorder built outside a fixture logs
    // nothing.
    if (g_log) {
      g_log->push_back(platform::UiToUtf8(name) + "=" + platform::UiToUtf8(value) + " children=" +
                       std::to_string(GetCount()) + (GetManager() ? " managed" : ""));
    }
    CVerticalLayoutUI::SetAttribute(name, value);
  }
};

class TreeBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The tests write the element as both "Recorder" and "recorder" and expect this class to be
    // built for each.
    CControlFactory::GetInstance().RegisterControl(u"CRecorderUI", CreateControlOf<CRecorderUI>);
    // The manager must be bound to the window before Build, because Window attributes such as size
    // reach the native window through it.
    manager_.Init(&window_);
    g_log = &log_;
  }
  void TearDown() override {
    g_log = nullptr;
    SkinLocation::Instance().Reset();
  }

  // Returns the first control under the root element, not the root element itself, or null when
  // nothing is built; the caller owns the tree.
  std::unique_ptr<CControlUI> Build(const char16_t* markup, CControlUI* parent = nullptr) {
    CUiTreeBuilder builder;
    return std::unique_ptr<CControlUI>(builder.Create(markup, nullptr, &manager_, parent));
  }

  // Returns null for a control that is not a container, which is how the depth walk in
  // TreeDepthIsBoundedAcrossIncludes knows where to stop.
  static IContainerUI* Children(CControlUI* control) {
    return static_cast<IContainerUI*>(control->AsInterface(u"IContainer"));
  }

  // The client rect starts empty, so a test can tell whether the builder resized the window.
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  std::vector<std::string> log_;
};

TEST_F(TreeBuilderTest, ChildrenBeforeAttributesAndDefaultsFirst) {
  // The Default's value is an attribute list of its own, d="1" once the entities are decoded. It
  // is applied to every element named exactly "Recorder" before that element's own attributes, so
  // "d=1" comes just before "name=outer" and never for "b".
  const auto root = Build(
      u"<Window><Default name=\"Recorder\" value=\"d=&quot;1&quot;\"/>"
      u"<Recorder name=\"outer\"><Recorder name=\"a\"/><recorder name=\"b\"/></Recorder></Window>");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), u"outer");
  ASSERT_EQ(Children(root.get())->GetCount(), 2);
  EXPECT_EQ(Children(root.get())->GetItemAt(1)->GetName(), u"b");
  // Each child is complete when added; the parent's own attributes come last; the lower-case
  // element finds the class but not the defaults written for "Recorder".
  EXPECT_EQ(log_, (std::vector<std::string>{"d=1 children=0 managed", "name=a children=0 managed",
                                            "name=b children=0 managed", "d=1 children=2 managed",
                                            "name=outer children=2 managed"}));
  EXPECT_EQ(root->GetManager(), nullptr) << "the manager is taken away again until attachment";
}

TEST_F(TreeBuilderTest, UnknownElementsAndMisplacedResourcesAreSkipped) {
  // Foo is not a known control, so it is dropped together with its subtree, and "lost" never
  // appears. A Font inside a control is skipped without stopping the siblings that follow it.
  const auto root = Build(
      u"<Window><VerticalLayout><Foo><Control name=\"lost\"/></Foo>"
      u"<Font id=\"9\" name=\"Inner\"/><Control name=\"kept\"/></VerticalLayout></Window>");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(Children(root.get())->GetCount(), 1);
  EXPECT_EQ(Children(root.get())->GetItemAt(0)->GetName(), u"kept");
  // An id with no font registered falls back to the base record, so this equality shows that id 9
  // was never registered.
  EXPECT_EQ(manager_.FontRecordById(9), manager_.BaseFontRecord()) << "a Font inside a control registers nothing";
}

TEST_F(TreeBuilderTest, ResourceElementsRegister) {
  const auto root = Build(
      u"<Window><Font id=\"1\" name=\"Arial\" size=\"14\" bold=\"TRUE\"/>"
      u"<Font name=\"NoId\" default=\"true\"/>"
      u"<Style name=\"s\" value=\"first\"/><Style name=\"s\" value=\"second\"/>"
      u"<style2 name=\"t\"><item name=\"a\" value=\"1\"/><item name=\"b\"/><ITEM name=\"c\" value=\"3\"/></style2>"
      u"<Control/></Window>");
  EXPECT_EQ(manager_.FontRecordById(1)->face, u"Arial");
  EXPECT_TRUE(manager_.FontRecordById(1)->bold);
  EXPECT_EQ(manager_.BaseFontRecord()->face, u"MS Shell Dlg") << "a Font without id is ignored";
  // When a style name is repeated, the first definition is kept and the second is ignored.
  EXPECT_EQ(manager_.StyleText(u"s"), u"first");
  // style2 folds its items into one attribute string. The item without a value is dropped, and the
  // upper-case ITEM is still read.
  EXPECT_EQ(manager_.StyleText(u"t"), u"a=\"1\" c=\"3\" ");
}

TEST_F(TreeBuilderTest, WindowAttributesWithExactNames) {
  Build(u"<Window size=\"400,300\" Opacity=\"128\" Layered=\"true\" caption=\"0,0,0,30\"><Control/></Window>");
  EXPECT_EQ(window_.ClientRect(), (platform::Rect{0, 0, 400, 300}));
  EXPECT_EQ(manager_.GetOpacity(), 128);
  EXPECT_EQ(manager_.GetCaptionRect(), (platform::Rect{0, 0, 0, 30}));
  // A separate manager and window, so the first Build's settings cannot hide what these builds do
  // or fail to do.
  CPaintManagerUI other;
  platform::NativeWindow other_window(0, 0);
  other.Init(&other_window);
  CUiTreeBuilder builder;
  std::unique_ptr<CControlUI> root(builder.Create(u"<Window Layered=\"true\"><Control/></Window>", nullptr, &other, nullptr));
  EXPECT_FALSE(other.IsLayered()) << "layered is matched with case";
  // A root other than Window still yields its first control, but none of its window settings are
  // applied.
  std::unique_ptr<CControlUI> not_window(
      builder.Create(u"<Dialog size=\"10,10\"><Control name=\"c\"/></Dialog>", nullptr, &other, nullptr));
  ASSERT_NE(not_window, nullptr);
  EXPECT_EQ(not_window->GetName(), u"c");
  EXPECT_TRUE(other_window.ClientRect().IsEmpty()) << "only a Window root applies window settings";
}

TEST_F(TreeBuilderTest, SourceForms) {
  // Text that does not start with '<' is taken as a file name, and no such file exists, so the
  // result is null.
  EXPECT_EQ(Build(u"\n<Window><Control/></Window>"), nullptr) << "white space first makes a file name";
  TempFolder skin;
  skin.Write("layouts/Part.xml", "<Window><Control name=\"from file\"/></Window>");
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin.Path().string()));
  // The file is stored as layouts/Part.xml, so the lookup accepts a backslash as the separator and
  // ignores the case of the name.
  const auto root = Build(u"layouts\\part.xml");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), u"from file");
}

TEST_F(TreeBuilderTest, IncludeRepeatsIntoTheParent) {
  TempFolder skin;
  skin.Write("item.xml", "<Window><Control name=\"item\"/></Window>");
  skin.Write("self.xml", "<Window><Include source=\"self.xml\"/><Control/></Window>");
  // Close to the largest layout file; most of it a comment, cheap to parse.
  const std::string big = "<Window><Control/><!--" + std::string(4'000'000, 'x') + "--></Window>";
  skin.Write("big.xml", big);
  // The number of loads needed to cross the text budget, rounded up, since the load that crosses
  // it is still added. For example, a budget of 10,000,000 with files of 4,000,000 bytes gives 3.
  const int big_loads = static_cast<int>((kMaxIncludeText + static_cast<int64_t>(big.size()) - 1) /
                                         static_cast<int64_t>(big.size()));
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin.Path().string()));
  // Included controls go into the parent that holds the Include. count repeats the document, count
  // 0 adds nothing, and an Include without a source adds nothing while its siblings still load.
  struct Case {
    const char16_t* markup;
    int children;
  } cases[] = {
      {u"<Window><VerticalLayout><Include source=\"item.xml\" count=\"3\"/></VerticalLayout></Window>", 3},
      {u"<Window><VerticalLayout><Include source=\"item.xml\" count=\"0\"/></VerticalLayout></Window>", 0},
      {u"<Window><VerticalLayout><Include source=\"item.xml\"/><Include/></VerticalLayout></Window>", 1},
      // Includes itself: stops at the include depth bound.
      {u"<Window><VerticalLayout><Include source=\"self.xml\"/></VerticalLayout></Window>", kMaxIncludeDepth},
      // A billion repetitions: the load budget ends them.
      {u"<Window><VerticalLayout><Include source=\"item.xml\" count=\"1000000000\"/></VerticalLayout></Window>",
       kMaxIncludeLoads},
      // Large documents: the text budget ends them, after the one that crosses it.
      {u"<Window><VerticalLayout><Include source=\"big.xml\" count=\"4096\"/></VerticalLayout></Window>", big_loads},
  };
  // Each case builds through a new CUiTreeBuilder and checks only the number of direct children of
  // the returned layout.
  for (const auto& c : cases) {
    const auto root = Build(c.markup);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Children(root.get())->GetCount(), c.children) << platform::UiToUtf8(c.markup);
  }
}

TEST_F(TreeBuilderTest, NonContainerParentEndsTheLevel) {
  // Control is not a container, so its child elements have nowhere to go.
  const auto root = Build(u"<Window><Control><Control/><Control/></Control></Window>");
  EXPECT_NE(root, nullptr) << "the control itself is built; its children are dropped";
}

// Each load of deep.xml nests 200 layouts and then includes itself at the innermost one, so
// without a bound the tree would grow by 200 levels per include. The limit must hold across file
// boundaries, not only within one file.
TEST_F(TreeBuilderTest, TreeDepthIsBoundedAcrossIncludes) {
  TempFolder skin;
  std::string deep = "<Window>";
  for (int i = 0; i < 200; ++i) deep += "<VerticalLayout>";
  deep += "<Include source=\"deep.xml\"/>";
  for (int i = 0; i < 200; ++i) deep += "</VerticalLayout>";
  deep += "</Window>";
  skin.Write("deep.xml", deep);
  CPaintManagerUI::SetSkinFolder(platform::Utf8ToUi(skin.Path().string()));
  const auto root = Build(u"deep.xml");
  ASSERT_NE(root, nullptr);
  int depth = 0;
  // Follows first children from the returned top layout down to a leaf, counting each control
  // including the top one.
  for (CControlUI* c = root.get(); c; c = Children(c) ? Children(c)->GetItemAt(0) : nullptr) ++depth;
  EXPECT_EQ(depth, 256);
}

}  // namespace
