/*
 * Typeface turns a family name, a two-bit style and a size into Pango font descriptions, then uses
 * them to load fonts, read metrics and measure text. MakeFromName cuts the name at its first NUL
 * and loads it at size 12 to learn which family the font map resolves it to, keeping both names.
 * Metrics, MeasureText and NewPangoDescription all pass the stored family and style through
 * Describe, so every use clamps the size the same way.
 */
#include "platform/text/typeface.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>

#include "platform/text/font_map.h"
#include "platform/text/pango_ptr.h"

namespace platform {
namespace {

constexpr size_t kMaxFaceBytes = 256;
constexpr float kMaxSize = 1024;

PangoFontDescriptionPtr Describe(const std::string& family, int style, float size) {
  PangoFontDescriptionPtr d(pango_font_description_new());
  pango_font_description_set_family(d.get(), family.c_str());
  // Bit 0 of style picks bold and bit 1 italic; the callers shown mask off the other bits.
  pango_font_description_set_weight(d.get(), (style & 1) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d.get(), (style & 2) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // A non-finite size becomes 12; others are clamped, so 0 becomes the smallest size Pango can
  // express and 5000 becomes 1024.
  const float s = std::isfinite(size) ? std::clamp(size, 1.0f / PANGO_SCALE, kMaxSize) : 12.0f;
  pango_font_description_set_absolute_size(d.get(), s * PANGO_SCALE);
  return d;
}

}  // namespace

std::shared_ptr<const Typeface> Typeface::MakeFromName(std::string_view utf8_face, int style) {
  if (utf8_face.empty() || utf8_face.size() > kMaxFaceBytes) return nullptr;
  std::string requested(utf8_face);
  // Pango takes the name as a C string, so any text after a NUL is dropped; a name starting with
  // NUL ends up empty and is rejected.
  requested.erase(std::find(requested.begin(), requested.end(), '\0'), requested.end());
  if (requested.empty()) return nullptr;
  const PangoFontDescriptionPtr wanted = Describe(requested, style & 3, 12);
  GObjectPtr<PangoFont> font(pango_font_map_load_font(ProcessFontMap(), LayoutContext(false), wanted.get()));
  std::string family = requested;
  if (font) {
    const PangoFontDescriptionPtr got(pango_font_describe(font.get()));
    // If no font loads or it names no family, the requested name is kept as the family.
    if (const char* name = pango_font_description_get_family(got.get())) family = name;
  }
  return std::shared_ptr<const Typeface>(new Typeface(std::move(requested), std::move(family), style & 3));
}

FontMetricsF Typeface::Metrics(float size) const {
  const PangoFontDescriptionPtr d = Describe(family_, style_, size);
  GObjectPtr<PangoFont> font(pango_font_map_load_font(ProcessFontMap(), LayoutContext(false), d.get()));
  if (!font) return {};
  PangoFontMetricsPtr metrics(pango_font_get_metrics(font.get(), nullptr));
  const float ascent = static_cast<float>(pango_font_metrics_get_ascent(metrics.get())) / PANGO_SCALE;
  const float descent = static_cast<float>(pango_font_metrics_get_descent(metrics.get())) / PANGO_SCALE;
  const float height = static_cast<float>(pango_font_metrics_get_height(metrics.get())) / PANGO_SCALE;
  // Leading is the line height beyond ascent plus descent, never negative: ascent 10, descent 3
  // and height 15 give 2.
  return {ascent, descent, std::max(0.0f, height - ascent - descent)};
}

float Typeface::MeasureText(std::string_view utf8, float size) const {
  if (utf8.empty()) return 0;
  const PangoFontDescriptionPtr d = Describe(family_, style_, size);
  GObjectPtr<PangoLayout> layout(pango_layout_new(LayoutContext(false)));
  pango_layout_set_font_description(layout.get(), d.get());
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(std::min<size_t>(utf8.size(), INT32_MAX)));
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<float>(logical.width) / PANGO_SCALE;
}

// release hands ownership of the description to the caller.
PangoFontDescription* Typeface::NewPangoDescription(float size) const { return Describe(family_, style_, size).release(); }

}  // namespace platform
