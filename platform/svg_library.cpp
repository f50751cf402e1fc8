#include "platform/svg_library.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

#include "platform/font_setup.h"

namespace platform {

namespace {

// The run-time name of the library: its major version is part of it.
constexpr char kLibrsvgFile[] = "librsvg-2.so.2";

struct LibraryState {
  std::mutex mutex;
  std::string file = kLibrsvgFile;
  bool tried = false;
  std::optional<SvgFunctions> functions;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

template <typename Function>
bool Resolve(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  return out != nullptr;
}

std::optional<SvgFunctions> Open(const std::string& file) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  SvgFunctions functions{};
  if (Resolve(library, "rsvg_handle_new_from_data", functions.new_from_data) &&
      Resolve(library, "rsvg_handle_get_intrinsic_size_in_pixels", functions.intrinsic_size_in_pixels) &&
      Resolve(library, "rsvg_handle_get_geometry_for_element", functions.geometry_for_element) &&
      Resolve(library, "rsvg_handle_render_document", functions.render_document)) {
    return functions;
  }
  dlclose(library);
  return std::nullopt;
}

}  // namespace

const SvgFunctions* SvgLibrary() {
  LibraryState& state = State();
  const std::lock_guard lock(state.mutex);
  if (!state.tried) {
    // librsvg finds the faces of SVG text through fontconfig's current configuration, which
    // is ours only once the fonts are set up; a render may reach its first SVG before any text.
    InitializeFonts();
    state.functions = Open(state.file);
    state.tried = true;
  }
  return state.functions ? &*state.functions : nullptr;
}

void SetSvgLibraryFileForTesting(std::string file_name) {
  LibraryState& state = State();
  const std::lock_guard lock(state.mutex);
  state.file = file_name.empty() ? kLibrsvgFile : std::move(file_name);
  state.tried = false;
  state.functions.reset();
}

}  // namespace platform
