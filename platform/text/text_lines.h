#pragma once
// The line engine under formatted text and string layout: splits text into paragraphs,
// wraps them, trims lines that are too wide with an ellipsis, and draws single lines.
// Platform-internal: only platform/*.cpp include this.

#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/pango_ptr.h"
#include "platform/text/text_smoothing.h"

namespace platform {

// UTF-8 text with an underline mark per byte (a mnemonic prefix underlines one character).
struct MarkedText {
  std::string utf8;
  std::vector<bool> underlined;

  static MarkedText Plain(std::string_view utf8);
  MarkedText Slice(size_t begin, size_t end) const;
  MarkedText& Append(const MarkedText& more);
  bool Empty() const { return utf8.empty(); }
};

enum class Trimming { kNone, kEnd, kPath, kWord };

struct LineOptions {
  // Lines wrap at word boundaries to this width; none: they break only at line feeds.
  std::optional<int> wrap_width;
  bool break_long_words = false;  // a word wider than the wrap width is split by character
  bool single_line = false;       // line feeds do not break and are dropped
  Trimming trimming = Trimming::kNone;
  int trim_width = 0;             // lines wider than this are trimmed
  std::string_view ellipsis = "...";
  bool right_to_left = false;
};

// One laid-out line of text.
class TextLine {
 public:
  TextLine(GObjectPtr<PangoLayout> layout, MarkedText text);

  // Advance width in pango units and in whole pixels (rounded up).
  int PangoWidth() const { return width_; }
  int Width() const { return PANGO_PIXELS_CEIL(width_); }
  const MarkedText& Text() const { return text_; }
  // Number of characters drawn as the unknown-glyph box.
  int UnknownGlyphs() const;
  // Draws with the current source of cr; left is the line's left edge, baseline its y.
  void Draw(cairo_t* cr, double left, double baseline, TextSmoothing smoothing = TextSmoothing::kAntialiased) const;
  // Adds the glyph outlines to cr's path instead of drawing them.
  void AppendPath(cairo_t* cr, double left, double baseline) const;

 private:
  GObjectPtr<PangoLayout> layout_;
  MarkedText text_;
  int width_ = 0;
  int logical_x_ = 0;
};

std::vector<TextLine> LayOutLines(const Font& font, const MarkedText& text, const LineOptions& options);

// Long paragraphs are wrapped a window of text at a time; this sets the first window's size
// in bytes (0: the usual one), so that tests can compare with one window for all.
void SetFirstWrapWindowForTesting(size_t bytes);

// The longest start of text that fits width with the ellipsis after it, as trimming says.
// With force the ellipsis is added even when the whole text fits (more text follows unseen).
TextLine TrimLine(const Font& font, const MarkedText& text, int width, Trimming trimming,
                  std::string_view ellipsis, bool right_to_left, bool force);

// Keeps the first `count` lines, never fewer than one. When lines were left out and the
// options trim at the end, the last line kept ends in the ellipsis (fitted to the trim width),
// since more text follows unseen.
void KeepFirstLines(const Font& font, std::vector<TextLine>& lines, size_t count, const LineOptions& options);

// Sets a straight 0xAARRGGBB colour as the source of cr.
void SetSourceArgb(cairo_t* cr, uint32_t argb);

}  // namespace platform
