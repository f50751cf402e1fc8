#pragma once
// The switches of the sub-commands that take many layouts (batch, check): the layouts, the
// skin they read, and the variant matrix.

#include <string>
#include <vector>

#include "app/command_line.h"
#include "batch/batch_options.h"

// Empty, or why the switches are refused.
std::string ReadLayoutSwitches(const CommandLine& command_line, BatchOptions& options);

// "a,b,,c" → {"a", "b", "", "c"}.
std::vector<std::string> CommaList(const std::string& text);
