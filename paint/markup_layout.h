#pragma once
// The toolkit's line breaker for marked-up text. Tags switch fonts and colours, insert links,
// images, spaces and line or paragraph breaks (markup_tags.h has the syntax). Each line is
// laid out twice when drawing: a measuring pass that finds the line's height and its link
// rectangles, then a drawing pass that puts text and images at the bottom of the line. What
// is drawn goes to a MarkupCanvas, so that the layout can be watched without pixels.

#include <cstdint>
#include <optional>

#include "paint/font_record.h"
#include "paint/loaded_image.h"
#include "paint/text_painter.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

class CPaintManagerUI;

// Text in one font and colour on one line.
struct MarkupRun {
  UiStringView text;
  platform::Point origin;  // left and top of the text cell
  int32_t width = 0;
  const FontRecord* font = nullptr;
  uint32_t color = 0;                 // opaque
  std::optional<uint32_t> background;  // selected text fills its cell
};

// A frame of an inline image.
struct MarkupImage {
  const LoadedImage* image = nullptr;
  platform::Rect source;
  platform::Rect target;
  bool blend = false;
};

class MarkupCanvas {
 public:
  virtual ~MarkupCanvas() = default;
  virtual void DrawRun(const MarkupRun& run) = 0;
  virtual void DrawImage(const MarkupImage& image) = 0;
};

// Fonts of tags that the font table lacks are created under this id, replacing each other.
inline constexpr int32_t kMarkupVariantFontId = 30000;
// Colours, fonts and paragraph spacings nest at most this deep; deeper pushes are dropped.
inline constexpr size_t kMaxMarkupNesting = 256;

// Lays text out in rect. Without the calculate-rectangle bit everything is drawn onto canvas
// (nothing happens without one); with it, rect becomes the area the text needs. links may be
// none.
void LayOutMarkupText(CPaintManagerUI& manager, platform::Rect& rect, UiStringView text, uint32_t color,
                      MarkupLinks* links, int32_t font, uint32_t style, MarkupCanvas* canvas);
