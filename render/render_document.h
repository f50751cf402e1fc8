#pragma once
// The render core: a layout document and plain options in, the picture (with its tree and
// warnings) or the failure's message and exit code out. Every mode renders through it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/warning_sink.h"
#include "render/render_options.h"

// What one render produced: the PNG, or the message and exit code of a failure.
struct RenderedPicture {
  int exit_code = 1;
  std::string message;  // for standard output, when there is no picture
  bool rendered = false;
  std::string png;
  std::string tree_json;  // when asked for
  std::string error;      // for standard error, when memory for the picture could not be had
  // When asked for: each warning with its code and place, in the order of the source, and
  // how many more were counted but not kept.
  std::vector<platform::Warning> warnings;
  size_t unshown_warnings = 0;
};

// No document at all is nullopt (standard input closed); an empty one is "".
RenderedPicture RenderDocument(const std::optional<std::string>& document, const RenderOptions& options);

// The warnings as standard error gets them: "FILE:LINE:COL: warning: MESSAGE [CODE]" lines,
// and the count of those not kept.
std::string WarningText(const RenderedPicture& picture);

// The monitor DPI a render uses for the one asked: 96 to 192; anything else is 96.
int32_t MonitorDpi(int32_t asked);

// A smaller picture for fuzzing, where every input must stay small; 0 restores the standard.
void SetPictureSideLimitForTesting(int32_t side);
