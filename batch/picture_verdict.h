#pragma once
// Whether a picture made passes: its warnings within the batch's bound, and its pixels
// against the golden when there is one.

#include <string>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/render_report.h"

// Fills the report's verdict for the picture (PNG bytes) it rendered. A picture with more
// warnings than allowed fails and is never approved into the golden folder.
void JudgePicture(const BatchJob& job, const std::string& png, const BatchOptions& options, RenderReport& report);
