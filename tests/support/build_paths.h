#pragma once
// Paths of this checkout and its build. Only build_paths.cpp is compiled with them, so that
// every other test compiles to the same command in any clone and the compiler cache serves a
// fresh checkout in another folder.

extern const char* const kLayoutRenderBinary;
extern const char* const kFixturesFolder;
extern const char* const kExamplesFolder;
extern const char* const kBuildFolder;
extern const char* const kCMakeProgram;
