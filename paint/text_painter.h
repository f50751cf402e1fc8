#pragma once
// Text drawing of the toolkit's controls: plain text through the platform's formatted text
// (or its string layout for layered windows), marked-up text through the toolkit's own line
// breaker, and text extents. Style bits are those of platform/text/text_style.h; with the
// calculate-rectangle bit nothing is drawn and the rectangle becomes the one the text needs.

#include <cstdint>
#include <span>

#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"
#include "platform/text/string_layout.h"
#include "platform/text/text_smoothing.h"

class CPaintManagerUI;

// Link arrays handed to marked-up text: on entry `count` is the capacity (at most the size of
// both arrays), on return the number of rectangles filled.
struct MarkupLinks {
  std::span<platform::Rect> rects;
  std::span<UiString> texts;
  int32_t count = 0;
};

// Nothing without a manager. The colour's alpha is not used, except that the layered path
// draws at alpha 254.
void PaintPlainText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect& rect, UiStringView text,
                    uint32_t color, int32_t font, uint32_t style);

// Nothing without a manager or for an empty rectangle. links may be none.
void PaintMarkupText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect& rect, UiStringView text,
                     uint32_t color, MarkupLinks* links, int32_t font, uint32_t style);

// Width and height of text on one line in the font; (0, 0) without a manager.
platform::Size MeasureTextExtent(platform::DeviceContext& dc, CPaintManagerUI* manager, UiStringView text,
                                 int32_t font);

// The background filled, then the text drawn over it.
void PaintPlainTextOnColor(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& rect,
                           UiStringView text, uint32_t color, int32_t font, uint32_t style, uint32_t background);

// The string-layout form of the style bits: alignment, vertical alignment, no wrapping for
// single lines, no clipping, end ellipsis.
platform::StringFormat StringFormatOf(uint32_t style);
// The window's text rendering hint: 1 and 2 draw one bit per pixel; 3 and 4 anti-alias, and
// so does 5, which asks for sub-pixel (ClearType-like) smoothing: grey-scale stands in for it.
// Any other value is the default, anti-aliased.
platform::TextSmoothing SmoothingOf(int32_t hint);
