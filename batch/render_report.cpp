/*
 * Turns a RenderReport into one header line of space-separated fields followed by three raw
 * sections: reason, warnings text and font lines. Their byte lengths are in the header, so the
 * sections may hold spaces and line breaks. DecodeReport reverses this and rejects anything whose
 * body is not exactly those lengths. Fonts go one per line and are read back leniently, skipping
 * lines that do not parse.
 */
#include "batch/render_report.h"

#include <charconv>
#include <sstream>

namespace {

// A font a line: "EM WEIGHT ITALIC UNDERLINE CHARSET FACE". A face with a line break in it is
// left out: warming is only a cache.
std::string EncodeFonts(const std::vector<platform::FontDescription>& fonts) {
  std::string text;
  for (const platform::FontDescription& font : fonts) {
    const std::string face = platform::UiToUtf8(font.face);
    // A line break in a face would split the entry into two lines and break DecodeFonts'
    // one-font-per-line reading.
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
    // A line whose numeric fields do not parse is skipped rather than failing the whole report.
    if (!(fields >> font.em_pixels >> font.weight >> italic >> underline >> character_set)) continue;
    // The face may contain spaces, so everything after this single separator is taken as the face.
    fields.get();  // the space before the face
    std::string face;
    std::getline(fields, face);
    font.face = platform::Utf8ToUi(face);
    font.italic = italic != 0;
    font.underline = underline != 0;
    // Only the low 8 bits are kept.
    font.character_set = static_cast<uint8_t>(character_set);
    fonts.push_back(std::move(font));
  }
  return fonts;
}

std::string ChangedText(const std::array<int, 4>& box) {
  std::string text;
  // Each side is followed by a space, so the next field is appended directly. Example: {0, 0, 10,
  // 5} gives "0 0 10 5 ".
  for (const int side : box) text += std::to_string(side) + " ";
  return text;
}

}  // namespace

std::string EncodeReport(const RenderReport& report) {
  const std::string fonts = EncodeFonts(report.fonts);
  // Empty comparison and absent diff_pixels are written as "-", so the header always has 15
  // fields. Example: "rendered 2 0 passed - 0 0 0 0 0 0 9 40 31\n" followed by the 9-byte reason,
  // the 40 bytes of warnings and 31 bytes of fonts.
  return (report.rendered ? "rendered " : "failed ") + std::to_string(report.warnings) + " " +
         (report.too_many_warnings ? "1 " : "0 ") + (report.comparison.empty() ? "-" : report.comparison) + " " +
         (report.diff_pixels ? std::to_string(*report.diff_pixels) : "-") + " " + ChangedText(report.changed) +
         (report.diff_written ? "1 " : "0 ") +
         (report.updated ? "1 " : "0 ") + std::to_string(report.reason.size()) + " " +
         std::to_string(report.warnings_text.size()) + " " + std::to_string(fonts.size()) + "\n" + report.reason +
         report.warnings_text + fonts;
}

std::optional<RenderReport> DecodeReport(const std::string& bytes) {
  const size_t line_end = bytes.find('\n');
  if (line_end == std::string::npos) return std::nullopt;
  std::istringstream head(bytes.substr(0, line_end));
  std::string outcome, diff_pixels;
  RenderReport report;
  int too_many_warnings = 0, diff_written = 0, updated = 0;
  size_t reason_size = 0, warnings_size = 0, fonts_size = 0;
  // The sizes tell a whole report from one cut short by the child's end.
  auto& [left, top, right, bottom] = report.changed;
  // The body after the header must be exactly the three sizes summed, so a report cut short or
  // carrying extra bytes is rejected.
  if (!(head >> outcome >> report.warnings >> too_many_warnings >> report.comparison >> diff_pixels >> left >> top >>
        right >> bottom >> diff_written >>
        updated >> reason_size >> warnings_size >> fonts_size) ||
      (outcome != "rendered" && outcome != "failed") || reason_size > bytes.size() || warnings_size > bytes.size() ||
      bytes.size() - line_end - 1 != reason_size + warnings_size + fonts_size) {
    return std::nullopt;
  }
  report.rendered = outcome == "rendered";
  report.too_many_warnings = too_many_warnings != 0;
  // Undoes the "-" that EncodeReport writes for an empty comparison.
  if (report.comparison == "-") report.comparison.clear();
  if (diff_pixels != "-") {
    size_t count = 0;
    // A count that is not a number rejects the whole report.
    if (std::from_chars(diff_pixels.data(), diff_pixels.data() + diff_pixels.size(), count).ec != std::errc()) {
      return std::nullopt;
    }
    report.diff_pixels = count;
  }
  report.diff_written = diff_written != 0;
  report.updated = updated != 0;
  report.reason = bytes.substr(line_end + 1, reason_size);
  report.warnings_text = bytes.substr(line_end + 1 + reason_size, warnings_size);
  // The fonts section runs to the end, since the size check above already fixed its length.
  report.fonts = DecodeFonts(bytes.substr(line_end + 1 + reason_size + warnings_size));
  return report;
}
