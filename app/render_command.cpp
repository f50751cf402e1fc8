/*
 * Runs one render from start to finish: help and version are answered first, then the file and
 * password switches are checked, the options are read, the sandbox is entered when asked, and only
 * then is standard input read and the document rendered. The picture ends up in the requested
 * files, or as base64 on standard output. Every failure is reported on standard error with exit 1,
 * except a document that did not render, whose message and exit code come from the picture itself.
 */
#include "app/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/skin_zip_password.h"
#include "app/sub_command.h"
#include "app/usage.h"
#include "platform/files/pending_file.h"
#include "platform/system/number_text.h"
#include "platform/text/font_setup.h"
#include "platform/system/ui_string.h"
#include "png/base64.h"
#include "render/forced_state.h"
#include "render/render_document.h"
#include "render/render_sandbox.h"

namespace {

constexpr size_t kReadBlockSize = 4096;

// F_GETFD fails when descriptor 0 is closed; the render is then given nullopt rather than an empty
// document.
bool StandardInputIsOpen() { return ::fcntl(STDIN_FILENO, F_GETFD) >= 0; }

// Every byte until end or error.
std::string ReadStandardInput() {
  std::string bytes;
  std::array<char, kReadBlockSize> block;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, block.data(), block.size());
    // A read cut short by a signal is tried again rather than taken as the end of input.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a failed read ends a pipe like end of file does
    bytes.append(block.data(), static_cast<size_t>(n));
  }
  return bytes;
}

void WriteStandardOutput(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void WriteStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// The files the switches ask for. A switch given without a file name is an error of its own.
struct RequestedFiles {
  std::optional<std::string> output;
  std::optional<std::string> tree;
  std::string error;
};

RequestedFiles FilesAsked(const CommandLine& command_line) {
  RequestedFiles files;
  // Both switches go through the same check by name and field pointer; when both lack a file name,
  // the error for tree overwrites the one for output.
  for (auto [name, target] : {std::pair{"output", &files.output}, std::pair{"tree", &files.tree}}) {
    if (!command_line.HasSwitch(name)) continue;
    const std::string path = platform::UiToUtf8(command_line.SwitchValue(name));
    if (path.empty()) files.error = "--" + std::string(name) + " needs a file name (--" + name + "=FILE)";
    *target = path;
  }
  return files;
}

// A failure to write one of the files leaves neither.
std::string WriteFiles(const RequestedFiles& files, const RenderedPicture& picture) {
  std::vector<FileContent> contents;
  if (files.tree) contents.push_back({*files.tree, picture.tree_json});
  if (files.output) contents.push_back({*files.output, picture.png});
  return WriteAllOrNone(contents);
}

// The font machinery is set up first (the sandbox's rules name its folders) and its thread
// left to end, so that the sandbox holds for the only thread there is.
std::string EnterSandbox(const RenderOptions& options, const RequestedFiles& files) {
  WarnOfMissingSandbox("layout-render");
  platform::InitializeFonts();
  platform::SettleFontThreads();
  RenderFiles writable;
  for (const auto& file : {files.output, files.tree}) {
    std::error_code error;
    // The error_code form of absolute does not throw; each file's parent folder becomes writable
    // inside the sandbox.
    if (file) writable.writable.push_back(std::filesystem::absolute(*file, error).parent_path().string());
  }
  return EnterRenderSandbox(PrepareRenderSandbox(options, writable));
}

}  // namespace

RenderOptions RenderOptionsFromSwitches(const CommandLine& command_line) {
  RenderOptions options;
  options.button_state = ButtonStateValue(command_line.SwitchValueAscii("button_state"));
  options.language = command_line.SwitchValue("language");
  options.skin_path = command_line.SwitchValue("skin_path");
  options.skin_zip = command_line.SwitchValue("skin_zip");
  // Only the password is kept here; its error is checked separately by the command before the
  // options are read.
  options.skin_zip_password = ReadSkinZipPassword(command_line).password;
  options.dpi = platform::ReadInt(command_line.SwitchValue("dpi"));
  options.with_warnings = command_line.HasSwitch("warnings");
  options.confine = command_line.HasSwitch("confine");
  return options;
}

RenderOutcome RenderInput(const std::optional<std::string>& input, const RenderOptions& options) {
  RenderedPicture picture = RenderDocument(input, options);
  // On success the output is the base64 of the PNG. Otherwise it is the picture's message, with
  // the same exit code in both cases.
  return {picture.exit_code, picture.rendered ? Base64Encode(picture.png) : std::move(picture.message)};
}

int RunRenderCommand(int argc, const char* const* argv) {
  // Asked before anything opens a file: a closed descriptor 0 would be reused by the next open.
  const bool has_standard_input = StandardInputIsOpen();
  CommandLine::Init(argc, argv);
  const CommandLine& command_line = CommandLine::CurrentCommandLine();
  // Help and version return 0 before any file or password switch is looked at.
  if (command_line.HasSwitch("help")) {
    WriteStandardOutput(UsageText());
    return 0;
  }
  if (command_line.HasSwitch("version")) {
    WriteStandardOutput(VersionText());
    return 0;
  }
  const RequestedFiles files = FilesAsked(command_line);
  // When both a file error and a password error exist, the file error is the one reported.
  const std::string password_error = ReadSkinZipPassword(command_line).error;
  if (!files.error.empty() || !password_error.empty()) {
    WriteStandardError("layout-render: " + (files.error.empty() ? password_error : files.error) + "\n");
    return 1;
  }
  RenderOptions options = RenderOptionsFromSwitches(command_line);
  options.with_tree = files.tree.has_value();
  // Entered after the options and the file names are known, because the sandbox's writable folders
  // come from them, and before the input is read or rendered.
  if (command_line.HasSwitch("sandbox")) {
    if (const std::string error = EnterSandbox(options, files); !error.empty()) {
      WriteStandardError("layout-render: " + error + "\n");
      return 1;
    }
  }

  const RenderedPicture picture =
      RenderDocument(has_standard_input ? std::optional(ReadStandardInput()) : std::nullopt, options);
  // Warnings are written even when the render then fails.
  WriteStandardError(WarningText(picture));
  if (!picture.error.empty()) {
    WriteStandardError("layout-render: " + picture.error + "\n");
    return 1;
  }
  if (!picture.rendered) {
    // A picture that was not rendered and has no error writes its message to standard output, not
    // standard error, and returns its own exit code.
    WriteStandardOutput(picture.message);
    return picture.exit_code;
  }
  if (const std::string error = WriteFiles(files, picture); !error.empty()) {
    WriteStandardError("layout-render: " + error + "\n");
    return 1;
  }
  // The PNG goes to standard output only without --output, so with --tree alone it is still
  // printed here.
  if (!files.output) WriteStandardOutput(Base64Encode(picture.png));
  return 0;
}
