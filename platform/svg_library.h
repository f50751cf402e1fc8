#pragma once
// librsvg, opened with dlopen at the first SVG: most layouts have none, and linking it would
// make every start-up map and relocate it and the ten libraries it brings along.

#include <librsvg/rsvg.h>

#include <string>

namespace platform {

// The entry points the image loader uses, typed as librsvg declares them.
struct SvgFunctions {
  decltype(&rsvg_handle_new_from_data) new_from_data;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsic_size_in_pixels;
  decltype(&rsvg_handle_get_geometry_for_element) geometry_for_element;
  decltype(&rsvg_handle_render_document) render_document;
};

// The process's librsvg, opened at the first call and kept open (its types stay registered
// with GObject). None when the library or one of the entry points is missing: SVG images
// then do not load, as broken files do.
const SvgFunctions* SvgLibrary();

// Test seam: the next call opens this file instead (empty: librsvg's own name) and forgets
// what earlier calls found.
void SetSvgLibraryFileForTesting(std::string file_name);

}  // namespace platform
