/*
 * Runs one job in a forked child. StartRender prepares the sandbox in the parent from the job's
 * render options and the folders it may write or read. ForkReporter then runs RenderJob in the
 * child and sends back the encoded report. RenderJob reads the layout, limits memory, enters the
 * sandbox, renders while noting the fonts used, writes its files together and, on success, judges
 * the picture. Each failing step sets report.reason and returns early, so rendered stays false.
 */
#include "batch/render_child.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/child_process.h"
#include "batch/picture_verdict.h"
#include "platform/files/pending_file.h"
#include "platform/text/font_warm_up.h"
#include "render/forced_state.h"
#include "render/render_document.h"
#include "render/render_sandbox.h"

namespace {

std::optional<std::string> ReadLayout(const std::string& path, std::string& error) {
  // A FIFO or device would hold the render until its time limit, for nothing.
  std::error_code status_error;
  // A missing file is let through, so the open below fails and names the error from errno.
  if (const auto type = std::filesystem::status(path, status_error).type(); type != std::filesystem::file_type::regular &&
                                                                             type != std::filesystem::file_type::not_found) {
    error = "cannot read " + path + ": not a file (a FIFO, device or socket)";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  if (file) bytes << file.rdbuf();
  if (!file || file.bad()) {
    // When errno is 0 the message for EIO is used, so the reason never reads as success.
    error = "cannot read " + path + ": " + std::strerror(errno ? errno : EIO);
    return std::nullopt;
  }
  return bytes.str();
}

// The error takes precedence over the message, and trailing line breaks are trimmed. Example:
// error "out of memory\n" with a 512 MiB limit gives "out of memory (memory limit 512 MiB
// reached)". The note is added only when an error is present and a limit was set.
std::string FailureReason(const RenderedPicture& picture, size_t memory_limit_mib) {
  std::string reason = !picture.error.empty() ? picture.error : picture.message;
  while (!reason.empty() && reason.back() == '\n') reason.pop_back();
  if (reason.empty()) return "nothing could be rendered";
  if (!picture.error.empty() && memory_limit_mib != 0) {
    reason += " (memory limit " + std::to_string(memory_limit_mib) + " MiB reached)";
  }
  return reason;
}

// The picture's folder (its tree, warnings and diff go beside it) and the golden folder.
RenderFiles SandboxFiles(const BatchJob& job, const BatchOptions& options) {
  RenderFiles files;
  // Only the folder of the output is writable, not the layout's.
  files.writable.push_back(std::filesystem::path(job.output).parent_path().string());
  if (!options.golden_folder) return files;
  const bool updates = options.update != BatchOptions::Update::kNone;
  (updates ? files.writable : files.readable).push_back(*options.golden_folder);
  files.make_folders = updates;
  return files;
}

}  // namespace

RenderOptions JobRenderOptions(const BatchJob& job, const BatchOptions& options) {
  RenderOptions render;
  // No state given maps to 0.
  render.button_state = job.state ? ButtonStateValue(*job.state) : 0;
  render.language = platform::Utf8ToUi(job.language.value_or(""));
  render.skin_path = platform::Utf8ToUi(job.skin_path);
  render.skin_zip = platform::Utf8ToUi(options.skin_zip);
  render.skin_zip_password = platform::Utf8ToUi(options.skin_zip_password);
  render.confine = options.confine;
  // No dpi given renders at 96.
  render.dpi = job.dpi.value_or(96);
  render.document_name = job.layout;
  return render;
}

namespace {

RenderOptions PictureRenderOptions(const BatchJob& job, const BatchOptions& options) {
  RenderOptions render = JobRenderOptions(job, options);
  render.with_tree = options.with_tree;
  render.with_warnings = true;  // counted in the summary, written only when asked
  render.encode_on_all_cores = false;  // the other cores render pictures of their own
  return render;
}

RenderReport RenderJob(const BatchJob& job, const BatchOptions& options, const platform::PreparedSandbox& sandbox) {
  RenderReport report;
  std::string error;
  // The layout is read before the sandbox is entered. The sandbox's file lists name only the
  // output and golden folders.
  const std::optional<std::string> document = ReadLayout(job.layout, error);
  if (!document) {
    report.reason = error;
    return report;
  }
  TestFault(*document);
  // Set before rendering, so an exhausted render reports through FailureReason with the limit
  // appended.
  LimitMemory(options.memory_limit_mib);
  const RenderOptions render = PictureRenderOptions(job, options);
  if (std::string error = EnterRenderSandbox(sandbox); !error.empty()) {
    report.reason = error;
    return report;
  }
  if (std::string escape = TestEscape(*document); !escape.empty()) {
    report.reason = escape;
    return report;
  }
  platform::StartNotingFontUse();
  const RenderedPicture picture = RenderDocument(document, render);
  report.fonts = platform::FontsUsed();
  // The count includes warnings held back from the list as well as those listed.
  report.warnings = picture.warnings.size() + picture.unshown_warnings;
  report.warnings_text = WarningText(picture);
  if (!picture.rendered) {
    report.reason = FailureReason(picture, options.memory_limit_mib);
    return report;
  }
  std::vector<FileContent> files = {{job.output, picture.png}};
  if (options.with_tree) files.push_back({job.TreePath(), picture.tree_json});
  if (options.with_warnings) files.push_back({job.WarningsPath(), report.warnings_text});
  // An empty reason means every file was written; rendered follows from that.
  report.reason = WriteAllOrNone(files);
  report.rendered = report.reason.empty();
  // Only a picture that was written is judged against the goldens.
  if (report.rendered) JudgePicture(job, picture.png, options, report);
  return report;
}

}  // namespace

std::optional<ChildRender> StartRender(const BatchJob& job, const BatchOptions& options) {
  // The sandbox is prepared in the parent and captured by reference, so the forked child enters
  // the one already built.
  const platform::PreparedSandbox sandbox = PrepareRenderSandbox(JobRenderOptions(job, options), SandboxFiles(job, options));
  return ForkReporter([&] { return EncodeReport(RenderJob(job, options, sandbox)); });
}
