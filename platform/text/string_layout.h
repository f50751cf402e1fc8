#pragma once
// String layout in a floating-point rectangle, the vector-graphics way of drawing text:
// lines wrap at word boundaries (a word wider than the line is split) unless told not to,
// horizontal alignment per line, vertical alignment of the whole block, trimming of the last
// visible line with "…". Lines are stacked at the font's height plus its external leading;
// in a bounded height only whole lines are laid out (the first one always is).

#include <cstdint>
#include <vector>

#include "platform/system/ui_string.h"
#include "platform/text/font.h"
#include "platform/text/text_smoothing.h"

typedef struct _cairo cairo_t;

namespace platform {

class TextLine;

enum class StringAlignment { kNear, kCenter, kFar };

struct StringFormat {
  StringAlignment alignment = StringAlignment::kNear;       // of each line
  StringAlignment line_alignment = StringAlignment::kNear;  // of the block of lines
  bool no_wrap = false;   // lines break only at line feeds
  bool no_clip = false;
  bool ellipsis = false;  // text cut at the rectangle's edge ends in "…"
};

// A width or height of 0 leaves that direction unbounded (no wrapping, no clipping).
struct LayoutRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct LayoutSize {
  double width = 0;
  double height = 0;
};

class StringLayout {
 public:
  StringLayout(const Font& font, UiStringView text, const LayoutRect& box, const StringFormat& format);
  ~StringLayout();
  StringLayout(StringLayout&&) noexcept;
  StringLayout& operator=(StringLayout&&) noexcept;

  // Size of the lines that are shown.
  LayoutSize Measure() const;
  size_t LineCount() const;
  UiString LineText(size_t index) const;

  // Draws in a straight 0xAARRGGBB colour onto cr.
  void Draw(cairo_t* cr, uint32_t argb, TextSmoothing smoothing = TextSmoothing::kAntialiased) const;
  // Draws the glyph outlines stroked in outline_argb (round joins, width outline_width), then
  // filled in fill_argb over the stroke. The stroke is charged to the paint budget by the
  // outlines' length and corners and by how much of the text its width reaches across, not by
  // the characters; when the budget cannot take it, nothing is drawn.
  void DrawOutlined(cairo_t* cr, uint32_t fill_argb, uint32_t outline_argb, double outline_width,
                    TextSmoothing smoothing = TextSmoothing::kAntialiased) const;

 private:
  double LineLeft(size_t index) const;
  double Baseline(size_t index) const;
  // Clips cr to the layout box unless no_clip; the caller saves and restores.
  void ClipToBox(cairo_t* cr) const;
  double BlockTop() const;

  LayoutRect box_;
  StringFormat format_;
  double line_height_;
  double ascent_;
  std::vector<TextLine> lines_;
};

}  // namespace platform
