// The render core, called with plain options, gives the very bytes the program gives for the
// same document and switches: the PNG, the tree and the warnings.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/render_document.h"
#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace {

// One render is described twice: RenderDocument takes options, the program takes switches, and
// both must ask for the same picture. The output and tree switches are added by the test.
struct CoreCase {
  const char* label;
  std::string document;  // a file of examples/ when it ends in ".xml"
  RenderOptions options;
  std::vector<std::string> switches;  // the same, as the program is given them
};

std::vector<CoreCase> Cases() {
  const std::string examples = std::string(kExamplesFolder) + "/";
  RenderOptions hovered_high_dpi;
  // This is paired with "--button_state=hover"; the skin path ends in "/" like the switch's.
  hovered_high_dpi.button_state = 8;
  hovered_high_dpi.dpi = 144;
  hovered_high_dpi.skin_path = platform::Utf8ToUi(examples);
  hovered_high_dpi.with_tree = true;
  // Tree output is asked for here because the test gives the program a tree switch for every case.
  RenderOptions warned;
  warned.with_warnings = true;
  warned.with_tree = true;
  warned.language = u"ja";
  return {
      {"buttons hovered at 144 dpi", ReadFileBytes(examples + "buttons.xml"), hovered_high_dpi,
       {"--button_state=hover", "--dpi=144", "--skin_path=" + examples}},
      {"faults told as warnings",
       "<Window size=\"120,60\"><VerticalLayout><Buton/><Label text=\"x\" textcolr=\"#FF000000\"/>"
       "<Button bkimage=\"missing.png\"/></VerticalLayout></Window>",
       warned, {"--warnings", "--language=ja"}},
  };
}

TEST(RenderCore, GivesTheProgramsBytesForTheSameSwitches) {
  for (const CoreCase& c : Cases()) {
    SCOPED_TRACE(c.label);
    const TempFolder folder;
    std::vector<std::string> switches = c.switches;
    // Both files go into a temporary folder made afresh for each case.
    switches.push_back("--output=" + (folder.Path() / "picture.png").string());
    switches.push_back("--tree=" + (folder.Path() / "tree.json").string());
    const BinaryResult program = RunLayoutRender(c.document, switches);
    ASSERT_EQ(program.exit_code, 0) << program.errors;

    const RenderedPicture core = RenderDocument(c.document, c.options);
    ASSERT_TRUE(core.rendered);
    EXPECT_EQ(core.exit_code, 0);
    EXPECT_EQ(core.png, ReadFileBytes(folder.Path() / "picture.png"));
    EXPECT_EQ(core.tree_json, ReadFileBytes(folder.Path() / "tree.json"));
    // WarningText must match what the program writes to its error stream, byte for byte.
    EXPECT_EQ(WarningText(core), program.errors);
    // The warned case must really produce warnings, so the comparison above is not between two
    // empty texts.
    if (c.options.with_warnings) {
      EXPECT_FALSE(core.warnings.empty());
    }
  }
}

TEST(RenderCore, FailuresCarryTheProgramsMessageAndCode) {
  const struct {
    std::optional<std::string> document;
    const char* message;
  } cases[] = {{std::nullopt, "no stdin data\n"}, {"", "UI XML data is empty!\n"}, {"<A></B>", "UI XML Data parse error\n"}};
  for (const auto& c : cases) {
    const RenderedPicture core = RenderDocument(c.document, RenderOptions{});
    EXPECT_FALSE(core.rendered);
    EXPECT_EQ(core.exit_code, 1);
    EXPECT_EQ(core.message, c.message);
    // The program, given the same document or none, prints the same message on its output.
    EXPECT_EQ(RunLayoutRender(c.document).output, c.message);
  }
}

}  // namespace
