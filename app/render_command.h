#pragma once
// The render command: layout document on standard input → base64 PNG on standard output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CommandLine;
class CControlUI;

struct RenderOutcome {
  int exit_code = 1;
  std::string output;
};

// "normal" 0, "hover" 8, "push" 16, "disable" 4, "select" 2; compared with case; else 0.
uint32_t ButtonStateValue(std::string_view switch_value);

// Forces state on every control below root, depth first, parents before children: state 2
// selects every option (the last one visited in each group ends selected); any other value
// but 0 replaces the state bits of every button, options and check boxes included.
void ForceButtonState(CControlUI& root, uint32_t state);

// The monitor DPI asked for with "dpi": 96 to 192; anything else is 96.
int32_t MonitorDpiSwitch(const CommandLine& command_line);

// What one render produced: the PNG, or the message and exit code of a failure.
struct RenderedPicture {
  int exit_code = 1;
  std::string message;  // for standard output, when there is no picture
  bool rendered = false;
  std::string png;
  std::string tree_json;  // when asked for
  std::string error;      // for standard error, when memory for the picture could not be had
};

// Everything after reading standard input. No input at all is nullopt; an empty pipe is "".
RenderedPicture RenderDocument(const std::optional<std::string>& input, const CommandLine& command_line,
                               bool with_tree);

// The same with the picture as base64 text, as standard output gets it.
RenderOutcome RenderInput(const std::optional<std::string>& input, const CommandLine& command_line);

// A smaller picture for fuzzing, where every input must stay small; 0 restores the standard.
void SetPictureSideLimitForTesting(int32_t side);

// The whole program: start-up, standard input, rendering, standard output.
int RunRenderCommand(int argc, const char* const* argv);
