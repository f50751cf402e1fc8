#pragma once
// A shared library opened with dlopen at its first use instead of being linked: the dynamic
// loader maps and relocates every linked library at each start-up, and most renders never
// call the decoders. Its entry points are a struct of function pointers typed
// decltype(&function), so the compiler still checks every call against the library's header.

#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// The exports of an opened library, for filling a table of entry points.
class LibraryExports {
 public:
  explicit LibraryExports(void* handle) : handle_(handle) {}

  // Stores the address of name as the entry's type; false when the library lacks it.
  template <typename Function>
  bool Find(const char* name, Function& entry) const {
    entry = reinterpret_cast<Function>(Address(name));
    return entry != nullptr;
  }

 private:
  void* Address(const char* name) const;
  void* handle_;
};

// dlopen of file (a run-time name such as "libz.so.1", or a path); null when it does not load.
void* OpenSharedLibrary(const std::string& file);
void CloseSharedLibrary(void* handle);

// Functions is the table; resolve fills it and is false when an entry point is missing.
// Safe to use from any thread.
template <typename Functions>
class LazyLibrary {
 public:
  using Resolve = bool (*)(const LibraryExports&, Functions&);

  // before_open, when given, runs before each attempt to open the library.
  LazyLibrary(const char* file, Resolve resolve, void (*before_open)() = nullptr)
      : default_file_(file), file_(file), resolve_(resolve), before_open_(before_open) {}

  // The table, the library opened at the first call and kept open: code it registered (GObject
  // types, for one) stays valid, and so does the table, which holders may keep. None when the
  // library or one entry point is missing; that is not tried again.
  const Functions* Get() {
    const std::lock_guard lock(mutex_);
    if (!tried_) {
      if (before_open_) before_open_();
      const auto opened = Open();
      if (opened) functions_ = *opened;
      found_ = opened.has_value();
      tried_ = true;
    }
    return found_ ? &functions_ : nullptr;
  }

  // Test seam: the next Get opens this file instead (empty: the library's own) and forgets
  // what earlier calls found.
  void SetFileForTesting(std::string file) {
    const std::lock_guard lock(mutex_);
    file_ = file.empty() ? default_file_ : std::move(file);
    tried_ = false;
  }

 private:
  std::optional<Functions> Open() const {
    void* handle = OpenSharedLibrary(file_);
    if (!handle) return std::nullopt;
    Functions functions{};
    if (resolve_(LibraryExports(handle), functions)) return functions;
    CloseSharedLibrary(handle);
    return std::nullopt;
  }

  std::mutex mutex_;
  const std::string default_file_;
  std::string file_;
  const Resolve resolve_;
  void (*const before_open_)();
  bool tried_ = false;
  bool found_ = false;
  Functions functions_{};
};

}  // namespace platform
