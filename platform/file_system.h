#pragma once
// File access for paths written in layouts: backslash and slash are both separators, and a
// path that does not exist as written is resolved component by component ignoring case.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui_string.h"

namespace platform {

// The native path of an existing file or folder, or nothing.
std::optional<std::string> ResolvePath(UiStringView path);

enum class FileReadStatus { kOk, kOpenFailed, kEmpty, kTooLarge, kShortRead };

// Reads a whole regular file of at most max_size bytes.
FileReadStatus ReadWholeFile(UiStringView path, size_t max_size, std::string& bytes);

// Folder of the running executable, with a trailing slash.
std::string ExecutableFolder();

}  // namespace platform
