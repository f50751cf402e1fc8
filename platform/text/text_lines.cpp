#include "platform/text/text_lines.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/system/work_counter.h"
#include "platform/text/font_map.h"

namespace platform {
namespace {

// Longer texts are cut: Pango takes lengths as int, and no label needs more.
constexpr size_t kMaxTextBytes = size_t{1} << 20;

size_t ClampedLength(const std::string& utf8) {
  if (utf8.size() <= kMaxTextBytes) return utf8.size();
  size_t end = kMaxTextBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return end;
}

void AddUnderlineRuns(PangoAttrList* list, const MarkedText& text) {
  size_t i = 0;
  while (i < text.underlined.size()) {
    if (!text.underlined[i]) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.underlined.size() && text.underlined[i]) ++i;
    PangoAttribute* attribute = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(i);
    pango_attr_list_insert(list, attribute);
  }
}

PangoAttrListPtr Attributes(const Font& font, const MarkedText& text) {
  PangoAttrListPtr list(pango_attr_list_new());
  if (font.Description().underline) {
    pango_attr_list_insert(list.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  } else {
    AddUnderlineRuns(list.get(), text);
  }
  if (PangoLanguage* language = font.Language()) pango_attr_list_insert(list.get(), pango_attr_language_new(language));
  return list;
}

constexpr int kNoWrap = -1;

GObjectPtr<PangoLayout> MakeLayout(const Font& font, const MarkedText& text, bool right_to_left,
                                   int wrap_pango_width = kNoWrap, PangoWrapMode wrap = PANGO_WRAP_WORD) {
  GObjectPtr<PangoLayout> layout(pango_layout_new(LayoutContext(right_to_left)));
  // The base direction is the caller's, never guessed from the first strong character.
  pango_layout_set_auto_dir(layout.get(), FALSE);
  pango_layout_set_font_description(layout.get(), font.PangoDescription());
  pango_layout_set_text(layout.get(), text.utf8.data(), static_cast<int>(text.utf8.size()));
  pango_layout_set_attributes(layout.get(), Attributes(font, text).get());
  if (wrap_pango_width != kNoWrap) {
    pango_layout_set_width(layout.get(), wrap_pango_width);
    pango_layout_set_wrap(layout.get(), wrap);
  }
  return layout;
}

TextLine MakeLine(const Font& font, MarkedText text, bool right_to_left) {
  GObjectPtr<PangoLayout> layout = MakeLayout(font, text, right_to_left);
  return TextLine(std::move(layout), std::move(text));
}

// "\r\n", "\r" and "\n" each end a paragraph; a break at the very end starts no new line.
std::vector<MarkedText> Paragraphs(const MarkedText& text) {
  std::vector<MarkedText> paragraphs;
  const std::string& s = text.utf8;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\n' && s[i] != '\r') continue;
    paragraphs.push_back(text.Slice(start, i));
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < s.size() || paragraphs.empty()) paragraphs.push_back(text.Slice(start, s.size()));
  return paragraphs;
}

MarkedText WithoutLineBreaks(const MarkedText& text) {
  MarkedText out;
  size_t start = 0;
  for (size_t i = 0; i <= text.utf8.size(); ++i) {
    if (i < text.utf8.size() && text.utf8[i] != '\n' && text.utf8[i] != '\r') continue;
    out.Append(text.Slice(start, i));
    start = i + 1;
  }
  return out;
}

// Spaces where a line was wrapped belong to neither line.
size_t WithoutTrailingSpaces(const std::string& s, size_t begin, size_t end) {
  while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
  return end;
}

struct LineSpan {
  size_t begin;
  size_t end;
};

// The lines Pango made of text, as byte ranges; spaces where a line was wrapped are left out.
std::vector<LineSpan> LineSpans(PangoLayout* layout, const std::string& text) {
  std::vector<LineSpan> spans;
  for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
    const auto* line = static_cast<const PangoLayoutLine*>(item->data);
    const size_t begin = static_cast<size_t>(line->start_index);
    size_t end = begin + static_cast<size_t>(line->length);
    if (item->next) end = WithoutTrailingSpaces(text, begin, end);
    spans.push_back({begin, end});
  }
  return spans;
}

// The start of the character at or before offset.
size_t CharacterStart(const std::string& s, size_t offset) {
  if (offset >= s.size()) return s.size();
  while (offset > 0 && (static_cast<unsigned char>(s[offset]) & 0xC0) == 0x80) --offset;
  return offset;
}

