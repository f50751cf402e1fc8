#pragma once
// minizip, opened at the first skin zip (platform/files/lazy_library.h).

#include <unzip.h>

#include "platform/files/lazy_library.h"

namespace platform {

// The entry points the zip archive uses, typed as minizip declares them.
struct MinizipFunctions {
  decltype(&unzOpen64) open;
  decltype(&unzOpen2_64) open_with_functions;
  decltype(&unzClose) close;
  decltype(&unzLocateFile) locate_file;
  decltype(&unzGetCurrentFileInfo64) current_file_info;
  decltype(&unzOpenCurrentFile) open_current_file;
  decltype(&unzOpenCurrentFile2) open_current_file_raw;
  decltype(&unzReadCurrentFile) read_current_file;
  decltype(&unzCloseCurrentFile) close_current_file;
};

// The process's minizip. Without it, zip archives do not open, as unreadable ones do.
LazyLibrary<MinizipFunctions>& MinizipLibrary();

}  // namespace platform
