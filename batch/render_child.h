#pragma once
// One picture rendered in a child process forked from the warm batch process: the child has
// every library and font loaded already and starts from the parent's clean state, so nothing
// of one render reaches the next, and its crash, hang or exhaustion ends only itself.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/child_process.h"
#include "platform/font_description.h"

// Forks the child that renders job and writes its picture (and tree and warnings, when asked)
// whole or not at all. None when no process could be started.
std::optional<ChildRender> StartRender(const BatchJob& job, const BatchOptions& options);

// What a child tells the parent before it ends.
struct RenderReport {
  bool rendered = false;
  // For a failure: the single render's message, or why a file was not written; for a picture
  // whose comparison failed, why.
  std::string reason;
  size_t warnings = 0;
  // With a golden folder: "passed", "failed" or "new"; else empty.
  std::string comparison;
  size_t diff_pixels = 0;
  bool diff_written = false;
  bool updated = false;
  // The fonts the render asked for, for the parent to warm for the renders after it.
  std::vector<platform::FontDescription> fonts;
};

std::string EncodeReport(const RenderReport& report);
// None for bytes that are no whole report (the child ended before it wrote one).
std::optional<RenderReport> DecodeReport(const std::string& bytes);