// Pango shapes again what is left of a run each time it breaks a line, so wrapping a paragraph
// in one layout costs the square of its length when its lines are many. A long paragraph is
// wrapped a window at a time instead. Every line of a window but its last two is final: where
// a line breaks depends only on the text from its start to the word after it, and those lie
// well before the window's end. The next window starts at the first line not taken. A window
// holding fewer than three lines grows; one holding many shrinks, since its cost grows with its
// lines times its length.
constexpr size_t kFirstWrapWindow = 1024;
constexpr size_t kSmallestWrapWindow = 64;
constexpr size_t kMostLinesPerWindow = 32;
size_t g_first_wrap_window = kFirstWrapWindow;

void WrapParagraph(const Font& font, const MarkedText& paragraph, const LineOptions& options,
                   std::vector<TextLine>& lines) {
  const int width = std::max(0, *options.wrap_width);
  const int pango_width = std::min(width, INT_MAX / PANGO_SCALE) * PANGO_SCALE;
  const PangoWrapMode mode = options.break_long_words ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD;
  const std::string& text = paragraph.utf8;
  std::vector<LineSpan> spans;
  size_t start = 0, window = g_first_wrap_window;
  for (;;) {
    const size_t end = window >= text.size() - start ? text.size() : CharacterStart(text, start + window);
    const bool whole = start == 0 && end == text.size();
    const MarkedText piece = whole ? MarkedText{} : paragraph.Slice(start, end);
    const MarkedText& laid_out = whole ? paragraph : piece;
    GObjectPtr<PangoLayout> layout = MakeLayout(font, laid_out, options.right_to_left, pango_width, mode);
    if (whole && pango_layout_get_line_count(layout.get()) == 1) {
      WorkCounter::Add(WorkKind::kTextLineMeasurement, text.size());
      lines.emplace_back(std::move(layout), paragraph);
      return;
    }
    std::vector<LineSpan> found = LineSpans(layout.get(), laid_out.utf8);
    // Each line break shapes the rest of the layout's text again.
    for (const LineSpan& line : found) WorkCounter::Add(WorkKind::kTextLineMeasurement, laid_out.utf8.size() - line.begin);
    const bool last = end == text.size();
    if (!last && (found.size() < 3 || found[found.size() - 2].begin == 0)) {
      window = std::min(window, text.size()) * 2;
      continue;
    }
    const size_t taken = last ? found.size() : found.size() - 2;
    for (size_t i = 0; i < taken; ++i) spans.push_back({start + found[i].begin, start + found[i].end});
    if (last) break;
    start += found[taken].begin;
    if (found.size() > kMostLinesPerWindow) window = std::max(window / 2, kSmallestWrapWindow);
  }
  for (const LineSpan& span : spans) {
    lines.push_back(MakeLine(font, paragraph.Slice(span.begin, span.end), options.right_to_left));
  }
}

struct Boundaries {
  std::vector<size_t> cursor;     // byte offsets where a cut keeps whole characters
  std::vector<size_t> word_ends;  // byte offsets right after a word
};

Boundaries FindBoundaries(const Font& font, const MarkedText& text, bool right_to_left) {
  GObjectPtr<PangoLayout> layout = MakeLayout(font, text, right_to_left);
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout.get(), &count);
  Boundaries b;
  const char* begin = text.utf8.c_str();
  const char* p = begin;
  for (int i = 0; i < count; ++i) {
    const auto offset = static_cast<size_t>(p - begin);
    if (attrs[i].is_cursor_position) b.cursor.push_back(offset);
    if (attrs[i].is_word_end) b.word_ends.push_back(offset);
    if (offset >= text.utf8.size()) break;
    p = g_utf8_next_char(p);
  }
  return b;
}

// The line text[0:cut] + suffix for the largest cut among the candidates whose line fits
// width; the smallest candidate when none fits. Candidates are ascending.
std::optional<TextLine> LongestFitting(const Font& font, const MarkedText& text, const std::vector<size_t>& cuts,
                                       const MarkedText& suffix, int width, bool right_to_left) {
  std::optional<TextLine> best;
  size_t low = 0, high = cuts.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    MarkedText candidate = text.Slice(0, cuts[middle]);
    TextLine line = MakeLine(font, std::move(candidate.Append(suffix)), right_to_left);
    if (line.Width() <= width) {
      best.emplace(std::move(line));
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return best;
}

TextLine TrimAtEnd(const Font& font, const MarkedText& text, const std::vector<size_t>& cuts, const MarkedText& suffix,
                   int width, bool right_to_left) {
  if (auto line = LongestFitting(font, text, cuts, suffix, width, right_to_left)) return std::move(*line);
  MarkedText only_suffix = suffix;
  return MakeLine(font, std::move(only_suffix), right_to_left);
}

}  // namespace

void SetFirstWrapWindowForTesting(size_t bytes) { g_first_wrap_window = bytes > 0 ? bytes : kFirstWrapWindow; }

MarkedText MarkedText::Plain(std::string_view utf8) {
  return MarkedText{std::string(utf8), std::vector<bool>(utf8.size(), false)};
}

