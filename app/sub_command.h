#pragma once
// What the batch and serve sub-commands share around their own switches: --help, a switch's
// UTF-8 value, and the one-line refusal before any work.

#include <string>

#include "app/command_line.h"

// The exit status of a sub-command refused before it started work.
inline constexpr int kSubCommandRefused = 2;

// Writes "layout-render COMMAND: WHY" on standard error; returns kSubCommandRefused.
int RefuseSubCommand(const char* command, const std::string& why);

// With --help, writes the usage text on standard output and returns true.
bool HandledHelp(const CommandLine& command_line);

// Writes "PREFIX: warning: ..." on standard error when the kernel lacks a protection of the
// renders' sandbox (render/render_sandbox.h); PREFIX is "layout-render" or "layout-render batch".
void WarnOfMissingSandbox(const std::string& prefix);

std::string Utf8Switch(const CommandLine& command_line, const char* name);
