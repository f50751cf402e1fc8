/*
 * Lays out and draws text on the vector canvas according to the style bits. DrawSkiaText turns the
 * manager's font record and alignment bits into a SkiaTextPaint, builds a SkiaTextLayout and calls
 * Draw on the window's registered canvas, or on a canvas that draws nothing. The constructor
 * strips mnemonics, shapes one TextRun and has BreakLines fill lines_ with (start, length) pairs
 * into text_. Draw walks those lines top down through PlainRun or EllipsisRun, which return widths
 * and paint only when not measuring. The layout holds paint_ by reference, so the paint must
 * outlive it.
 */
#include "uiextension/views/skia_text.h"

#include <algorithm>
#include <cmath>

#include "paint/paint_manager.h"
#include "uiextension/views/canvas_registry.h"

namespace {

constexpr uint32_t kCenter = 0x1, kRight = 0x2, kVerticalCenter = 0x4, kBottom = 0x8, kSingleLine = 0x20,
                   kCalculateRect = 0x400, kNoPrefix = 0x800, kPathEllipsis = 0x4000, kEndEllipsis = 0x8000,
                   kWordEllipsis = 0x40000;
// Any of the three ellipsis bits selects the same end truncation in EllipsisRun.
constexpr uint32_t kAnyEllipsis = kEndEllipsis | kPathEllipsis | kWordEllipsis;
// Measuring in a rectangle narrower than a pixel breaks lines at this width.
constexpr float kMeasureWidth = 10000;

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// "&x" becomes x underlined, "&&" a literal "&"; a final "&" stays.
UiString StripMnemonics(UiStringView text, std::vector<int32_t>& underlined) {
  UiString out;
  // Indices pushed are positions in the stripped text: "a&bc&&d" gives "abc&d" with underlined
  // {1}.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      if (text[i + 1] != u'&') underlined.push_back(static_cast<int32_t>(out.size()));
      out += text[++i];
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

SkiaTextLayout::SkiaTextLayout(UiStringView text, const platform::RectF& rect, const SkiaTextPaint& paint,
                               uint32_t style)
    : rect_(rect), paint_(paint), style_(style) {
  text_ = (style & kNoPrefix) ? UiString(text) : StripMnemonics(text, underlined_);
  if (paint.typeface) run_ = std::make_unique<platform::TextRun>(*paint.typeface, paint.size, text_);
  // Cut to the run's length so every index into text_ is also valid in run_; with no typeface the
  // text is emptied and Draw returns an empty rectangle.
  text_.resize(run_ ? run_->Length() : 0);
  BreakLines();
}

void SkiaTextLayout::BreakLines() {
  const auto length = static_cast<int32_t>(text_.size());
  if (!run_) return;  // no face: nothing to lay out
  if (style_ & kSingleLine) {
    lines_.push_back({0, length});
    return;
  }
  float width = rect_.Width();
  // The negated test also catches a NaN width.
  if ((style_ & kCalculateRect) && !(width >= 1)) width = kMeasureWidth;
  int32_t p = 0;
  while (p < length) {
    auto n = static_cast<int32_t>(run_->CountFitting(static_cast<size_t>(p), width));
    if (n == 0) break;  // not one character fits: the rest is dropped
    // A line ends at the first CR or LF among the characters that fit; otherwise it ends mid-word,
    // since breaking is by character.
    const auto line_end = std::find_if(text_.begin() + p, text_.begin() + p + n, IsBreak);
    n = static_cast<int32_t>(line_end - (text_.begin() + p));
    int32_t skip = 0;
    // A CRLF pair is consumed whole. A break at p gives an empty line with skip at least 1, so the
    // loop still advances: "ab\r\ncd" yields {0,2} and {4,2}.
    if (p + n < length) {
      if (text_[p + n] == u'\r' && p + n + 1 < length && text_[p + n + 1] == u'\n') {
        skip = 2;
      } else if (IsBreak(text_[p + n])) {
        skip = 1;
      }
    }
    lines_.push_back({p, n});
    p += n + skip;
  }
}

bool SkiaTextLayout::Measuring() const { return (style_ & kCalculateRect) != 0; }

float SkiaTextLayout::Anchor() const {
  switch (paint_.align) {
    // Centre example: left 10, width 100 gives anchor 60; Placed then puts a run 40 wide at 40.
    case SkiaTextPaint::Align::kCenter: return rect_.left + rect_.Width() / 2;
    case SkiaTextPaint::Align::kRight: return rect_.right;
    case SkiaTextPaint::Align::kLeft: break;
  }
  return rect_.left;
}

// The left edge of a run of the width placed around the anchor x.
float SkiaTextLayout::Placed(float x, float width) const {
  switch (paint_.align) {
    case SkiaTextPaint::Align::kCenter: return x - width / 2;
    case SkiaTextPaint::Align::kRight: return x - width;
    case SkiaTextPaint::Align::kLeft: break;
  }
  return x;
}

void SkiaTextLayout::DrawLine(platform::Canvas& canvas, float x0, float x1, float y) const {
  platform::Paint line = paint_.paint;
  line.style = platform::PaintStyle::kStroke;
  line.stroke_width = 0;  // a hairline
  platform::Path path;
  path.MoveTo({x0, y});
  path.LineTo({x1, y});
  canvas.DrawPath(path, line);
}

float SkiaTextLayout::PlainRun(platform::Canvas& canvas, size_t start, size_t end, float x, float y) const {
  const float width = run_->RangeWidth(start, end);
  // Measuring returns the width without touching the canvas.
  if (Measuring()) return width;
  const float left = Placed(x, width);
  canvas.DrawText(*run_, start, end, left, y, paint_.paint);
  // The whole-text underline sits size/12 below the baseline but at least 1: size 24 gives 2.
  if (paint_.underline_text && end > start) DrawLine(canvas, left, left + width, y + std::max(1.0f, paint_.size / 12));
  for (int32_t k : underlined_) {
    const auto index = static_cast<size_t>(k);
    // Only mnemonics inside this line's range are drawn, so each is underlined once.
    if (index < start || index >= end) continue;
    // The underline spans exactly the one character, from its prefix width to the prefix width
    // plus one character.
    DrawLine(canvas, left + run_->RangeWidth(start, index), left + run_->RangeWidth(start, index + 1), y + 1);
  }
  return width;
}

float SkiaTextLayout::EllipsisRun(platform::Canvas& canvas, size_t start, size_t end, float x, float y) const {
  const float available = rect_.Width();
  // Text that fits is drawn plainly, mnemonic underlines included; the truncated path draws none.
  if (run_->RangeWidth(start, end) <= available) return PlainRun(canvas, start, end, x, y);
  const platform::TextRun dots(*paint_.typeface, paint_.size, u"...");
  const float e = dots.Width();
  // Greedily keeps characters while the prefix plus "..." fits: available 100, dots 12, characters
  // 10 wide gives k 8 and width 92. If even the dots do not fit, only the dots are drawn and the
  // clip cuts them.
  size_t k = start;
  while (k < end && run_->RangeWidth(start, k + 1) <= available - e) ++k;
  const float g = run_->RangeWidth(start, k);
  if (!Measuring()) {
    const float left = Placed(x, g + e);
    canvas.DrawText(*run_, start, k, left, y, paint_.paint);
    canvas.DrawText(dots, 0, dots.Length(), left + g, y, paint_.paint);
  }
  return g + e;
}

float SkiaTextLayout::LineRun(platform::Canvas& canvas, size_t line, float y, bool ellipsis) const {
  const auto [start, length] = lines_[line];
  const auto begin = static_cast<size_t>(start), end = static_cast<size_t>(start + length);
  // Every line uses the same anchor, so lines align to each other.
  return ellipsis ? EllipsisRun(canvas, begin, end, Anchor(), y) : PlainRun(canvas, begin, end, Anchor(), y);
}

platform::RectF SkiaTextLayout::Draw(platform::Canvas& canvas) const {
  if (!run_ || text_.empty()) return {rect_.left, rect_.top, rect_.left, rect_.top};
  const platform::FontMetricsF metrics = paint_.typeface->Metrics(paint_.size);
  const float top = -metrics.ascent, bottom = metrics.descent, h = bottom - top;
  const bool ellipsis = (style_ & kAnyEllipsis) != 0;
  // Save pairs with Restore below so the clip ends with this call on every path.
  canvas.Save();
  canvas.ClipRect(rect_);
  float y = rect_.top - top;
  platform::RectF result;
  if (style_ & kSingleLine) {
    // Vertical centring and bottom bits apply only to single-line text.
    if (style_ & kVerticalCenter) y += (rect_.Height() - h) / 2;
    else if (style_ & kBottom) y += rect_.Height() - h;
    const float width = LineRun(canvas, 0, y, ellipsis);
    result = {rect_.left, rect_.top, rect_.left + width, rect_.top + h};
  } else {
    float widest = 0;
    size_t line = 0;
    // Lines are drawn while the current line's descent stays inside the rectangle.
    for (; line < lines_.size() && rect_.bottom > y + bottom; ++line, y += h) {
      widest = std::max(widest, LineRun(canvas, line, y, false));
    }
    // The first line that does not fit is still drawn, clipped, and it alone gets the ellipsis.
    if (line < lines_.size()) {
      widest = std::max(widest, LineRun(canvas, line, y, ellipsis));
      y += h;
    }
    result = {rect_.left, rect_.top, rect_.left + widest, y + top};
  }
  canvas.Restore();
  return result;
}

void DrawSkiaText(CPaintManagerUI* manager, UiStringView text, platform::Rect& rect, uint32_t color, int32_t font,
                  uint32_t style, platform::ShaderRef shader) {
  if (!manager) return;
  platform::Canvas* canvas = CanvasRegistry::GetInstance().GetCanvas(manager);
  // Stands in when the manager has no registered canvas, so measuring still works.
  platform::Canvas measuring(nullptr, 0, 0, 0);  // draws nothing
  const FontRecord* record = manager->FontRecordById(font);
  SkiaTextPaint paint;
  paint.typeface = CanvasRegistry::GetInstance().TypefaceFor(manager, font);
  paint.underline_text = record && record->underline;
  // The font size is scaled by the DPI percent: 10 at 150 gives 15. With no record the size is 12.
  paint.size = record ? static_cast<float>(record->size) * static_cast<float>(manager->GetDpiScaler().ScalePercent()) / 100
                      : 12;
  // kCenter wins when both centre and right bits are set.
  paint.align = (style & kCenter) ? SkiaTextPaint::Align::kCenter
                : (style & kRight) ? SkiaTextPaint::Align::kRight
                                   : SkiaTextPaint::Align::kLeft;
  paint.paint.anti_alias = true;
  paint.paint.style = platform::PaintStyle::kStrokeAndFill;
  paint.paint.color = color;
  paint.paint.shader = std::move(shader);
  const SkiaTextLayout layout(text, platform::RectF::From(rect), paint, style);
  const platform::RectF result = layout.Draw(canvas ? *canvas : measuring);
  if (style & kCalculateRect) {
    auto truncated = [](float v) {
      // Non-finite values become 0; others are clamped to ±2e9 before the integer conversion.
      return std::isfinite(v) ? platform::Saturate(static_cast<int64_t>(std::clamp(v, -2e9f, 2e9f))) : 0;
    };
    rect = {truncated(result.left), truncated(result.top), truncated(result.right), truncated(result.bottom)};
  }
}
