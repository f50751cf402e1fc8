#include "app/render_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "app/command_line.h"
#include "markup/layout_xml.h"
#include "platform/ui_string.h"

namespace {

constexpr size_t kReadBlockSize = 4096;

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

// Nothing when descriptor 0 is not open at all; otherwise every byte until end or error.
std::optional<std::string> ReadStandardInput() {
  if (::fcntl(STDIN_FILENO, F_GETFD) < 0) return std::nullopt;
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

void WriteStandardOutput(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

uint32_t ButtonStateValue(std::string_view switch_value) {
  for (const auto& state : kButtonStates) {
    if (state.name == switch_value) return state.value;
  }
  return 0;
}

RenderOutcome RenderInput(const std::optional<std::string>& input, const CommandLine& command_line) {
  if (!input) return {1, kNoStdinMessage};
  if (input->empty()) return {1, kEmptyInputMessage};

  const UiString text = platform::Utf8ToUi(*input);
  CLayoutXml check;
  if (!check.Load(text)) return {1, kParseErrorMessage};

  const uint32_t button_state = ButtonStateValue(command_line.SwitchValueAscii("button_state"));
  const UiString language = command_line.SwitchValue("language");
  const CLayoutXmlNode root = check.GetRoot();
  const bool contain = root.IsValid() && platform::EqualsIgnoreCase(root.GetName(), u"Contain");
  (void)button_state;
  (void)language;
  (void)contain;

  // No window exists yet that could build a control tree from the document, so there is no
  // root control: nothing is written.
  return {1, ""};
}

int RunRenderCommand(int argc, const char* const* argv) {
  CommandLine::Init(argc, argv);
  const CommandLine& command_line = CommandLine::CurrentCommandLine();
  command_line.SetupSkinLocation();

  const RenderOutcome outcome = RenderInput(ReadStandardInput(), command_line);
  WriteStandardOutput(outcome.output);
  return outcome.exit_code;
}
