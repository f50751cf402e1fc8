#include "app/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "app/base64.h"
#include "app/builtin_layouts.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/png_encoder.h"
#include "controls/button.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/control_state.h"
#include "controls/option.h"
#include "markup/layout_xml.h"
#include "platform/number_text.h"
#include "platform/ui_string.h"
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
  rect.right = std::clamp(rect.right, 1, g_picture_side_limit);
  rect.bottom = std::clamp(rect.bottom, 1, g_picture_side_limit);
  return rect;
}

std::string EncodeBitmap(platform::Bitmap& bitmap) {
  SwapRedAndBlue(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes());
  return EncodePng(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes());
}

void WriteStandardOutput(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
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

RenderOutcome RenderInput(const std::optional<std::string>& input, const CommandLine& command_line) {
  if (!input) return {1, kNoStdinMessage};
  if (input->empty()) return {1, kEmptyInputMessage};

  const UiString text = platform::Utf8ToUi(*input);
  CLayoutXml check;
  if (!check.Load(text)) return {1, kParseErrorMessage};

  const uint32_t button_state = ButtonStateValue(command_line.SwitchValueAscii("button_state"));
  const UiString language = command_line.SwitchValue("language");
  if (!language.empty()) ApplyLanguage(language);
  CPaintManagerUI::SetMonitorDpiOverride(MonitorDpiSwitch(command_line));
  const CLayoutXmlNode document_root = check.GetRoot();
  const bool contain = document_root.IsValid() && platform::EqualsIgnoreCase(document_root.GetName(), u"Contain");
  auto window = contain ? CreateMainWindow(kFrameLayout, text) : CreateMainWindow(text, {});
  if (!window->GetRoot()) window = CreateMainWindow(kFallbackLayout, {});
  CControlUI* root = window->GetRoot();
  if (!root) return {1, ""};
  if (button_state != 0) ForceButtonState(*root, button_state);

  root->SetPosition(RenderRectangle(*window, *root), true);
  auto bitmap = root->GetManager()->RenderControlToBitmap(root);
  if (!bitmap) return {1, ""};
  return {0, Base64Encode(EncodeBitmap(*bitmap))};
}

int RunRenderCommand(int argc, const char* const* argv) {
  // Asked before anything opens a file: a closed descriptor 0 would be reused by the next open.
  const bool has_standard_input = StandardInputIsOpen();
  CommandLine::Init(argc, argv);
  const CommandLine& command_line = CommandLine::CurrentCommandLine();
  command_line.SetupSkinLocation();
  RegisterRenderCommandControls();

  const RenderOutcome outcome =
      RenderInput(has_standard_input ? std::optional(ReadStandardInput()) : std::nullopt, command_line);
  WriteStandardOutput(outcome.output);
  return outcome.exit_code;
}
