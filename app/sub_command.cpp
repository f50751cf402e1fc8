/*
 * Helpers that the batch and serve sub-commands share. Each message is built whole and then
 * written to its stream with a single fwrite. A sub-command refused before any work returns
 * kSubCommandRefused.
 */
#include "app/sub_command.h"

#include <cstdio>

#include "app/usage.h"
#include "render/render_sandbox.h"

int RefuseSubCommand(const char* command, const std::string& why) {
  const std::string line = std::string("layout-render ") + command + ": " + why + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return kSubCommandRefused;
}

bool HandledHelp(const CommandLine& command_line) {
  if (!command_line.HasSwitch("help")) return false;
  const std::string usage = UsageText();
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  return true;
}

std::string Utf8Switch(const CommandLine& command_line, const char* name) {
  return platform::UiToUtf8(command_line.SwitchValue(name));
}

void WarnOfMissingSandbox(const std::string& prefix) {
  const std::string missing = SandboxWarning();
  // An empty warning means the kernel has every protection the sandbox uses, so nothing is
  // written.
  if (missing.empty()) return;
  const std::string line = prefix + ": warning: " + missing + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}
