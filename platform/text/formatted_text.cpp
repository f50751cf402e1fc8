/*
 * Converts UI text to UTF-8, resolves "&" mnemonic prefixes into a per-byte underline mask, turns
 * style bits into line options and hands both to the line engine. The resulting lines give the
 * needed rectangle, each line's placement and the drawing. Lines stack down from the box top at
 * the font's height, and are offset vertically only in single-line mode. DrawFormattedText builds
 * one object per call, either to measure or to draw.
 */
#include "platform/text/formatted_text.h"

#include <cairo.h>

#include <algorithm>

#include "platform/geometry/coordinate_limit.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_style.h"

namespace platform {
namespace {

using namespace text_style;

// Byte count from a lead byte; a continuation byte (0x80 to 0xBF) counts as 1, so a stray byte
// advances by one.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// "&x" shows x underlined, "&&" shows "&", a final lone "&" shows nothing.
MarkedText ResolvePrefixes(const std::string& utf8) {
  MarkedText out;
  for (size_t i = 0; i < utf8.size();) {
    const bool prefix = utf8[i] == '&';
    if (prefix) ++i;
    if (i >= utf8.size()) break;
    // Clamped so that a sequence cut short at the end cannot copy past the string. For "&x": i
    // moves past "&", "x" has length 1 and is underlined.
    const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    // For "a&&b", the first "&" is taken as a prefix and the second is copied as plain text,
    // giving "a&b" with nothing underlined.
    const bool underline = prefix && utf8[i] != '&';
    out.utf8.append(utf8, i, length);
    // One flag per byte, so the mask stays aligned with utf8.
    out.underlined.insert(out.underlined.end(), length, underline);
    i += length;
  }
  return out;
}

// Only one trimming applies: end ellipsis takes priority over path, and path over word, when
// several bits are set.
Trimming TrimmingOf(uint32_t style) {
  if (style & kEndEllipsis) return Trimming::kEnd;
  if (style & kPathEllipsis) return Trimming::kPath;
  if (style & kWordEllipsis) return Trimming::kWord;
  return Trimming::kNone;
}

// Wrapping happens only for multi-line text, while the trim width is always the box width.
LineOptions OptionsFor(const Rect& box, uint32_t style) {
  LineOptions options;
  options.single_line = (style & kSingleLine) != 0;
  if ((style & kWordBreak) && !options.single_line) options.wrap_width = box.Width();
  options.break_long_words = (style & kEditControl) != 0;
  options.trimming = TrimmingOf(style);
  options.trim_width = box.Width();
  options.right_to_left = (style & kRightToLeftReading) != 0;
  return options;
}

int HorizontalOffset(const Rect& box, int line_width, uint32_t style) {
  if (style & kCenter) return (box.Width() - line_width) / 2;
  if (style & kRight) return box.Width() - line_width;
  return 0;
}

}  // namespace

FormattedText::FormattedText(const Font& font, UiStringView text, const Rect& box, uint32_t style)
    : box_(box), style_(style), line_height_(font.Metrics().height), ascent_(font.Metrics().ascent) {
  const std::string utf8 = UiToUtf8(text);
  if (utf8.empty()) return;
  // With kNoPrefix, "&" stays as a literal character.
  const MarkedText marked = (style & kNoPrefix) ? MarkedText::Plain(utf8) : ResolvePrefixes(utf8);
  const LineOptions options = OptionsFor(box, style);
  lines_ = LayOutLines(font, marked, options);
  // Like an edit control, a drawn multi-line text leaves out a last line that would show only
  // in part; with end ellipsis the last line shown ends in "...". Measuring counts every line.
  const bool whole_lines_only = (style & kEditControl) && !(style & (kSingleLine | kCalculateRect));
  if (whole_lines_only && line_height_ > 0) {
    // Number of whole lines that fit: a height of 50 with a line height of 16 keeps 3 lines; a
    // negative height keeps none.
    KeepFirstLines(font, lines_, static_cast<size_t>(std::max(0, box.Height()) / line_height_), options);
  }
}

FormattedText::~FormattedText() = default;
FormattedText::FormattedText(FormattedText&&) noexcept = default;
FormattedText& FormattedText::operator=(FormattedText&&) noexcept = default;

size_t FormattedText::LineCount() const { return lines_.size(); }

UiString FormattedText::LineText(size_t index) const {
  return index < lines_.size() ? Utf8ToUi(lines_[index].Text().utf8) : UiString();
}

Rect FormattedText::NeededRect() const {
  int width = 0;
  for (const TextLine& line : lines_) width = std::max(width, line.Width());
  int height = static_cast<int>(lines_.size()) * line_height_;
  // Empty single-line text still reserves one line's height.
  if (lines_.empty() && (style_ & kSingleLine)) height = line_height_;
  return {box_.left, box_.top, box_.left + width, box_.top + height};
}

int FormattedText::VerticalOffset() const {
  if (!(style_ & kSingleLine)) return 0;
  // Vertical alignment applies only to single-line text; multi-line text always starts at the box
  // top.
  if (style_ & kVerticalCenter) return (box_.Height() - line_height_) / 2;
  if (style_ & kBottom) return box_.Height() - line_height_;
  return 0;
}

Rect FormattedText::LineBounds(size_t index) const {
  if (index >= lines_.size()) return {};
  const int width = lines_[index].Width();
  const int left = box_.left + HorizontalOffset(box_, width, style_);
  const int top = box_.top + VerticalOffset() + static_cast<int>(index) * line_height_;
  return {left, top, left + width, top + line_height_};
}

int FormattedText::UnknownGlyphs() const {
  int count = 0;
  for (const TextLine& line : lines_) count += line.UnknownGlyphs();
  return count;
}

void FormattedText::Draw(cairo_t* cr, uint32_t argb) const {
  // A fully transparent colour, or text with no lines, draws nothing.
  if (!cr || (argb >> 24) == 0 || lines_.empty()) return;
  const bool clip = !(style_ & kNoClip);
  cairo_save(cr);
  if (clip) {
    // Clamped: far beyond the bitmap, cairo's fixed-point coordinates wrap around, and an
    // inverted box would then clip to a visible area.
    const auto at = [](int32_t v) { return ClampCoordinate(static_cast<double>(v)); };
    cairo_rectangle(cr, at(box_.left), at(box_.top), at(box_.right) - at(box_.left), at(box_.bottom) - at(box_.top));
    cairo_clip(cr);
  }
  SetSourceArgb(cr, argb);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Rect bounds = LineBounds(i);
    // Line tops only increase, so once one starts at or below the box bottom, every later line
    // would be clipped too; without clipping all lines draw.
    if (clip && bounds.top >= box_.bottom) break;
    // Each line is drawn at its baseline: its top plus the font's ascent.
    lines_[i].Draw(cr, bounds.left, bounds.top + ascent_);
  }
  cairo_restore(cr);
}

int DrawFormattedText(cairo_t* cr, const Font& font, UiStringView text, Rect& rect, uint32_t style, uint32_t argb) {
  const FormattedText formatted(font, text, rect, style);
  const Rect needed = formatted.NeededRect();
  if (style & kCalculateRect) {
    rect = needed;
    // Only measures: cr is never touched on this path.
    return needed.Height();
  }
  formatted.Draw(cr, argb);
  const bool offset = (style & kSingleLine) && (style & (kVerticalCenter | kBottom)) && formatted.LineCount() > 0;
  // For a single centred line in a box 40 tall with a line height of 16, the top offset is 12 and
  // the function returns 28.
  return offset ? formatted.LineBounds(0).bottom - rect.top : needed.Height();
}

Size MeasureTextExtent(const Font& font, UiStringView text) {
  const FormattedText formatted(font, text, Rect{}, kSingleLine | kNoPrefix);
  // An empty box with single line and no prefix means no wrapping; the height is always the
  // font's, even for empty text.
  return {formatted.NeededRect().Width(), font.Metrics().height};
}

}  // namespace platform
