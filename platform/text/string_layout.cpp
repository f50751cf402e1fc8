#include "platform/text/string_layout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/geometry/paint_budget.h"
#include "platform/geometry/path_measure.h"
#include "platform/text/text_lines.h"

namespace platform {
namespace {

constexpr std::string_view kEllipsisCharacter = "\u2026";

double Aligned(StringAlignment alignment, double room, double extent) {
  switch (alignment) {
    case StringAlignment::kCenter: return (room - extent) / 2;
    case StringAlignment::kFar: return room - extent;
    case StringAlignment::kNear: break;
  }
  return 0;
}

// Whole pixels for the line engine; an unbounded or absurd width means no limit.
std::optional<int> PixelLimit(double extent) {
  if (!(extent > 0) || extent >= 1e7) return std::nullopt;
  return static_cast<int>(std::floor(extent));
}

double PangoToPixels(int units) { return units / static_cast<double>(PANGO_SCALE); }

// The width the outline is stroked with; 0 when none is drawn.
double StrokedWidth(uint32_t outline_argb, double outline_width) {
  if ((outline_argb >> 24) == 0 || !(outline_width > 0) || !std::isfinite(outline_width)) return 0;
  return std::min(outline_width, 1024.0);
}

}  // namespace

StringLayout::StringLayout(const Font& font, UiStringView text, const LayoutRect& box, const StringFormat& format)
    : box_(box), format_(format) {
  const TextMetrics& metrics = font.Metrics();
  line_height_ = metrics.height + metrics.external_leading;
  ascent_ = metrics.ascent;
  const std::string utf8 = UiToUtf8(text);
  if (utf8.empty()) return;
  const std::optional<int> width = PixelLimit(box.width);
  LineOptions options;
  if (!format.no_wrap) options.wrap_width = width;
  options.break_long_words = true;
  if (format.ellipsis && width) {
    options.trimming = Trimming::kEnd;
    options.trim_width = *width;
    options.ellipsis = kEllipsisCharacter;
  }
  lines_ = LayOutLines(font, MarkedText::Plain(utf8), options);

  // Only whole lines are laid out in a bounded height: a line that would show in part is
  // left out, and the ellipsis goes on the last line that shows whole.
  const std::optional<int> height = PixelLimit(box.height);
  if (!height || line_height_ <= 0) return;
  KeepFirstLines(font, lines_, static_cast<size_t>(std::floor(*height / line_height_)), options);
}

StringLayout::~StringLayout() = default;
StringLayout::StringLayout(StringLayout&&) noexcept = default;
StringLayout& StringLayout::operator=(StringLayout&&) noexcept = default;

LayoutSize StringLayout::Measure() const {
  int widest = 0;
  for (const TextLine& line : lines_) widest = std::max(widest, line.PangoWidth());
  return {PangoToPixels(widest), static_cast<double>(lines_.size()) * line_height_};
}

size_t StringLayout::LineCount() const { return lines_.size(); }

UiString StringLayout::LineText(size_t index) const {
  return index < lines_.size() ? Utf8ToUi(lines_[index].Text().utf8) : UiString();
}

double StringLayout::LineLeft(size_t index) const {
  return box_.x + Aligned(format_.alignment, box_.width, PangoToPixels(lines_[index].PangoWidth()));
}

double StringLayout::BlockTop() const {
  return box_.y + Aligned(format_.line_alignment, box_.height, Measure().height);
}

double StringLayout::Baseline(size_t index) const {
  return BlockTop() + static_cast<double>(index) * line_height_ + ascent_;
}

void StringLayout::ClipToBox(cairo_t* cr) const {
  if (!format_.no_clip && box_.width > 0 && box_.height > 0) {
    cairo_rectangle(cr, box_.x, box_.y, box_.width, box_.height);
    cairo_clip(cr);
  }
}

void StringLayout::Draw(cairo_t* cr, uint32_t argb, TextSmoothing smoothing) const {
  if (!cr || (argb >> 24) == 0 || lines_.empty()) return;
  cairo_save(cr);
  ClipToBox(cr);
  SetSourceArgb(cr, argb);
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i].Draw(cr, LineLeft(i), Baseline(i), smoothing);
  cairo_restore(cr);
}

void StringLayout::DrawOutlined(cairo_t* cr, uint32_t fill_argb, uint32_t outline_argb, double outline_width,
                                TextSmoothing smoothing) const {
  if (!cr || lines_.empty()) return;
  cairo_save(cr);
  if (smoothing == TextSmoothing::kAliased) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  ClipToBox(cr);
  cairo_new_path(cr);
  for (size_t i = 0; i < lines_.size(); ++i) lines_[i].AppendPath(cr, LineLeft(i), Baseline(i));
  const double width = StrokedWidth(outline_argb, outline_width);
  if (width > 0) {
    // Charged for the outlines built, which are only those the clip lets through; the whole
    // text stays undrawn when the budget cannot take the stroke. Joins within a width and a
    // glyph of each other sweep the same rows.
    if (!PaintBudget::Charge(StrokeWork(MeasurePath(cr, width + line_height_), width))) {
      cairo_new_path(cr);
      cairo_restore(cr);
      return;
    }
    SetSourceArgb(cr, outline_argb);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetSourceArgb(cr, fill_argb);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace platform
