// The switches of our own: --help, --version, --output, --tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "png/base64.h"
#include "tests/support/file_bytes.h"
#include "tests/support/picture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The 300x200 window has a 40-high bar holding buttons 100 and 80 wide, a hidden Label and a
// disabled Option. The Option's "&amp;" should appear decoded as "A & B" in the tree.
const std::string kLayout = R"(<Window size="300,200">
  <VerticalLayout name="page" bkcolor="#FFFFFFFF">
    <HorizontalLayout name="bar" height="40">
      <Button name="ok" text="OK" width="100"/>
      <Button name="cancel" text="Cancel" width="80"/>
    </HorizontalLayout>
    <Label name="status" text="Ready" height="30" visible="false"/>
    <Option name="choice" text="A &amp; B" height="20" enabled="false"/>
  </VerticalLayout>
</Window>)";

// Only top-level entries are listed, in directory order. The callers compare against empty or
// single-entry lists, so the order does not matter.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// Neither switch looks at standard input: closed, empty or holding a document, the answer is
// the same.
TEST(CommandSwitchesE2E, HelpAndVersionPrintOnStandardOutputWithoutReadingInput) {
  // The three inputs are no standard input, empty input, and a full layout.
  const std::optional<std::string> inputs[] = {std::nullopt, std::string(), kLayout};
  for (const auto& input : inputs) {
    const BinaryResult help = RunLayoutRender(input, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: layout-render")) << help.output;
    for (const char* named :
         {"--output=FILE", "--tree=FILE", "--warnings", "--skin_path", "--skin_zip=FILE", "Exit status", "Limits"}) {
      EXPECT_NE(help.output.find(named), std::string::npos) << named;
    }
    EXPECT_EQ(help.errors, "");

    // The switch is spelt "-VERSION" as it stands here; the test expects it to be accepted.
    const BinaryResult version = RunLayoutRender(input, {"-VERSION"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_TRUE(version.output.starts_with("layout-render ")) << version.output;
    EXPECT_TRUE(version.output.ends_with("\n"));
    EXPECT_EQ(version.errors, "");
  }
  // After "--" they are positional arguments, and the render goes on as usual.
  EXPECT_EQ(RunLayoutRender(std::string(), {"--", "--help"}).output, "UI XML data is empty!\n");
}

TEST(CommandSwitchesE2E, OutputWritesThePngInsteadOfBase64) {
  TempFolder folder;
  const fs::path target = folder.Path() / "picture.png";
  // With --output, standard output stays empty and the PNG goes only to the file.
  const BinaryResult to_file = RunLayoutRender(kLayout, {"--output=" + target.string()});
  ASSERT_EQ(to_file.exit_code, 0) << to_file.errors;
  EXPECT_EQ(to_file.output, "");
  EXPECT_EQ(to_file.errors, "");

  // The file holds exactly the bytes whose base64 the plain call writes.
  const std::string png = ReadFileBytes(target);
  // The render must be deterministic, because the file's bytes are compared with those behind a
  // second, plain run's base64.
  EXPECT_EQ(Base64Encode(png), RunLayoutRender(kLayout).output);
  // DecodePicture takes base64, so the file's bytes are encoded again to reuse it.
  const auto picture = DecodePicture(Base64Encode(png));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 300);
  EXPECT_EQ(picture->height, 200);
  // The folder holds only the target, so no temporary or partial file is left behind.
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"picture.png"});
}

