// Marked-up text drawn onto a device context.

#include <cairo.h>

#include "paint/inline_image.h"
#include "paint/markup_layout.h"
#include "paint/painter.h"
#include "paint/text_painter.h"
#include "platform/graphics/clip_scope.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_style.h"

namespace {

// Carries MarkupCanvas calls onto one device context; PaintMarkupText creates it for a single
// layout call only.
class DeviceCanvas final : public MarkupCanvas {
 public:
  explicit DeviceCanvas(platform::DeviceContext& dc) : dc_(dc) {}

  void DrawRun(const MarkupRun& run) override {
    // Edges are summed in 64 bits before Rect::FromWide builds the cell; the cell is as tall as
    // the font's line height.
    const platform::Rect cell = platform::Rect::FromWide(run.origin.x, run.origin.y, int64_t{run.origin.x} + run.width,
                                                         int64_t{run.origin.y} + run.font->Metrics().height);
    // The background is filled first so that the text is drawn over it.
    if (run.background) CPainter::FillColor(dc_, cell, *run.background);
    using namespace platform::text_style;
    dc_.DrawWithCairo(platform::TextWork(cell, run.text.size()), [&](cairo_t* cr) {
      platform::Rect box = cell;
      // kNoClip lets glyphs extend beyond their cell; the ClipScope set up by PaintMarkupText
      // bounds them to rect.
      platform::DrawFormattedText(cr, *run.font->font, run.text, box, kSingleLine | kNoPrefix | kNoClip, run.color);
    });
  }

  void DrawImage(const MarkupImage& image) override {
    BlitInlineImageFrame(dc_, *image.image->bitmap, image.source, image.target, image.blend);
  }

 private:
  platform::DeviceContext& dc_;
};

}  // namespace

void PaintMarkupText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect& rect, UiStringView text,
                     uint32_t color, MarkupLinks* links, int32_t font, uint32_t style) {
  // Returns before anything is done; with the calculate bit set, rect is then left as it was.
  if (!manager || rect.IsEmpty()) return;
  if (style & platform::text_style::kCalculateRect) {
    // No canvas, so layout only measures and writes the needed area into rect.
    LayOutMarkupText(*manager, rect, text, color, links, font, style, nullptr);
    return;
  }
  const platform::ClipScope clip(dc, rect);
  DeviceCanvas canvas(dc);
  LayOutMarkupText(*manager, rect, text, color, links, font, style, &canvas);
}
