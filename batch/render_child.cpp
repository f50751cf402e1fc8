#include "batch/render_child.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "batch/child_process.h"
#include "batch/golden_check.h"
#include "platform/font_warm_up.h"
#include "platform/pending_file.h"
#include "render/forced_state.h"
#include "render/render_document.h"

namespace {

std::optional<std::string> ReadLayout(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  if (file) bytes << file.rdbuf();
  if (!file || file.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno ? errno : EIO);
    return std::nullopt;
  }
  return bytes.str();
}

std::string FailureReason(const RenderedPicture& picture, size_t memory_limit_mib) {
  std::string reason = !picture.error.empty() ? picture.error : picture.message;
  while (!reason.empty() && reason.back() == '\n') reason.pop_back();
  if (reason.empty()) return "nothing could be rendered";
  if (!picture.error.empty() && memory_limit_mib != 0) {
    reason += " (memory limit " + std::to_string(memory_limit_mib) + " MiB reached)";
  }
  return reason;
}

RenderReport RenderJob(const BatchJob& job, const BatchOptions& options) {
  RenderReport report;
  std::string error;
  const std::optional<std::string> document = ReadLayout(job.layout, error);
  if (!document) {
    report.reason = error;
    return report;
  }
  TestFault(*document);
  LimitMemory(options.memory_limit_mib);

  RenderOptions render;
  render.button_state = job.state ? ButtonStateValue(*job.state) : 0;
  render.language = platform::Utf8ToUi(job.language.value_or(""));
  render.skin_path = platform::Utf8ToUi(job.skin_path);
  render.skin_zip = platform::Utf8ToUi(options.skin_zip);
  render.skin_zip_password = platform::Utf8ToUi(options.skin_zip_password);
  render.dpi = job.dpi.value_or(96);
  render.with_tree = options.with_tree;
  render.confine = options.confine;
  render.with_warnings = true;  // counted in the summary, written only when asked
  render.encode_on_all_cores = false;  // the other cores render pictures of their own
  platform::StartNotingFontUse();
  const RenderedPicture picture = RenderDocument(document, render);
  report.fonts = platform::FontsUsed();
  report.warnings = picture.warnings.size() + picture.unshown_warnings;
  if (!picture.rendered) {
    report.reason = FailureReason(picture, options.memory_limit_mib);
    return report;
  }
  const std::string warning_text = WarningText(picture);
  std::vector<FileContent> files = {{job.output, picture.png}};
  if (options.with_tree) files.push_back({job.TreePath(), picture.tree_json});
  if (options.with_warnings) files.push_back({job.WarningsPath(), warning_text});
  report.reason = WriteAllOrNone(files);
  report.rendered = report.reason.empty();
  if (report.rendered && options.golden_folder) {
    const GoldenCheck check = CheckGolden(job, picture.png, options);
    report.comparison = check.comparison;
    report.reason = check.reason;
    report.diff_pixels = check.diff_pixels;
    report.diff_written = check.diff_written;
    report.updated = check.updated;
  }
  return report;
}

}  // namespace

namespace {

// A font a line: "EM WEIGHT ITALIC UNDERLINE CHARSET FACE". A face with a line break in it is
// left out: warming is only a cache.
std::string EncodeFonts(const std::vector<platform::FontDescription>& fonts) {
  std::string text;
  for (const platform::FontDescription& font : fonts) {
    const std::string face = platform::UiToUtf8(font.face);
    if (face.find_first_of("\r\n") != std::string::npos) continue;
    text += std::to_string(font.em_pixels) + " " + std::to_string(font.weight) + " " + (font.italic ? "1 " : "0 ") +
            (font.underline ? "1 " : "0 ") + std::to_string(font.character_set) + " " + face + "\n";
  }
  return text;
}

std::vector<platform::FontDescription> DecodeFonts(const std::string& text) {
  std::vector<platform::FontDescription> fonts;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    platform::FontDescription font;
    int italic = 0, underline = 0, character_set = 0;
    if (!(fields >> font.em_pixels >> font.weight >> italic >> underline >> character_set)) continue;
    fields.get();  // the space before the face
    std::string face;
    std::getline(fields, face);
    font.face = platform::Utf8ToUi(face);
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.character_set = static_cast<uint8_t>(character_set);
    fonts.push_back(std::move(font));
  }
  return fonts;
}

}  // namespace

std::string EncodeReport(const RenderReport& report) {
  const std::string fonts = EncodeFonts(report.fonts);
  return (report.rendered ? "rendered " : "failed ") + std::to_string(report.warnings) + " " +
         (report.comparison.empty() ? "-" : report.comparison) + " " + std::to_string(report.diff_pixels) + " " +
         (report.diff_written ? "1 " : "0 ") + (report.updated ? "1 " : "0 ") + std::to_string(report.reason.size()) +
         " " + std::to_string(fonts.size()) + "\n" + report.reason + fonts;
}

std::optional<RenderReport> DecodeReport(const std::string& bytes) {
  const size_t line_end = bytes.find('\n');
  if (line_end == std::string::npos) return std::nullopt;
  std::istringstream head(bytes.substr(0, line_end));
  std::string outcome;
  RenderReport report;
  int diff_written = 0, updated = 0;
  size_t reason_size = 0, fonts_size = 0;
  // The sizes tell a whole report from one cut short by the child's end.
  if (!(head >> outcome >> report.warnings >> report.comparison >> report.diff_pixels >> diff_written >> updated >>
        reason_size >> fonts_size) ||
      (outcome != "rendered" && outcome != "failed") || bytes.size() - line_end - 1 != reason_size + fonts_size) {
    return std::nullopt;
  }
  report.rendered = outcome == "rendered";
  if (report.comparison == "-") report.comparison.clear();
  report.diff_written = diff_written != 0;
  report.updated = updated != 0;
  report.reason = bytes.substr(line_end + 1, reason_size);
  report.fonts = DecodeFonts(bytes.substr(line_end + 1 + reason_size));
  return report;
}

std::optional<ChildRender> StartRender(const BatchJob& job, const BatchOptions& options) {
  return ForkReporter([&] { return EncodeReport(RenderJob(job, options)); });
}
