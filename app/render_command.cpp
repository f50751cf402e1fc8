#include "app/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

#include "app/base64.h"
#include "app/builtin_layouts.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/pending_file.h"
#include "app/png_encoder.h"
#include "app/tree_dump.h"
#include "app/usage.h"
#include "controls/button.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/control_state.h"
#include "controls/option.h"
#include "markup/layout_xml.h"
#include "platform/bitmap.h"
#include "platform/number_text.h"
#include "platform/ui_string.h"
#include "platform/warning_sink.h"
#include "uiextension/views/extension_registry.h"

namespace {

constexpr size_t kReadBlockSize = 4096;
constexpr int32_t kDefaultDpi = 96;

// The largest picture side; lowered only for fuzzing.
int32_t g_picture_side_limit = CPaintManagerUI::kMaxBitmapSide;

constexpr char kNoStdinMessage[] = "no stdin data\n";
constexpr char kEmptyInputMessage[] = "UI XML data is empty!\n";
constexpr char kParseErrorMessage[] = "UI XML Data parse error\n";

struct ButtonStateName {
  std::string_view name;
  uint32_t value;
};

constexpr ButtonStateName kButtonStates[] = {
    {"normal", 0}, {"hover", 8}, {"push", 16}, {"disable", 4}, {"select", 2},
};

bool StandardInputIsOpen() { return ::fcntl(STDIN_FILENO, F_GETFD) >= 0; }

// Every byte until end or error.
std::string ReadStandardInput() {
  std::string bytes;
  std::array<char, kReadBlockSize> block;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a failed read ends a pipe like end of file does
    bytes.append(block.data(), static_cast<size_t>(n));
  }
  return bytes;
}

std::unique_ptr<MainWindow> CreateMainWindow(UiString layout_text, UiString content_text) {
  auto window = std::make_unique<MainWindow>(std::move(layout_text), std::move(content_text));
  window->Create();
  return window;
}

// The client size, or else the root's own fixed size (1200 × 800 when it has none), within
// what a bitmap may be.
platform::Rect RenderRectangle(const MainWindow& window, const CControlUI& root) {
  platform::Rect rect = window.GetNativeWindow()->ClientRect();
  if (rect.IsEmpty()) {
    const DpiScaler& scaler = root.GetManager()->GetDpiScaler();
    const int32_t w = scaler.UnscaleValue(root.GetFixedWidth());
    const int32_t h = scaler.UnscaleValue(root.GetFixedHeight());
    rect = {0, 0, w == 0 ? 1200 : w, h == 0 ? 800 : h};
  }
  if (rect.right > g_picture_side_limit || rect.bottom > g_picture_side_limit) {
    platform::ReportLimit("width or height of the picture", CPaintManagerUI::kMaxBitmapSide, "pixels");
  }
  rect.right = std::clamp(rect.right, 1, g_picture_side_limit);
  rect.bottom = std::clamp(rect.bottom, 1, g_picture_side_limit);
  return rect;
}

// The bitmap's blue-first pixels are read as they are, on as many threads as pay.
std::string EncodeBitmap(const platform::Bitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  return EncodePngInPieces({bitmap.Pixels(), width, height, bitmap.RowBytes(), PixelOrder::kBgra}, 0,
                           PngEncodeWorkers(width, height));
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
  for (auto [name, target] : {std::pair{"output", &files.output}, std::pair{"tree", &files.tree}}) {
    if (!command_line.HasSwitch(name)) continue;
    const std::string path = platform::UiToUtf8(command_line.SwitchValue(name));
    if (path.empty()) files.error = "--" + std::string(name) + " needs a file name (--" + name + "=FILE)";
    *target = path;
  }
  return files;
}

// Both files are written under temporary names before either is renamed into place, so a
// failure to write one leaves neither.
std::string WriteFiles(const RequestedFiles& files, const RenderedPicture& picture) {
  std::vector<std::unique_ptr<PendingFile>> pending;
  const auto write = [&pending](const std::optional<std::string>& path, const std::string& bytes) {
    if (!path) return true;
    pending.push_back(std::make_unique<PendingFile>(*path));
    return pending.back()->Write(bytes);
  };
  if (!write(files.tree, picture.tree_json) || !write(files.output, picture.png)) return pending.back()->Error();
  for (auto& file : pending) {
    if (!file->Commit()) return file->Error();
  }
  return {};
}

void PrintWarnings() {
  std::string text;
  for (const std::string& line : platform::WarningSink::Lines()) text += "warning: " + line + "\n";
  if (const size_t unshown = platform::WarningSink::Unshown()) {
    text += "warning: " + std::to_string(unshown) + " more warnings not shown\n";
  }
  WriteStandardError(text);
}

}  // namespace

void SetPictureSideLimitForTesting(int32_t side) {
  g_picture_side_limit = side > 0 ? std::min(side, CPaintManagerUI::kMaxBitmapSide) : CPaintManagerUI::kMaxBitmapSide;
}

int32_t MonitorDpiSwitch(const CommandLine& command_line) {
  const int32_t dpi = platform::ReadInt(command_line.SwitchValue("dpi"));
  return dpi >= kDefaultDpi && dpi <= ZuWindowBase::kMaxDpi ? dpi : kDefaultDpi;
}

uint32_t ButtonStateValue(std::string_view switch_value) {
  for (const auto& state : kButtonStates) {
    if (state.name == switch_value) return state.value;
  }
  return 0;
}

