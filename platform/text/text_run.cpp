#include "platform/text/text_run.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/text/font_map.h"
#include "platform/text/pango_ptr.h"

namespace platform {
namespace {

// Longer texts are cut: one line of a control never needs more.
constexpr size_t kMaxRunLength = 1 << 16;

// UTF-8 of the text with the byte offset of every code unit; NUL, which Pango does not take,
// becomes U+FFFD like a lone surrogate.
std::string ToUtf8(UiStringView text, std::vector<int>& offsets) {
  UiString safe(text);
  std::replace(safe.begin(), safe.end(), u'\0', u'\uFFFD');
  return UiToUtf8(safe, &offsets);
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
      cluster_x[index] = static_cast<float>(std::min(logical.x, logical.x + logical.width)) / PANGO_SCALE;
    }
  } while (pango_layout_iter_next_cluster(iter));
  pango_layout_iter_free(iter);
  PangoRectangle total;
  pango_layout_get_extents(layout_, nullptr, &total);
  const float width = static_cast<float>(total.width) / PANGO_SCALE;

  // A unit inside a cluster measures like the cluster's end: the cluster is whole or absent.
  prefix_widths_.assign(text_.size() + 1, width);
  for (size_t i = text_.size(); i-- > 0;) {
    const float x = cluster_x[byte_offsets_[i]];
    const bool starts_cluster = x >= 0 && (i == 0 || byte_offsets_[i] != byte_offsets_[i - 1]);
    prefix_widths_[i] = starts_cluster ? std::min(x, prefix_widths_[i + 1]) : prefix_widths_[i + 1];
  }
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
  return {static_cast<float>(ink.x - logical.x) / scale, static_cast<float>(ink.y) / scale,
          static_cast<float>(ink.x - logical.x + ink.width) / scale, static_cast<float>(ink.y + ink.height) / scale};
}

void TextRun::AppendPath(cairo_t* cr, size_t start, size_t end, double x, double y) const {
  const GObjectPtr<PangoLayout> layout = RangeLayout(typeface_, size_, text_, start, end);
  PangoLayoutLine* line = layout ? pango_layout_get_line_readonly(layout.get(), 0) : nullptr;
  if (!line) return;
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, y);
  pango_cairo_layout_line_path(cr, line);
}

}  // namespace platform
