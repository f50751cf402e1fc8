// The report a render's child sends its parent: whole reports come back as they were sent, and
// a report cut short anywhere (the child died while writing it) is no report.

#include <gtest/gtest.h>

#include "batch/render_child.h"

namespace {

// Fills each field with values that test the encoding: line breaks in the reason and warnings,
// spaces and non-ASCII text in font faces, and a set pixel count.
RenderReport FullReport() {
  RenderReport report;
  report.rendered = true;
  report.reason = "line one\nline two: a reason may span lines";
  report.warnings = 3;
  report.warnings_text = "warning: one\nwarning: two\nwarning: three\n";
  report.too_many_warnings = true;
  report.comparison = "failed";
  report.diff_pixels = 42;
  report.diff_written = true;
  report.changed = {3, 4, 17, 9};
  platform::FontDescription font;
  font.face = u"Microsoft YaHei UI";  // spaces in the face
  font.em_pixels = 14;
  font.weight = 700;
  font.italic = true;
  font.character_set = platform::charset::kGb2312;
  platform::FontDescription plain;
  plain.face = u"宋体";
  report.fonts = {font, plain};
  return report;
}

TEST(RenderReport, ComesBackWholeAndACutReportIsNone) {
  const RenderReport sent = FullReport();
  const std::string bytes = EncodeReport(sent);
  const std::optional<RenderReport> got = DecodeReport(bytes);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->rendered, sent.rendered);
  EXPECT_EQ(got->reason, sent.reason);
  EXPECT_EQ(got->warnings, sent.warnings);
  EXPECT_EQ(got->warnings_text, sent.warnings_text);
  EXPECT_EQ(got->too_many_warnings, sent.too_many_warnings);
  EXPECT_EQ(got->comparison, sent.comparison);
  EXPECT_EQ(got->diff_pixels, sent.diff_pixels);
  EXPECT_EQ(got->diff_written, sent.diff_written);
  EXPECT_EQ(got->changed, sent.changed);
  EXPECT_EQ(got->updated, sent.updated);
  EXPECT_EQ(got->fonts, sent.fonts);
  // Every proper prefix, the empty one included, must fail to decode, so the encoding can tell a
  // whole report from one cut at any byte.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(DecodeReport(bytes.substr(0, length))) << "cut at " << length;
  }
  // One trailing byte is refused too, so the length is checked in both directions.
  EXPECT_FALSE(DecodeReport(bytes + "x")) << "more than was announced";
}

TEST(RenderReport, AFaceWithALineBreakIsLeftOutOfTheFonts) {
  RenderReport sent;
  platform::FontDescription broken;
  broken.face = u"two\nlines";
  platform::FontDescription arial;
  arial.face = u"Arial";
  sent.fonts = {broken, arial};
  const std::optional<RenderReport> got = DecodeReport(EncodeReport(sent));
  ASSERT_TRUE(got);
  // Only the face with the line break is dropped; the report itself still decodes.
  EXPECT_EQ(got->fonts, std::vector<platform::FontDescription>{arial});
  EXPECT_EQ(got->diff_pixels, std::nullopt) << "pixels not counted stay so";
}

}  // namespace
