/*
 * Merges the warning bound and the golden comparison into the picture's report.
 */
#include "batch/picture_verdict.h"

#include "batch/golden_check.h"

void JudgePicture(const BatchJob& job, const std::string& png, const BatchOptions& options, RenderReport& report) {
  report.too_many_warnings = options.max_warnings && report.warnings > *options.max_warnings;
  bool refused_update = false;
  if (options.golden_folder) {
    // Too many warnings make the picture unapprovable.
    const GoldenCheck check = CheckGolden(job, png, options, !report.too_many_warnings);
    report.comparison = check.comparison;
    report.reason = check.reason;
    report.diff_pixels = check.diff_pixels;
    report.diff_written = check.diff_written;
    report.changed = check.changed;
    report.updated = check.updated;
    refused_update = report.too_many_warnings && WantsUpdate(options, check.comparison);
  }
  if (!report.too_many_warnings) return;
  const std::string bound = "more warnings than --max-warnings=" + std::to_string(*options.max_warnings) + " allows" +
                            (refused_update ? ", so the golden was not updated" : "");
  // The bound's text follows any comparison reason after "; ", for example "...; more warnings
  // than --max-warnings=5 allows".
  report.reason = report.reason.empty() ? bound : report.reason + "; " + bound;
}
