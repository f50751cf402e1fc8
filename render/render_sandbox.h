#pragma once
// The sandbox one render runs in (platform/system/sandbox.h), with the rules a render needs:
// confined, it reads only its skin folder (or zip), the fonts, the program's own resources and
// language files, and the libraries and system files it may still open; unconfined, it may
// read any file, as a layout may name one anywhere. It writes only in the folders given.

#include <string>
#include <vector>

#include "platform/system/sandbox.h"
#include "render/render_options.h"

// What a render reads and writes besides its skin: a batch's golden pictures and outputs.
struct RenderFiles {
  std::vector<std::string> readable;
  std::vector<std::string> writable;  // folders
  bool make_folders = false;          // in the writable ones
};

// The sandbox of a render with these options, made ready: by the warm parent before it forks
// the render (and once the fonts are set up, WarmUpRenderer()).
platform::PreparedSandbox PrepareRenderSandbox(const RenderOptions& options, const RenderFiles& files = {});

// Enters it in the render's process, while no other thread runs; empty, or why it could not
// be entered (then nothing may be rendered).
std::string EnterRenderSandbox(const platform::PreparedSandbox& sandbox);

// "" when the kernel offers every protection, else the one line of warning that says which not.
std::string SandboxWarning();
