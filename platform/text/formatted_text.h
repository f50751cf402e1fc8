#pragma once
// Formatted text in a rectangle: the text-drawing service that text controls use. Alignment,
// word break or line-feed-only breaking, single line, mnemonic prefixes ("&x" underlines x,
// "&&" is "&"), end / path / word ellipsis, right-to-left reading, clipping; the style bits
// are those of text_style.h. Lines are stacked at the font's height.

#include <cstdint>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"
#include "platform/text/font.h"

typedef struct _cairo cairo_t;

namespace platform {

class TextLine;

class FormattedText {
 public:
  FormattedText(const Font& font, UiStringView text, const Rect& box, uint32_t style);
  ~FormattedText();
  FormattedText(FormattedText&&) noexcept;
  FormattedText& operator=(FormattedText&&) noexcept;

  // The rectangle the text needs: left and top of the box; as wide as the widest line
  // (after ellipsis), as tall as the lines. Empty text: no width, and one line's height
  // with single line, none otherwise.
  Rect NeededRect() const;
  size_t LineCount() const;
  // A line as shown (prefixes resolved, ellipsis applied) and where it is drawn.
  UiString LineText(size_t index) const;
  Rect LineBounds(size_t index) const;
  // Characters of the text that no installed font has a glyph for.
  int UnknownGlyphs() const;

  // Draws in a straight 0xAARRGGBB colour onto cr (whose user space is the box's
  // coordinate space), clipped to the box unless the no-clip bit is set.
  void Draw(cairo_t* cr, uint32_t argb) const;

 private:
  int VerticalOffset() const;

  Rect box_;
  uint32_t style_;
  int line_height_;
  int ascent_;
  std::vector<TextLine> lines_;
};

// One call as text controls make it: with the calculate-rectangle bit, rect becomes
// NeededRect() and nothing is drawn (cr may be null); otherwise the text is drawn. Returns the
// height of the text, or, with vertical centre or bottom, the offset from rect.top to its
// bottom.
int DrawFormattedText(cairo_t* cr, const Font& font, UiStringView text, Rect& rect, uint32_t style, uint32_t argb);

// Width and height of text on one line, with no prefix handling (height is the font's).
Size MeasureTextExtent(const Font& font, UiStringView text);

}  // namespace platform
