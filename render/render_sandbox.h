#pragma once
// The sandbox one render runs in (platform/system/sandbox.h), with the rules a render needs:
// confined, it reads only its skin folder (or zip), the fonts, the program's own resources and
// language files, and the libraries and system files it may still open; unconfined, it may
// read any file, as a layout may name one anywhere. It writes only in the folders given.

#include <string>
#include <vector>

#include "render/render_options.h"

// What a render reads and writes besides its skin: a batch's golden pictures and outputs.
struct RenderFiles {
  std::vector<std::string> readable;
  std::vector<std::string> writable;  // folders
  bool make_folders = false;          // in the writable ones
};

// Enters the sandbox; empty, or why it could not be entered (then nothing may be rendered).
// Call it once the fonts are set up (WarmUpRenderer()) and while no other thread runs.
std::string EnterRenderSandbox(const RenderOptions& options, const RenderFiles& files = {});

// "" when the kernel offers every protection, else the one line of warning that says which not.
std::string SandboxWarning();