MarkedText MarkedText::Slice(size_t begin, size_t end) const {
  end = std::min(end, utf8.size());
  begin = std::min(begin, end);
  return MarkedText{utf8.substr(begin, end - begin),
                    std::vector<bool>(underlined.begin() + static_cast<std::ptrdiff_t>(begin),
                                      underlined.begin() + static_cast<std::ptrdiff_t>(end))};
}

MarkedText& MarkedText::Append(const MarkedText& more) {
  utf8 += more.utf8;
  underlined.insert(underlined.end(), more.underlined.begin(), more.underlined.end());
  return *this;
}

TextLine::TextLine(GObjectPtr<PangoLayout> layout, MarkedText text)
    : layout_(std::move(layout)), text_(std::move(text)) {
  PangoRectangle logical{};
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout_.get(), 0), nullptr, &logical);
  width_ = logical.width;
  logical_x_ = logical.x;
}

int TextLine::UnknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(layout_.get()); }

void TextLine::Draw(cairo_t* cr, double left, double baseline, TextSmoothing smoothing) const {
  cairo_move_to(cr, left - logical_x_ / static_cast<double>(PANGO_SCALE), baseline);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_.get(), 0);
  if (smoothing == TextSmoothing::kAntialiased) {
    pango_cairo_show_layout_line(cr, line);
    return;
  }
  // Glyph outlines filled without anti-aliasing: a pixel is covered when its centre is inside.
  cairo_save(cr);
  pango_cairo_layout_line_path(cr, line);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(cr);
  cairo_restore(cr);
}

void TextLine::AppendPath(cairo_t* cr, double left, double baseline) const {
  cairo_move_to(cr, left - logical_x_ / static_cast<double>(PANGO_SCALE), baseline);
  pango_cairo_layout_line_path(cr, pango_layout_get_line_readonly(layout_.get(), 0));
}

std::vector<TextLine> LayOutLines(const Font& font, const MarkedText& text, const LineOptions& options) {
  const MarkedText bounded = text.Slice(0, ClampedLength(text.utf8));
  std::vector<TextLine> lines;
  const std::vector<MarkedText> paragraphs =
      options.single_line ? std::vector<MarkedText>{WithoutLineBreaks(bounded)} : Paragraphs(bounded);
  for (const MarkedText& paragraph : paragraphs) {
    if (options.wrap_width) {
      WrapParagraph(font, paragraph, options, lines);
    } else {
      lines.push_back(MakeLine(font, paragraph, options.right_to_left));
    }
  }
  if (options.trimming == Trimming::kNone) return lines;
  for (TextLine& line : lines) {
    if (line.Width() <= options.trim_width) continue;
    line = TrimLine(font, line.Text(), options.trim_width, options.trimming, options.ellipsis, options.right_to_left,
                    false);
  }
  return lines;
}

TextLine TrimLine(const Font& font, const MarkedText& text, int width, Trimming trimming, std::string_view ellipsis,
                  bool right_to_left, bool force) {
  if (!force || trimming == Trimming::kNone) {
    TextLine whole = MakeLine(font, text, right_to_left);
    if (whole.Width() <= width || trimming == Trimming::kNone) return whole;
  }
  const MarkedText marker = MarkedText::Plain(ellipsis);
  if (trimming == Trimming::kPath) {
    // The file name after the last separator stays; the folders before it give way.
    const size_t separator = text.utf8.find_last_of("\\/");
    if (separator != std::string::npos) {
      const MarkedText head = text.Slice(0, separator);
      MarkedText suffix = marker;
      suffix.Append(text.Slice(separator, text.utf8.size()));
      return TrimAtEnd(font, head, FindBoundaries(font, head, right_to_left).cursor, suffix, width, right_to_left);
    }
  }
  const Boundaries boundaries = FindBoundaries(font, text, right_to_left);
  if (trimming == Trimming::kWord) {
    // Whole words where one fits; a first word too long for the line is cut inside.
    auto line = LongestFitting(font, text, boundaries.word_ends, marker, width, right_to_left);
    if (line && line->Text().utf8.size() > marker.utf8.size()) return std::move(*line);
  }
  return TrimAtEnd(font, text, boundaries.cursor, marker, width, right_to_left);
}

void KeepFirstLines(const Font& font, std::vector<TextLine>& lines, size_t count, const LineOptions& options) {
  count = std::max<size_t>(count, 1);
  if (lines.size() <= count) return;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(count), lines.end());
  if (options.trimming != Trimming::kEnd) return;
  TextLine& last = lines.back();
  last = TrimLine(font, last.Text(), options.trim_width, Trimming::kEnd, options.ellipsis, options.right_to_left, true);
}

void SetSourceArgb(cairo_t* cr, uint32_t argb) {
  const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFF) / 255.0; };
  cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), channel(24));
}

}  // namespace platform
