// The tree dump lists every control that is painted, with the parts a control made for
// itself told apart from the children written in the markup.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "render/render_document.h"
#include "tests/support/temp_folder.h"

namespace {

using Json = nlohmann::json;

// Renders with the tree asked for and the given skin folder. A failed render records a failure
// with its message, and the tree text is then parsed; nlohmann::json throws if that text is not
// JSON.
Json DumpOf(const std::string& document, const std::string& skin = {}) {
  RenderOptions options;
  options.with_tree = true;
  options.skin_path = platform::Utf8ToUi(skin);
  const RenderedPicture picture = RenderDocument(document, options);
  EXPECT_TRUE(picture.rendered) << picture.message;
  return Json::parse(picture.tree_json);
}

// Every node of the dump in tree order.
void Flatten(const Json& node, std::vector<const Json*>& out) {
  // The walk is pre-order, each node before its children, so the list is in tree order. The
  // pointers stay valid while the root Json lives.
  out.push_back(&node);
  for (const Json& child : node["children"]) Flatten(child, out);
}

// Returns the first node in tree order whose key equals value, or nullptr.
const Json* Find(const Json& root, const std::string& key, const std::string& value) {
  std::vector<const Json*> all;
  Flatten(root, all);
  for (const Json* node : all) {
    if ((*node)[key] == value) return node;
  }
  return nullptr;
}

std::vector<int> RectOf(const Json& node) {
  const Json& r = node["rect"];
  return {r["left"].get<int>(), r["top"].get<int>(), r["right"].get<int>(), r["bottom"].get<int>()};
}

TEST(TreeDump, ShowsAListsHeaderBodyBarsAndExtraChildren) {
  const Json tree = DumpOf(R"(<Window size="200,150">
    <List name="list" vscrollbar="true">
      <ListHeaderItem name="column" text="Name" width="120" height="24"/>
      <ListLabelElement name="row0" text="one" height="30"/>
      <ListLabelElement name="row1" text="two" height="30"/>
      <ListLabelElement name="row2" text="three" height="30"/>
      <ListLabelElement name="row3" text="four" height="30"/>
      <Label name="extra" text="after the rows" height="20"/>
    </List>
  </Window>)")["root"];

  // The dump's root is the list itself, the window's only control. Its three children are the
  // header and body it made as parts, and the Label written after the rows.
  ASSERT_EQ(tree["name"], "list");
  const Json& children = tree["children"];
  ASSERT_EQ(children.size(), 3u) << children.dump(1);
  const Json& header = children[0];
  const Json& body = children[1];
  const Json& extra = children[2];

  EXPECT_EQ(header["class"], "ListHeaderUI");
  EXPECT_TRUE(header["part"]);
  ASSERT_EQ(header["children"].size(), 1u);
  EXPECT_EQ(header["children"][0]["name"], "column");
  EXPECT_FALSE(header["children"][0]["part"]);
  // The header spans the window's 200 pixels and its item's height of 24.
  EXPECT_EQ(RectOf(header), (std::vector<int>{0, 0, 200, 24}));

  // The body holds the rows, then the list's scroll bar, which the rows overflow.
  EXPECT_TRUE(body["part"]);
  // The body holds four rows and the scroll bar. The rows take 4 × 30 = 120 pixels, more than the
  // 106 between the header's bottom at 24 and the extra label's top at 130, so the bar shows.
  ASSERT_EQ(body["children"].size(), 5u) << body.dump(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(body["children"][i]["name"], "row" + std::to_string(i));
    EXPECT_FALSE(body["children"][i]["part"]);
  }
  const Json& bar = body["children"][4];
  EXPECT_EQ(bar["class"], "ScrollBarUI");
  EXPECT_TRUE(bar["part"]);
  EXPECT_TRUE(bar["visible"]);
  // The bar's right edge is the list's, at 200.
  EXPECT_EQ(RectOf(bar)[2], 200);

  // A child that is no row stays with the list, laid out below the body.
  EXPECT_EQ(extra["name"], "extra");
  EXPECT_FALSE(extra["part"]);
  // The label's 20 pixels take the bottom of the 150-pixel window, from 130 to 150.
  EXPECT_EQ(RectOf(extra), (std::vector<int>{0, 130, 200, 150}));
}

TEST(TreeDump, EntersAChildLayoutsLoadedContent) {
  const TempFolder skin;
  skin.Write("panel.xml", R"(<Window><HorizontalLayout name="loaded">
    <Button name="inner" text="OK" width="50"/></HorizontalLayout></Window>)");
  const Json tree = DumpOf(R"(<Window size="120,40"><VerticalLayout>
    <ChildLayout name="host" xmlfile="panel.xml"/></VerticalLayout></Window>)",
                           skin.Path().string() + "/")["root"];
  const Json* host = Find(tree, "name", "host");
  ASSERT_NE(host, nullptr);
  // The host's only child is the loaded layout's root control, which is written markup and so not
  // a part.
  ASSERT_EQ((*host)["children"].size(), 1u) << host->dump(1);
  const Json& loaded = (*host)["children"][0];
  EXPECT_EQ(loaded["name"], "loaded");
  EXPECT_FALSE(loaded["part"]);
  ASSERT_EQ(loaded["children"].size(), 1u);
  // The button keeps its width of 50 and fills the window's 40-pixel height, starting from the
  // origin.
  EXPECT_EQ(RectOf(loaded["children"][0]), (std::vector<int>{0, 0, 50, 40}));
}

