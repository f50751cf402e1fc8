#include "platform/files/lazy_library.h"

#include <dlfcn.h>

namespace platform {

void* LibraryExports::Address(const char* name) const { return dlsym(handle_, name); }

void* OpenSharedLibrary(const std::string& file) {
  // The library's own references are bound now, so one that cannot be fails here and not at
  // a call; local, so that its symbols do not stand in for anyone else's.
  return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void CloseSharedLibrary(void* handle) { dlclose(handle); }

}  // namespace platform
