/*
 * Lays out one line of text with Pango and answers width questions about its prefixes, counted in
 * code units. The constructor converts the units to UTF-8 with a byte offset per unit, lays the
 * line out once, and turns Pango's clusters into a prefix-width table that PrefixWidth and
 * CountFitting read without laying out again. InkBounds and AppendPath instead lay out only the
 * asked range afresh, so that range is shaped without its neighbours.
 */
#include "platform/text_run.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/font_map.h"
#include "platform/pango_ptr.h"

namespace platform {
namespace {

// Longer texts are cut: one line of a control never needs more.
constexpr size_t kMaxRunLength = 1 << 16;

// One to four bytes by size; e.g. U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-8 of the text with the byte offset of every code unit; a lone surrogate or a NUL
// becomes U+FFFD, the second unit of a pair shares the pair's offset.
std::string ToUtf8(UiStringView text, std::vector<int>& offsets) {
  std::string out;
  offsets.assign(text.size() + 1, 0);
  for (size_t i = 0; i < text.size(); ++i) {
    offsets[i] = static_cast<int>(out.size());
    char32_t cp = text[i];
    // A high surrogate followed by a low one forms one code point; e.g. D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      offsets[++i] = static_cast<int>(out.size());
    } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  // The entry past the last unit holds the total byte count.
  offsets[text.size()] = static_cast<int>(out.size());
  return out;
}

PangoLayout* NewLayout(const Typeface& typeface, float size, const std::string& utf8) {
  PangoLayout* layout = pango_layout_new(LayoutContext(false));
  PangoFontDescriptionPtr description(typeface.NewPangoDescription(size));
  pango_layout_set_font_description(layout, description.get());
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

// A layout of units [start, end) of text alone; none when the range is empty.
GObjectPtr<PangoLayout> RangeLayout(const Typeface& typeface, float size, UiStringView text, size_t start, size_t end) {
  // Out-of-range or reversed ranges become empty rather than invalid; e.g. start 5, end 2 on 10
  // units gives end 5 and no layout.
  start = std::min(start, text.size());
  end = std::clamp(end, start, text.size());
  if (start == end) return nullptr;
  std::vector<int> offsets;
  const std::string utf8 = ToUtf8(text.substr(start, end - start), offsets);
  return GObjectPtr<PangoLayout>(NewLayout(typeface, size, utf8));
}

}  // namespace

TextRun::TextRun(const Typeface& typeface, float size, UiStringView text)
    : text_(text.substr(0, kMaxRunLength)), size_(size), typeface_(typeface) {
  const std::string utf8 = ToUtf8(text_, byte_offsets_);
  layout_ = NewLayout(typeface, size, utf8);
  // Left edge of each cluster, by the byte it starts at.
  std::vector<float> cluster_x(utf8.size() + 1, -1.0f);
  PangoLayoutIter* iter = pango_layout_get_iter(layout_);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
    const int index = pango_layout_iter_get_index(iter);
    if (index >= 0 && static_cast<size_t>(index) < utf8.size()) {
      // The smaller of both edges is the left one, also when a right-to-left cluster reports a
      // negative width.
      cluster_x[index] = static_cast<float>(std::min(logical.x, logical.x + logical.width)) / PANGO_SCALE;
    }
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
  PangoRectangle total;
  pango_layout_get_extents(layout_, nullptr, &total);
  const float width = static_cast<float>(total.width) / PANGO_SCALE;

  // A unit inside a cluster measures like the cluster's end: the cluster is whole or absent.
  prefix_widths_.assign(text_.size() + 1, width);
  // Walking backwards lets each unit that starts no cluster take the width after it, and the min
  // keeps the table nondecreasing; e.g. "ab" with clusters at 0 and 5 and total 11 gives [0, 5,
  // 11].
  for (size_t i = text_.size(); i-- > 0;) {
    const float x = cluster_x[byte_offsets_[i]];
    const bool starts_cluster = x >= 0 && (i == 0 || byte_offsets_[i] != byte_offsets_[i - 1]);
    prefix_widths_[i] = starts_cluster ? std::min(x, prefix_widths_[i + 1]) : prefix_widths_[i + 1];
  }
  // A prefix of no units has no width, whatever x the first cluster reports.
  prefix_widths_[0] = 0;
}

TextRun::~TextRun() {
  if (layout_) g_object_unref(layout_);
}

float TextRun::PrefixWidth(size_t count) const { return prefix_widths_[std::min(count, Length())]; }

size_t TextRun::CountFitting(size_t start, float width) const {
  start = std::min(start, Length());
  const float base = prefix_widths_[start];
  size_t n = 0;
  while (start + n < Length() && prefix_widths_[start + n + 1] - base <= width) ++n;
  return n;
}

RectF TextRun::InkBounds(size_t start, size_t end) const {
  const GObjectPtr<PangoLayout> layout = RangeLayout(typeface_, size_, text_, start, end);
  PangoLayoutLine* line = layout ? pango_layout_get_line_readonly(layout.get(), 0) : nullptr;
  if (!line) return {};
  PangoRectangle ink, logical;
  pango_layout_line_get_extents(line, &ink, &logical);
  const float scale = PANGO_SCALE;
  // x is measured from the range's logical left edge; y stays relative to the baseline, as Pango
  // gives line extents.
  return {static_cast<float>(ink.x - logical.x) / scale, static_cast<float>(ink.y) / scale,
          static_cast<float>(ink.x - logical.x + ink.width) / scale, static_cast<float>(ink.y + ink.height) / scale};
}

void TextRun::AppendPath(cairo_t* cr, size_t start, size_t end, double x, double y) const {
  const GObjectPtr<PangoLayout> layout = RangeLayout(typeface_, size_, text_, start, end);
  PangoLayoutLine* line = layout ? pango_layout_get_line_readonly(layout.get(), 0) : nullptr;
  if (!line) return;
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  // Subtracting logical x puts the range's logical left edge at x, with y as the baseline.
  cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, y);
  pango_cairo_layout_line_path(cr, line);
}

}  // namespace platform
