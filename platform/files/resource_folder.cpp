#include "platform/files/resource_folder.h"

#include <sys/stat.h>

#include "platform/files/file_system.h"

namespace platform {
namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string ResourceFolder() {
  const std::string executable_folder = ExecutableFolder();
  const std::string installed = executable_folder + LAYOUT_RENDER_DATA_FROM_BINARY "/";
  if (IsFolder(installed)) return installed;
  // Only programs of the build tree fall back to the sources: an installed copy must not
  // depend on a folder that may be gone.
  const std::string build_tree = WithSlash(LAYOUT_RENDER_BUILD_DIR);
  if (executable_folder.starts_with(build_tree) && IsFolder(LAYOUT_RENDER_SOURCE_RESOURCES)) {
    return WithSlash(LAYOUT_RENDER_SOURCE_RESOURCES);
  }
  return {};
}

}  // namespace platform