TEST(CommandSwitchesE2E, FailuresLeaveNoFileAndKeepTheirMessages) {
  TempFolder folder;
  const fs::path target = folder.Path() / "picture.png";

  // A document that does not parse: the usual message on standard output, no file.
  const BinaryResult parse_error = RunLayoutRender("<Window><A></B></Window>", {"--output=" + target.string()});
  EXPECT_EQ(parse_error.exit_code, 1);
  EXPECT_EQ(parse_error.output, "UI XML Data parse error\n");
  EXPECT_TRUE(FileNames(folder.Path()).empty());

  // A folder that does not exist, and a path that is a folder.
  for (const fs::path& unwritable : {folder.Path() / "missing" / "picture.png", folder.Path()}) {
    const BinaryResult result = RunLayoutRender(kLayout, {"--output=" + unwritable.string()});
    EXPECT_EQ(result.exit_code, 1) << unwritable;
    EXPECT_EQ(result.output, "") << unwritable;
    // The message names the path and is followed by a reason after ": ", on exactly one line.
    EXPECT_TRUE(result.errors.starts_with("layout-render: cannot write " + unwritable.string() + ": "))
        << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_TRUE(FileNames(folder.Path()).empty()) << unwritable;
  }

  // The tree cannot be written: the picture file that was there already stays as it was.
  const std::string earlier = "an earlier picture";
  folder.Write("picture.png", earlier);
  const BinaryResult tree_fails = RunLayoutRender(
      kLayout, {"--output=" + target.string(), "--tree=" + (folder.Path() / "no" / "tree.json").string()});
  EXPECT_EQ(tree_fails.exit_code, 1);
  EXPECT_NE(tree_fails.errors.find("cannot write"), std::string::npos) << tree_fails.errors;
  EXPECT_EQ(ReadFileBytes(target), earlier);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"picture.png"});

  // A switch without its file name.
  for (const char* bare : {"--output", "--tree="}) {
    const BinaryResult result = RunLayoutRender(kLayout, {bare});
    EXPECT_EQ(result.exit_code, 1) << bare;
    EXPECT_EQ(result.output, "") << bare;
    EXPECT_NE(result.errors.find("needs a file name"), std::string::npos) << result.errors;
  }
}

// Searches depth first, the node before its children, and returns a pointer into the given tree,
// or nullptr when no node has that name.
const nlohmann::json* FindNamed(const nlohmann::json& node, const std::string& name) {
  if (node["name"] == name) return &node;
  for (const auto& child : node["children"]) {
    if (const auto* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

// The expected edges of a named control; right is left plus width, for example cancel's 100 + 80 =
// 180.
struct Placement {
  const char* name;
  int left, top, right, bottom;
};

TEST(CommandSwitchesE2E, TreeGivesPlacesTextsAndFlagsOfNamedControls) {
  TempFolder folder;
  const fs::path tree_file = folder.Path() / "tree.json";
  // The tree goes to its file while the picture still goes to standard output.
  const BinaryResult result = RunLayoutRender(kLayout, {"--tree=" + tree_file.string(), "--button_state=hover"});
  ASSERT_EQ(result.exit_code, 0) << result.errors;
  ASSERT_TRUE(DecodePicture(result.output).has_value());  // the picture still goes to standard output

  const nlohmann::json tree = nlohmann::json::parse(ReadFileBytes(tree_file));
  EXPECT_EQ(tree["width"], 300);
  EXPECT_EQ(tree["height"], 200);
  const nlohmann::json& root = tree["root"];
  EXPECT_EQ(root["name"], "page");
  // The hidden label is still a child, so there are three children: bar, status and choice.
  EXPECT_EQ(root["children"].size(), 3u);

  // The hidden label takes no room, so the option follows the bar directly.
  const Placement placements[] = {
      {"page", 0, 0, 300, 200}, {"bar", 0, 0, 300, 40}, {"ok", 0, 0, 100, 40},
      {"cancel", 100, 0, 180, 40}, {"choice", 0, 40, 300, 60},
  };
  for (const auto& p : placements) {
    const nlohmann::json* node = FindNamed(root, p.name);
    ASSERT_NE(node, nullptr) << p.name;
    const nlohmann::json& rect = (*node)["rect"];
    // Comparing the edges as arrays shows all four in one failure message.
    EXPECT_EQ((std::array<int, 4>{rect["left"], rect["top"], rect["right"], rect["bottom"]}),
              (std::array<int, 4>{p.left, p.top, p.right, p.bottom}))
        << p.name;
  }

  const nlohmann::json& ok = *FindNamed(root, "ok");
  EXPECT_EQ(ok["class"], "ButtonUI");
  EXPECT_EQ(ok["text"], "OK");
  // Under --button_state=hover the button's state reads "hot". A leaf control gets an empty
  // children array rather than none.
  EXPECT_EQ(ok["state"], nlohmann::json::array({"hot"}));
  EXPECT_EQ(ok["children"], nlohmann::json::array());
  const nlohmann::json& status = *FindNamed(root, "status");
  // A hidden control still reports its text.
  EXPECT_EQ(status["visible"], false);
  EXPECT_EQ(status["text"], "Ready");
  const nlohmann::json& choice = *FindNamed(root, "choice");
  EXPECT_EQ(choice["text"], "A & B");
  // Being disabled does not hide the option; enabled and visible are separate flags.
  EXPECT_EQ(choice["enabled"], false);
  EXPECT_EQ(choice["visible"], true);
}

}  // namespace
