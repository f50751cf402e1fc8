#pragma once
// File access for paths written in layouts: backslash and slash are both separators, and a
// path that does not exist as written is resolved component by component ignoring case.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/system/ui_string.h"

namespace platform {

// The native path of an existing file or folder, or nothing.
std::optional<std::string> ResolvePath(UiStringView path);

enum class FileReadStatus { kOk, kOpenFailed, kEmpty, kTooLarge, kShortRead };

// The canonical form of an existing path: absolute, without "." or "..", symbolic links
// followed. Nothing when it does not exist.
std::optional<std::string> CanonicalPath(const std::string& native);

// Whether a canonical path is the canonical folder or lies below it.
bool IsInsideFolder(const std::string& canonical, const std::string& canonical_folder);

// Reads a whole regular file of at most max_size bytes.
FileReadStatus ReadWholeFile(UiStringView path, size_t max_size, std::string& bytes);

// Folder of the running executable, with a trailing slash.
std::string ExecutableFolder();

}  // namespace platform
