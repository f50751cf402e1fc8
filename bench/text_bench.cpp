#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>

#include "platform/text/font.h"
#include "platform/text/font_map.h"
#include "platform/text/font_setup.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_style.h"

namespace {

// The process's own start-up: configuration, map, and the stock font measured. Only the
// one iteration is meaningful, as the first text use of the process (run it alone with
// --benchmark_filter=BM_ProcessFontStartUp); afterwards it is a cached no-op.
void BM_ProcessFontStartUp(benchmark::State& state) {
  for (auto _ : state) {
    platform::InitializeFonts();
    benchmark::DoNotOptimize(platform::Font(platform::StockGuiFontDescription()).Metrics().height);
  }
}
BENCHMARK(BM_ProcessFontStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new font map, as at start-up but with fontconfig's file caches already mapped by the
// process: the configuration parsed, the map built and the first face matched.
void BM_FontStartUp(benchmark::State& state) {
  const std::string path = platform::FontConfigurationPath();
  for (auto _ : state) {
    platform::GObjectPtr<PangoFontMap> map = platform::CreateFontMap(path);
    platform::GObjectPtr<PangoContext> context(pango_font_map_create_context(map.get()));
    PangoFontDescription* description = pango_font_description_from_string("MS Shell Dlg");
    pango_font_description_set_absolute_size(description, 11 * PANGO_SCALE);
    platform::GObjectPtr<PangoFont> font(pango_font_map_load_font(map.get(), context.get(), description));
    pango_font_description_free(description);
    benchmark::DoNotOptimize(font.get());
  }
}
BENCHMARK(BM_FontStartUp)->Unit(benchmark::kMillisecond);

platform::FontDescription Face(const char16_t* face, int em, int weight) {
  platform::FontDescription d;
  d.face = face;
  d.em_pixels = em;
  d.weight = weight;
  return d;
}

// A font-table entry as the paint manager makes one: created and measured. Faces and sizes
// rotate, so the first rounds also pay for matching.
void BM_FontCreation(benchmark::State& state) {
  platform::InitializeFonts();
  const std::array<platform::FontDescription, 6> faces = {
      Face(u"Microsoft YaHei", 12, 400), Face(u"Microsoft YaHei", 14, 700), Face(u"Arial", 12, 400),
      Face(u"Tahoma", 11, 400),          Face(u"SimSun", 12, 400),          Face(u"Segoe UI", 16, 700)};
  size_t i = 0;
  for (auto _ : state) {
    const platform::Font font(faces[i++ % faces.size()]);
    benchmark::DoNotOptimize(font.Metrics().height);
  }
}
BENCHMARK(BM_FontCreation);

// A label: 120 × 24, centred both ways, ending in an ellipsis when too long.
void BM_LabelDraw(benchmark::State& state, const char16_t* text) {
  platform::InitializeFonts();
  const platform::Font font(Face(u"Microsoft YaHei", 12, 400));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 40);
  cairo_t* cr = cairo_create(surface);
  using namespace platform::text_style;
  const uint32_t style = kSingleLine | kCenter | kVerticalCenter | kEndEllipsis | kNoPrefix;
  for (auto _ : state) {
    platform::Rect box{20, 8, 140, 32};
    benchmark::DoNotOptimize(platform::DrawFormattedText(cr, font, text, box, style, 0xFF333333));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK_CAPTURE(BM_LabelDraw, latin, u"Settings");
BENCHMARK_CAPTURE(BM_LabelDraw, chinese, u"设置中心");
BENCHMARK_CAPTURE(BM_LabelDraw, latin_with_ellipsis, u"A label text much longer than its box");

}  // namespace
