// --skin_zip: the skin's images, fonts, language files and layouts read from a zip archive.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Every file below folder, by its path relative to it with "/" separators.
Entries FilesBelow(const fs::path& folder) {
  // Paths are relative to folder and use generic_string, so entries read like img/stripes.png;
  // only regular files are listed, and folders exist in the zip only through their files' paths.
  Entries entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      entries.emplace_back(fs::relative(entry.path(), folder).generic_string(), ReadFileBytes(entry.path()));
    }
  }
  return entries;
}

// A skin of every kind of file a render reads, written out as a folder and as a zip of it.
class SkinZip : public testing::Test {
 protected:
  void SetUp() override {
    // One entry per kind of file a render reads; stripes.png is 8 by 8 with its left four columns
    // one colour and its right four another, and mono.ttf is copied from the system's DejaVu Sans
    // Mono.
    const Entries skin = {
        {"img/stripes.png", PngFrom(8, 8, [](int x, int) { return x < 4 ? 0xFF2040C0u : 0xFFE0A020u; })},
        {"fonts/mono.ttf", ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")},
        {"font.xml", "<Fonts><Font id=\"0\" name=\"DejaVu Sans Mono\" size=\"15\" default=\"true\"/></Fonts>"},
        {"language/xx.xml", "<Language><Text id=\"greeting\" value=\"WWW iii\"/></Language>"},
        {"parts/bar.xml", "<Include><Label height=\"30\" bkimage=\"IMG\\stripes.png\" text=\"greeting\" "
                          "resourcetext=\"true\" textcolor=\"#FF000000\"/></Include>"},
        {"child.xml", "<Window><Label text=\"child\" bkimage=\"img/stripes.png\" textcolor=\"#FFFFFFFF\"/></Window>"},
    };
    // The same bytes go to the folder and to the archive, so both skins hold identical files.
    for (const auto& [name, bytes] : skin) folder_.Write("skin/" + name, bytes);
    WriteZip(zip_, skin);
  }

  // --warnings writes missing files to errors, so empty errors show that every file was found.
  BinaryResult Render(const std::string& document, std::vector<std::string> arguments) const {
    arguments.push_back("--warnings");
    return RunLayoutRender(document, arguments);
  }

  TempFolder folder_;
  // folder_ is declared first and so built first; the zip lies beside the skin folder, which the
  // --skin_zip=skin.zip case relies on.
  const fs::path zip_ = folder_.Path() / "skin.zip";
};

// fonts\mono.ttf here and IMG\stripes.png in bar.xml differ from the stored names in separator or
// case, yet errors must stay empty, so both skins find files regardless of these differences.
const std::string kLayout = R"(<Window size="200,90">
  <Import fontfile="fonts\mono.ttf"/>
  <VerticalLayout>
    <Include source="parts/bar.xml"/>
    <ChildLayout xmlfile="child.xml" height="30"/>
    <Label text="plain" bkimage="img/stripes.png"/>
  </VerticalLayout>
</Window>)";

TEST_F(SkinZip, RendersWhatTheSameSkinUnzippedRenders) {
  const std::string skin_path = "--skin_path=" + (folder_.Path() / "skin").string() + "/";
  const BinaryResult unzipped = Render(kLayout, {skin_path, "--language=xx"});
  ASSERT_EQ(unzipped.exit_code, 0);
  EXPECT_EQ(unzipped.errors, "") << "every file of the skin was found";

  // By an absolute name, and by a name inside --skin_path.
  const BinaryResult zipped = Render(kLayout, {"--skin_zip=" + zip_.string(), "--language=xx"});
  EXPECT_EQ(zipped.errors, "");
  EXPECT_EQ(zipped.output, unzipped.output);
  const BinaryResult beside =
      Render(kLayout, {"--skin_path=" + folder_.Path().string(), "--skin_zip=skin.zip", "--language=xx"});
  EXPECT_EQ(beside.errors, "");
  EXPECT_EQ(beside.output, unzipped.output);

  // Without the skin the picture differs (so the one above came from the archive).
  const BinaryResult bare = Render(kLayout, {"--language=xx"});
  // With neither folder nor zip the files are missing, so both the warnings and the picture
  // change.
  EXPECT_NE(bare.errors, "");
  EXPECT_NE(bare.output, unzipped.output);
}

