/*
 * Records the distinct font descriptions a process asks for, and warms a font by building it,
 * shaping a fixed ASCII sample with the left-to-right layout context and painting it into a
 * throwaway image surface, so that the font's caches are filled. Noting stays off until
 * StartNotingFontUse sets a process-wide flag. After that, NoteFontUse appends to a function-local
 * static list, and FontsUsed returns a copy of it.
 */
#include "platform/text/font_warm_up.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "platform/text/font.h"
#include "platform/text/font_map.h"
#include "platform/text/pango_ptr.h"

namespace platform {
namespace {

// Process-wide switch: while it is false, NoteFontUse returns at once, so a process that never
// reports fonts pays only this check.
bool noting = false;

// A function-local static, so the list is built on first use rather than during static
// initialisation.
std::vector<FontDescription>& Noted() {
  static std::vector<FontDescription> noted;
  return noted;
}

constexpr char kSample[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
// The sample wraps at this many ems, so that its picture stays small at the largest size drawn.
constexpr int kSampleWidthEms = 24;

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

void StartNotingFontUse() { noting = true; }

void NoteFontUse(const FontDescription& description) {
  if (!noting) return;
  std::vector<FontDescription>& noted = Noted();
  // Repeats are dropped, and so is anything once the list is full; the linear search is bounded by
  // kMaxNotedFonts (64).
  if (noted.size() >= kMaxNotedFonts || std::find(noted.begin(), noted.end(), description) != noted.end()) return;
  noted.push_back(description);
}

std::vector<FontDescription> FontsUsed() { return Noted(); }

void WarmFont(const FontDescription& description) {
  const Font font(description);
  // Called only so that the metrics are loaded into the cache; the result is discarded.
  font.Metrics();
  GObjectPtr<PangoLayout> layout(pango_layout_new(LayoutContext(false)));
  pango_layout_set_font_description(layout.get(), font.PangoDescription());
  PangoAttrListPtr attributes(pango_attr_list_new());
  if (PangoLanguage* language = font.Language()) pango_attr_list_insert(attributes.get(), pango_attr_language_new(language));
  pango_layout_set_attributes(layout.get(), attributes.get());
  // The description's size divided by PANGO_SCALE; the wrap width is 24 of these, so a size of 20
  // gives a width of 480 * PANGO_SCALE units.
  const int em = pango_font_description_get_size(font.PangoDescription()) / PANGO_SCALE;
  pango_layout_set_width(layout.get(), kSampleWidthEms * em * PANGO_SCALE);
  pango_layout_set_text(layout.get(), kSample, -1);
  PangoRectangle extent;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &extent);  // shapes it
  // Fonts above kMaxWarmGlyphEm stop after shaping and rasterise nothing; an empty extent would
  // give a zero-sized surface.
  if (em > kMaxWarmGlyphEm || extent.width <= 0 || extent.height <= 0) return;
  // Sized to reach the far corner of the logical extent from the origin, so the layout drawn at
  // (0, 0) fits; the surface is discarded once the glyphs have been rasterised.
  const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, extent.x + extent.width, extent.y + extent.height));
  const std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
  pango_cairo_show_layout(cr.get(), layout.get());
}

}  // namespace platform
