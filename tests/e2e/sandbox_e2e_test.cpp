// The renders' sandbox and the reads that cannot block: a FIFO, socket or device named as an
// image, include, font or language file is refused at once in every mode; a sandboxed render
// draws the same picture; and a render that tries what the sandbox forbids is refused each
// thing while the batch goes on.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/support/file_bytes.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string NotAFile(const std::string& name) {
  return "file \"" + name + "\" is not a file (a FIFO, device or socket); not read [not-a-file]\n";
}

// A skin whose image, include, font and language file are FIFOs or a socket, beside real ones.
class SandboxE2E : public testing::Test {
 protected:
  void SetUp() override {
    root_.Write("skin/blue.png", PngFrom(4, 4, [](int, int) { return 0xFF0000FFu; }));
    root_.Write("skin/part.xml", "<Control bkcolor=\"#FF00FF00\" height=\"10\"/>");
    root_.Write("skin/language/fr.xml", "<Language><Text id=\"hi\" value=\"Bonjour\"/></Language>");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", Skin() / "brand.ttf");
    for (const char* fifo : {"pipe.png", "pipe.xml", "pipe.ttf", "language/pipe.xml"}) {
      EXPECT_EQ(::mkfifo((Skin() / fifo).c_str(), 0600), 0) << fifo;
    }
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (Skin() / "socket.png").c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  }
  void TearDown() override { ::close(socket_); }

  fs::path Skin() const { return root_.Path() / "skin"; }
  std::string SkinSwitch() const { return "--skin_path=" + Skin().string(); }

  TempFolder root_;
  int socket_ = -1;
};

const std::string kNonFiles =
    "<Window size=\"40,40\"><Import fontfile=\"pipe.ttf\"/><VerticalLayout>"
    "<Control bkimage=\"pipe.png\" height=\"10\"/><Control bkimage=\"socket.png\" height=\"10\"/>"
    "<Include source=\"pipe.xml\"/></VerticalLayout></Window>";

const std::vector<std::string> kExpectedWarnings = {NotAFile("pipe.ttf"), NotAFile("pipe.png"), NotAFile("socket.png"),
                                                   NotAFile("pipe.xml"),
                                                   "include \"pipe.xml\" not loaded: Not a regular file [missing-include]\n"};

void ExpectEveryWarning(const std::string& errors, const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines) EXPECT_NE(errors.find(line), std::string::npos) << label << ": " << line << errors;
}

TEST_F(SandboxE2E, ANonFileIsRefusedAtOnceInEveryMode) {
  const std::string language_warning = NotAFile("language\\pipe.xml");
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, {"--confine"}, {"--confine", "--sandbox"}, {"--sandbox"}}) {
    std::vector<std::string> arguments = {SkinSwitch(), "--warnings", "--language=pipe"};
    arguments.insert(arguments.end(), mode.begin(), mode.end());
    const BinaryResult result = RunLayoutRender(kNonFiles, arguments);
    const std::string label = mode.empty() ? "plain" : mode.front() + (mode.size() > 1 ? " " + mode.back() : "");
    EXPECT_EQ(result.exit_code, 0) << label << result.errors;
    ExpectEveryWarning(result.errors, kExpectedWarnings, label);
    ExpectEveryWarning(result.errors, {language_warning}, label);
  }
  // Unconfined, a device is reached by its own name, and refused too.
  const BinaryResult device =
      RunLayoutRender("<Window size=\"8,8\"><Control bkimage=\"/dev/zero\"/></Window>", {SkinSwitch(), "--warnings"});
  EXPECT_EQ(device.errors, "-:1:29: warning: " + NotAFile("/dev/zero")) << device.errors;

  const fs::path layouts = root_.Write("layouts/nonfiles.xml", kNonFiles).parent_path();
  const BinaryResult batch = RunLayoutRender(std::nullopt, {"batch", "--out=" + (root_.Path() / "out").string(),
                                                            SkinSwitch(), "--confine", "--warnings", layouts.string()});
  EXPECT_EQ(batch.exit_code, 0) << batch.errors;
  ExpectEveryWarning(ReadFileBytes(root_.Path() / "out" / "nonfiles.warnings.txt"), kExpectedWarnings, "batch");

  // A FIFO named as a batch's layout fails its own picture at once instead of waiting out the
  // time limit.
  const fs::path fifo_layout = root_.Path() / "pipe-layout.xml";
  ASSERT_EQ(::mkfifo(fifo_layout.c_str(), 0600), 0);
  const BinaryResult fifo = RunLayoutRender(
      std::nullopt, {"batch", "--out=" + (root_.Path() / "out-fifo").string(), "--timeout=5", fifo_layout.string()});
  EXPECT_EQ(fifo.exit_code, 1) << fifo.errors;
  EXPECT_NE(fifo.errors.find("not a file (a FIFO, device or socket)"), std::string::npos) << fifo.errors;
}