TEST_F(SkinZip, ExamplesRenderAlikeFromTheirFolderAndZipped) {
  // Both renders of each example run with this same SOURCE_DATE_EPOCH.
  const ScopedEnv clock("SOURCE_DATE_EPOCH", "1700000000");
  const fs::path zip = folder_.Path() / "examples.zip";
  // The whole examples tree is zipped, subfolders included, though only its top-level .xml files
  // are rendered.
  WriteZip(zip, FilesBelow(kExamplesFolder));
  for (const auto& entry : fs::directory_iterator(kExamplesFolder)) {
    if (entry.path().extension() != ".xml") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string document = ReadFileBytes(entry.path());
    const BinaryResult unzipped = Render(document, {"--skin_path=" + std::string(kExamplesFolder) + "/"});
    const BinaryResult zipped = Render(document, {"--skin_zip=" + zip.string()});
    ASSERT_EQ(zipped.exit_code, 0);
    EXPECT_EQ(zipped.errors, unzipped.errors);
    EXPECT_EQ(zipped.output, unzipped.output);
  }
}

// The password from the switch, a file or the environment; the file comes first, then the
// switch, then the environment.
TEST_F(SkinZip, AnEncryptedArchiveOpensWithItsPassword) {
  // Its deflated.xml is a window with a label, here loaded as a child layout.
  const fs::path locked = fs::path(kFixturesFolder) / "locked.zip";
  const std::string document =
      R"(<Window size="20,20"><VerticalLayout><ChildLayout xmlfile="Deflated.xml"/></VerticalLayout></Window>)";
  const TempFolder files;
  // The right file holds secret and a newline, which is dropped; the wrong one has a space before
  // the newline, which is kept, so it does not match.
  const std::string right = "--skin_zip_password_file=" + files.Write("right", "secret\n").string();
  const std::string wrong = "--skin_zip_password_file=" + files.Write("wrong", "secret \n").string();
  struct Case {
    std::vector<std::string> arguments;
    const char* environment;
    bool opens;
  };
  // The order shows in the mixed cases: a right file beats a wrong switch and environment, a right
  // switch beats a wrong environment, and a wrong file fails even with the right environment.
  const Case cases[] = {
      {{"--skin_zip_password=secret"}, nullptr, true},
      {{right}, nullptr, true},
      {{}, "secret", true},
      {{right, "--skin_zip_password=wrong"}, "wrong", true},
      {{"--skin_zip_password=secret"}, "wrong", true},
      {{"--skin_zip_password=wrong"}, nullptr, false},
      {{wrong}, "secret", false},
      {{}, "wrong", false},
      {{}, nullptr, false},
  };
  for (const Case& c : cases) {
    // Each case sets its own value of the password variable.
    const ScopedEnv password("LAYOUT_RENDER_SKIN_ZIP_PASSWORD", c.environment);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--skin_zip=" + locked.string());
    const BinaryResult result = Render(document, arguments);
    const std::string label = testing::PrintToString(c.arguments) + " " + (c.environment ? c.environment : "-");
    // An archive that does not open only leaves the child layout unloaded, so the run still
    // succeeds.
    EXPECT_EQ(result.exit_code, 0) << label << ": the picture is rendered either way";
    // Whether it opened is read from the warning about Deflated.xml: it is absent only when the
    // archive opened.
    EXPECT_EQ(result.errors.find("child layout \"Deflated.xml\" not loaded") == std::string::npos, c.opens)
        << label << result.errors;
  }
  // An unreadable password file ends the run with status 1 and this single line as its whole error
  // output, even with no --skin_zip given.
  const BinaryResult missing = Render(document, {"--skin_zip_password_file=" + (files.Path() / "none").string()});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.errors, "layout-render: cannot read the skin zip password from " + (files.Path() / "none").string() + "\n");
}

}  // namespace
