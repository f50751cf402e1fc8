/*
 * Defines the checkout and build paths from macros given only to this file's compile command.
 */
#include "tests/support/build_paths.h"

const char* const kLayoutRenderBinary = LAYOUT_RENDER_BINARY;
const char* const kFixturesFolder = LAYOUT_RENDER_FIXTURES;
const char* const kExamplesFolder = LAYOUT_RENDER_EXAMPLES;
const char* const kBuildFolder = LAYOUT_RENDER_BUILD_DIR;
const char* const kCMakeProgram = LAYOUT_RENDER_CMAKE;
