#pragma once
// The process's Pango font map and layout contexts over the program's font configuration.
// Platform-internal: only platform/*.cpp (and benchmarks) include this.

#include <pango/pango.h>

#include <string>

#include "platform/text/pango_ptr.h"

namespace platform {

// A font map over the fontconfig file (nullptr when it does not load). The process map is
// built with this once; benchmarks call it to measure the start-up cost.
GObjectPtr<PangoFontMap> CreateFontMap(const std::string& configuration_file);

// The process font map; built on first use.
PangoFontMap* ProcessFontMap();
// The layout context for a base direction: grey-scale anti-aliasing, slight hinting, whole
// pixel advances, 96 DPI, language "en" unless text says otherwise.
PangoContext* LayoutContext(bool right_to_left);
// The fontconfig configuration the process map uses.
FcConfig* ProcessFontConfig();
// To be called after fonts were added to or removed from ProcessFontConfig().
void FontConfigurationChanged();

}  // namespace platform
