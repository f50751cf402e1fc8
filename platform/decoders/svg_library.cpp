#include "platform/decoders/svg_library.h"

#include "platform/text/font_setup.h"

namespace platform {

namespace {

bool Resolve(const LibraryExports& exports, SvgFunctions& f) {
  return exports.Find("rsvg_handle_new_from_data", f.new_from_data) &&
         exports.Find("rsvg_handle_get_intrinsic_size_in_pixels", f.intrinsic_size_in_pixels) &&
         exports.Find("rsvg_handle_get_geometry_for_element", f.geometry_for_element) &&
         exports.Find("rsvg_handle_render_document", f.render_document);
}

// librsvg finds the faces of SVG text through fontconfig's current configuration, which is
// ours only once the fonts are set up; a render may reach its first SVG before any text.
void SetUpFonts() { InitializeFonts(); }

}  // namespace

LazyLibrary<SvgFunctions>& SvgLibrary() {
  // The run-time name: its major version is part of it.
  static LazyLibrary<SvgFunctions> library("librsvg-2.so.2", Resolve, SetUpFonts);
  return library;
}

}  // namespace platform
