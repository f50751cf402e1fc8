#pragma once
// Goldens that no layout makes any more: left behind when a layout or a variant was removed
// or renamed. Only a run over whole folders can tell which those are.

#include <string>
#include <vector>

#include "batch/batch_job.h"
#include "batch/batch_options.h"

// A run over whole folders of layouts: no shard, no list file and no single layout files.
bool IsFullRun(const BatchOptions& options);

// The pictures (*.png) below the golden folder that none of the jobs makes, by path, sorted.
std::vector<std::string> ObsoleteGoldens(const std::vector<BatchJob>& jobs, const BatchOptions& options);
