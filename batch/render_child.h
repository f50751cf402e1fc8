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
#include "batch/render_report.h"
#include "render/render_options.h"

// What job is rendered with: its variant, the batch's skin, and its layout's path for places.
RenderOptions JobRenderOptions(const BatchJob& job, const BatchOptions& options);

// Forks the child that renders job and writes its picture (and tree and warnings, when asked)
// whole or not at all. None when no process could be started.
std::optional<ChildRender> StartRender(const BatchJob& job, const BatchOptions& options);
