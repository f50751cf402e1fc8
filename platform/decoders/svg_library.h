#pragma once
// librsvg, opened at the first SVG (platform/files/lazy_library.h): most layouts have none, and
// linking it would make every start-up map and relocate it and the ten libraries it brings.

#include <librsvg/rsvg.h>

#include "platform/files/lazy_library.h"

namespace platform {

// The entry points the image loader uses, typed as librsvg declares them.
struct SvgFunctions {
  decltype(&rsvg_handle_new_from_data) new_from_data;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsic_size_in_pixels;
  decltype(&rsvg_handle_get_geometry_for_element) geometry_for_element;
  decltype(&rsvg_handle_render_document) render_document;
};

// The process's librsvg; it stays open (its types stay registered with GObject). Without it,
// SVG images do not load, as broken files do.
LazyLibrary<SvgFunctions>& SvgLibrary();

}  // namespace platform
