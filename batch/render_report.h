#pragma once
// What a batch's render child tells the parent before it ends, and its form on the pipe.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/font_description.h"

// What a child tells the parent before it ends.
struct RenderReport {
  bool rendered = false;
  // For a failure: the single render's message, or why a file was not written; for a picture
  // whose comparison failed, why.
  std::string reason;
  size_t warnings = 0;
  std::string warnings_text;  // as the single render writes them on standard error
  bool too_many_warnings = false;  // more than the batch allows
  // With a golden folder: "passed", "failed" or "new"; else empty.
  std::string comparison;
  std::optional<size_t> diff_pixels;  // none when the pixels were not counted
  bool diff_written = false;
  std::array<int, 4> changed{};  // the box around the differing pixels (left, top, right, bottom)
  bool updated = false;
  // The fonts the render asked for, for the parent to warm for the renders after it.
  std::vector<platform::FontDescription> fonts;
};

std::string EncodeReport(const RenderReport& report);
// None for bytes that are no whole report (the child ended before it wrote one).
std::optional<RenderReport> DecodeReport(const std::string& bytes);
