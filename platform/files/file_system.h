#pragma once
// File access for paths written in layouts: backslash and slash are both separators, and a
// path that does not exist as written is resolved component by component ignoring case.

#include <fcntl.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/system/ui_string.h"

namespace platform {

// The native path of an existing file or folder, or nothing.
std::optional<std::string> ResolvePath(UiStringView path);

// kNotAFile: a FIFO, device, socket or the like, refused before anything is read from it, so
// that no read can block. kOutside: a confined read whose name leads out of its folder.
enum class FileReadStatus { kOk, kOpenFailed, kEmpty, kTooLarge, kShortRead, kNotAFile, kOutside };

// The canonical form of an existing path: absolute, without "." or "..", symbolic links
// followed. Nothing when it does not exist.
std::optional<std::string> CanonicalPath(const std::string& native);

// Reads a whole regular file of at most max_size bytes. Anything but a regular file is refused
// without being opened for reading (and the open never waits: a FIFO swapped in is refused too).
FileReadStatus ReadWholeFile(UiStringView path, size_t max_size, std::string& bytes);

// Opens an existing regular file to read without waiting (its type checked before and after);
// -1, with status kOpenFailed or kNotAFile, when it is none.
int OpenRegularFile(const std::string& native, FileReadStatus& status);

// Reads the whole of an open descriptor when it is a regular file of 1…max_size bytes. What
// was opened is what is checked and read: nothing is looked up by name again.
FileReadStatus ReadOpenFile(int fd, size_t max_size, std::string& bytes);

// Flags for opening a file to read whole: never waiting on a FIFO, never taking a terminal.
inline constexpr int kReadOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// "file NAME is not a file (a FIFO, device or socket); not read", as a warning.
void ReportNotAFile(UiStringView name);

// Folder of the running executable, with a trailing slash.
std::string ExecutableFolder();

}  // namespace platform