// Each node names where its markup stands: the layout ("-", read from standard input), an
// included file or a child layout's file; a part stands where the control that made it does.
TEST(TreeDump, GivesEveryNodeItsSourcePosition) {
  const TempFolder skin;
  skin.Write("part.xml", "<Include>\n  <Label name=\"included\"/>\n</Include>");
  skin.Write("panel.xml", "<Window>\n\n <Button name=\"child\"/></Window>");
  const std::string folder = skin.Path().string() + "/";
  const Json tree = DumpOf(
      "<Window size=\"200,200\">\n  <VerticalLayout name=\"outer\">\n    <Include source=\"part.xml\"/>\n"
      "\t<ChildLayout name=\"host\" xmlfile=\"panel.xml\" height=\"40\"/>\n"
      "    <List name=\"list\" vscrollbar=\"true\"><ListLabelElement name=\"row\" height=\"300\"/></List>\n"
      "  </VerticalLayout>\n</Window>",
      folder)["root"];
  const auto source_of = [&](const std::string& name) {
    const Json* node = Find(tree, "name", name);
    return node ? (*node)["source"] : Json();
  };
  const auto place = [](const std::string& file, int line, int column) {
    return Json{{"file", file}, {"line", line}, {"column", column}};
  };
  // Lines and columns count from 1 at the '<' of each element, and a tab counts as one column. The
  // row's '<' follows the 40 characters of its line's indent and List start tag, so it stands at
  // column 41.
  EXPECT_EQ(source_of("outer"), place("-", 2, 3));
  EXPECT_EQ(source_of("included"), place(folder + "part.xml", 2, 3));
  EXPECT_EQ(source_of("host"), place("-", 4, 2));
  EXPECT_EQ(source_of("child"), place(folder + "panel.xml", 3, 2));
  EXPECT_EQ(source_of("row"), place("-", 5, 41));

  std::vector<const Json*> all;
  Flatten(tree, all);
  const Json list_place = source_of("list");
  EXPECT_EQ(list_place, place("-", 5, 5));
  size_t parts = 0;
  for (const Json* node : all) {
    // Every node, parts included, must carry a source object. Each ScrollBarUI must stand where
    // the list does, and exactly one is found.
    ASSERT_TRUE((*node)["source"].is_object()) << (*node)["class"];
    if ((*node)["class"] == "ScrollBarUI") {
      EXPECT_EQ((*node)["source"], list_place);
      ++parts;
    }
  }
  EXPECT_EQ(parts, 1u);
}

TEST(TreeDump, MarksATreeNodesRowAsParts) {
  const Json tree = DumpOf(R"(<Window size="200,100"><TreeView name="tree">
    <TreeNode name="node" text="Node"/></TreeView></Window>)")["root"];
  const Json* node = Find(tree, "name", "node");
  ASSERT_NE(node, nullptr);
  std::vector<const Json*> below;
  // Only what lies below the node is gathered, so the node itself, written in the markup, is
  // checked separately as not a part.
  for (const Json& child : (*node)["children"]) Flatten(child, below);
  ASSERT_FALSE(below.empty());
  for (const Json* part : below) EXPECT_TRUE((*part)["part"]) << (*part)["class"];
  EXPECT_FALSE((*node)["part"]);
}

}  // namespace
