#pragma once
// The render command: layout document on standard input → base64 PNG on standard output.

#include <optional>
#include <string>

#include "render/render_options.h"

class CommandLine;

struct RenderOutcome {
  int exit_code = 1;
  std::string output;
};

// The switches that shape a render, read once: button_state, language, skin_path, dpi and
// warnings (the tree is asked for with a file, which the command writes itself).
RenderOptions RenderOptionsFromSwitches(const CommandLine& command_line);

// A render with the picture as base64 text, as standard output gets it. No input at all is
// nullopt; an empty pipe is "".
RenderOutcome RenderInput(const std::optional<std::string>& input, const RenderOptions& options);

// The whole program: start-up, standard input, rendering, standard output.
int RunRenderCommand(int argc, const char* const* argv);