// Images, includes, a private font and a language file read inside the sandbox: the same
// bytes as without it, and nothing refused.
TEST_F(SandboxE2E, ASandboxedRenderDrawsTheSamePicture) {
  const std::string layout =
      "<Window size=\"60,40\"><Import fontfile=\"brand.ttf\"/><Font id=\"0\" name=\"DejaVu Serif\" size=\"12\"/>"
      "<VerticalLayout><Control bkimage=\"blue.png\" height=\"10\"/><Include source=\"part.xml\"/>"
      "<Label text=\"hi\" font=\"0\"/></VerticalLayout></Window>";
  for (const bool confined : {true, false}) {
    std::vector<std::string> arguments = {SkinSwitch(), "--language=fr", "--warnings"};
    if (confined) arguments.push_back("--confine");
    const BinaryResult open = RunLayoutRender(layout, arguments);
    std::vector<std::string> sandboxed_arguments = arguments;
    sandboxed_arguments.push_back("--sandbox");
    const BinaryResult sandboxed = RunLayoutRender(layout, sandboxed_arguments);
    ASSERT_EQ(open.exit_code, 0) << open.errors;
    EXPECT_EQ(sandboxed.exit_code, 0) << sandboxed.errors;
    EXPECT_EQ(sandboxed.output, open.output) << confined;
    EXPECT_EQ(sandboxed.errors, open.errors) << confined;
  }
}

// Inside the sandbox, a render reads nothing outside its files, writes nothing outside its
// outputs, opens no socket and runs no program; it fails alone, saying how each was refused.
TEST_F(SandboxE2E, ForbiddenThingsAreDeniedAndTheBatchGoesOn) {
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  const fs::path layouts = root_.Write("layouts/escape.xml", "<Window size=\"8,8\"><!--test:escape--><Control/></Window>")
                               .parent_path();
  root_.Write("layouts/ok.xml", "<Window size=\"8,8\"><Control bkimage=\"blue.png\"/></Window>");
  const fs::path out = root_.Path() / "out";
  const BinaryResult batch =
      RunLayoutRender(std::nullopt, {"batch", "--out=" + out.string(), SkinSwitch(), "--confine", layouts.string()});
  EXPECT_EQ(batch.exit_code, 1) << batch.errors;
  std::map<std::string, std::string> reasons;
  for (const nlohmann::json& entry : nlohmann::json::parse(ReadFileBytes(out / "summary.json"))) {
    const std::string name = fs::path(entry["layout"].get<std::string>()).stem();
    reasons[name] = entry["outcome"] == "rendered" ? "rendered" : entry["reason"].get<std::string>();
  }
  EXPECT_EQ(reasons["ok"], "rendered");
  EXPECT_EQ(reasons["escape"],
            "escape test: reading /etc/passwd: denied (Permission denied); writing outside the outputs: denied "
            "(Permission denied); opening a network socket: denied (Operation not permitted); running /bin/sh: "
            "denied (Operation not permitted)");
}

}  // namespace