void ForceButtonState(CControlUI& root, uint32_t state) {
  // Children of one container are pushed last first, so that they come off in order; a
  // stack rather than recursion, however deep the tree.
  std::vector<CControlUI*> pending;
  auto push_children = [&pending](CControlUI& parent) {
    const auto* list = static_cast<IContainerUI*>(parent.AsInterface(u"IContainer"));
    if (!list) return;
    for (int i = list->GetCount() - 1; i >= 0; --i) pending.push_back(list->GetItemAt(i));
  };
  push_children(root);
  while (!pending.empty()) {
    CControlUI* control = pending.back();
    pending.pop_back();
    if (state == StateSelected) {
      if (auto* option = static_cast<COptionUI*>(control->AsInterface(u"Option"))) option->SetSelected(true, true);
    } else if (auto* button = static_cast<CButtonUI*>(control->AsInterface(u"Button"))) {
      button->SetButtonState(state);
    }
    if (control->AsInterface(u"Container")) push_children(*control);
  }
}

namespace {

constexpr char kOutOfMemoryError[] = "not enough memory for the picture";

RenderedPicture OutOfMemory() {
  RenderedPicture failed;
  failed.error = kOutOfMemoryError;
  return failed;
}

RenderedPicture RenderDocumentOrThrow(const std::optional<std::string>& input, const CommandLine& command_line,
                                      bool with_tree) {
  const auto failure = [](int exit_code, const char* message) { return RenderedPicture{exit_code, message}; };
  if (!input) return failure(1, kNoStdinMessage);
  if (input->empty()) return failure(1, kEmptyInputMessage);

  const UiString text = platform::Utf8ToUi(*input);
  CLayoutXml check;
  if (!check.Load(text)) return failure(1, kParseErrorMessage);

  const uint32_t button_state = ButtonStateValue(command_line.SwitchValueAscii("button_state"));
  const UiString language = command_line.SwitchValue("language");
  if (!language.empty()) ApplyLanguage(language);
  CPaintManagerUI::SetMonitorDpiOverride(MonitorDpiSwitch(command_line));
  const CLayoutXmlNode document_root = check.GetRoot();
  const bool contain = document_root.IsValid() && platform::EqualsIgnoreCase(document_root.GetName(), u"Contain");
  auto window = contain ? CreateMainWindow(kFrameLayout, text) : CreateMainWindow(text, {});
  if (!window->GetRoot()) {
    platform::WarningSink::Report(
        [] { return std::string("the document yields no control; the built-in fallback layout is rendered"); });
    platform::WarningSink::StopCollecting();
    window = CreateMainWindow(kFallbackLayout, {});
  }
  CControlUI* root = window->GetRoot();
  if (!root) return failure(1, "");
  if (button_state != 0) ForceButtonState(*root, button_state);

  const platform::Rect rect = RenderRectangle(*window, *root);
  root->SetPosition(rect, true);
  auto bitmap = root->GetManager()->RenderControlToBitmap(root);
  if (!bitmap) return failure(1, "");
  RenderedPicture picture{0, "", true, EncodeBitmap(*bitmap)};
  if (picture.png.empty()) return OutOfMemory();  // the encoder fails only for want of memory
  if (with_tree) picture.tree_json = TreeJson(*root, rect.Width(), rect.Height());
  return picture;
}

}  // namespace

RenderedPicture RenderDocument(const std::optional<std::string>& input, const CommandLine& command_line,
                               bool with_tree) {
  // Whatever was built is released on the way out; nothing has been written yet.
  try {
    return RenderDocumentOrThrow(input, command_line, with_tree);
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
}

RenderOutcome RenderInput(const std::optional<std::string>& input, const CommandLine& command_line) {
  RenderedPicture picture = RenderDocument(input, command_line, false);
  return {picture.exit_code, picture.rendered ? Base64Encode(picture.png) : std::move(picture.message)};
}

int RunRenderCommand(int argc, const char* const* argv) {
  // Asked before anything opens a file: a closed descriptor 0 would be reused by the next open.
  const bool has_standard_input = StandardInputIsOpen();
  CommandLine::Init(argc, argv);
  const CommandLine& command_line = CommandLine::CurrentCommandLine();
  if (command_line.HasSwitch("help")) {
    WriteStandardOutput(UsageText());
    return 0;
  }
  if (command_line.HasSwitch("version")) {
    WriteStandardOutput(VersionText());
    return 0;
  }
  const RequestedFiles files = FilesAsked(command_line);
  if (!files.error.empty()) {
    WriteStandardError("layout-render: " + files.error + "\n");
    return 1;
  }
  if (command_line.HasSwitch("warnings")) platform::WarningSink::SwitchOn();
  command_line.SetupSkinLocation();
  RegisterRenderCommandControls();

  const RenderedPicture picture = RenderDocument(
      has_standard_input ? std::optional(ReadStandardInput()) : std::nullopt, command_line, files.tree.has_value());
  PrintWarnings();
  if (!picture.error.empty()) {
    WriteStandardError("layout-render: " + picture.error + "\n");
    return 1;
  }
  if (!picture.rendered) {
    WriteStandardOutput(picture.message);
    return picture.exit_code;
  }
  if (const std::string error = WriteFiles(files, picture); !error.empty()) {
    WriteStandardError("layout-render: " + error + "\n");
    return 1;
  }
  if (!files.output) WriteStandardOutput(Base64Encode(picture.png));
  return 0;
}
