// How fast each kind of raster operation works through paint-budget units: the figures the
// budget's per-pixel costs and its size are chosen from. Every benchmark paints one
// operation per iteration into a large bitmap inside a render's account and reports
// "units/s", the units it charged per second. The slowest kind sets how long the whole budget
// can take (docs/limits.md, "Worst case").

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/render_command.h"
#include "platform/geometry/paint_budget.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/tiled_blit.h"
#include "platform/text/font.h"
#include "platform/text/font_setup.h"
#include "platform/text/formatted_text.h"
#include "platform/text/string_layout.h"
#include "platform/text/text_style.h"
#include "uiextension/views/extension_registry.h"

namespace {

constexpr int32_t kSide = 4096;

// A bitmap of stripes with varying alpha, so that no blit takes a shortcut for flat pixels.
platform::Bitmap Pattern(int32_t width, int32_t height) {
  platform::Bitmap bitmap(width, height);
  uint8_t* pixels = bitmap.Pixels();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      uint8_t* px = pixels + (static_cast<size_t>(y) * width + x) * 4;
      const auto alpha = static_cast<uint8_t>(128 + (x / 8 + y / 8) % 2 * 127);
      px[0] = static_cast<uint8_t>(x * alpha / width);
      px[1] = static_cast<uint8_t>(y * alpha / height);
      px[2] = alpha / 2;
      px[3] = alpha;
    }
  }
  return bitmap;
}

// Runs draw once per iteration, each in a render of its own, and reports the units it charged.
void Measure(benchmark::State& state, const std::function<void()>& draw) {
  int64_t units = 0;
  for (auto _ : state) {
    const platform::PaintBudget::Render render;
    draw();
    units += platform::PaintBudget::Spent();
  }
  state.counters["units/s"] = benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsRate);
}

platform::Bitmap& Target() {
  static platform::Bitmap bitmap(kSide, kSide);
  return bitmap;
}

void BM_WorkFillOpaque(benchmark::State& state) {
  platform::DeviceContext dc(Target());
  Measure(state, [&] { dc.FillRect({0, 0, kSide, kSide}, 0xFF336699); });
}
BENCHMARK(BM_WorkFillOpaque)->Unit(benchmark::kMillisecond);

void BM_WorkFillTranslucentRoundedAntiAliased(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.color = 0x80336699;
  paint.anti_alias = true;
  Measure(state, [&] { canvas.DrawRRect(platform::RRect::MakeRectXY({0.5f, 0.5f, kSide - 0.5f, kSide - 0.5f}, 64, 64), paint); });
}
BENCHMARK(BM_WorkFillTranslucentRoundedAntiAliased)->Unit(benchmark::kMillisecond);

void BM_WorkGradient(benchmark::State& state) {
  platform::DeviceContext dc(Target());
  Measure(state, [&] { dc.FillGradient({0, 0, kSide, kSide}, 0x80FF0000, 0xFF0000FF, platform::GradientDirection::kVertical); });
}
BENCHMARK(BM_WorkGradient)->Unit(benchmark::kMillisecond);

void BM_WorkSweepGradient(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.anti_alias = true;
  paint.shader = std::make_shared<platform::Shader>(
      platform::SweepGradient{{kSide / 2.0f, kSide / 2.0f}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000}, {}, 30});
  Measure(state, [&] { canvas.DrawRect({0, 0, kSide, kSide}, paint); });
}
BENCHMARK(BM_WorkSweepGradient)->Unit(benchmark::kMillisecond);

void BM_WorkLinearGradient(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.anti_alias = true;
  paint.shader = std::make_shared<platform::Shader>(
      platform::LinearGradient{{0, 0}, {kSide / 3.0f, kSide / 5.0f}, {0xFFFF0000, 0x8000FF00, 0xFF0000FF}, {}});
  Measure(state, [&] { canvas.DrawRect({0, 0, kSide, kSide}, paint); });
}
BENCHMARK(BM_WorkLinearGradient)->Unit(benchmark::kMillisecond);

// A stroke around the bitmap dashed in steps of range(0) hundredths of a pixel.
void BM_WorkDashedStroke(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.anti_alias = true;
  paint.style = platform::PaintStyle::kStroke;
  paint.stroke_width = 2;
  const float step = static_cast<float>(state.range(0)) / 100.0f;
  paint.dash = platform::DashEffect{{step, step}, 0};
  Measure(state, [&] { canvas.DrawRect({8, 8, kSide - 8, kSide - 8}, paint); });
}
BENCHMARK(BM_WorkDashedStroke)->ArgName("step")->Arg(10)->Arg(400)->Unit(benchmark::kMillisecond);

// range(0): the side of the source image; kSide copies it, anything else stretches it.
void BM_WorkBlendBitmap(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  const platform::Bitmap source = Pattern(side, side);
  platform::DeviceContext dc(Target());
  Measure(state, [&] { dc.BlendBitmap(source, {0, 0, side, side}, {0, 0, kSide, kSide}, 200); });
}
BENCHMARK(BM_WorkBlendBitmap)->ArgName("source")->Arg(kSide)->Arg(700)->Arg(16384)->Unit(benchmark::kMillisecond);

void BM_WorkCanvasImage(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  const platform::Bitmap source = Pattern(side, side);
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.anti_alias = true;
  paint.filter_quality = platform::FilterQuality::kLow;
  paint.SetAlpha(200);
  const platform::ImageView view{source.Pixels(), side, side, source.RowBytes()};
  const auto s = static_cast<float>(side);
  Measure(state, [&] { canvas.DrawImageRect(view, {0, 0, s, s}, {0, 0, kSide, kSide}, paint); });
}
BENCHMARK(BM_WorkCanvasImage)->ArgName("source")->Arg(kSide)->Arg(700)->Arg(16384)->Unit(benchmark::kMillisecond);

// A small tile repeated over the bitmap, as image backgrounds do; range(0): 1 stretches the
// tile across (a strip is made first).
void BM_WorkTiledBitmap(benchmark::State& state) {
  const platform::Bitmap source = Pattern(40, 30);
  platform::DeviceContext dc(Target());
  const bool stretch = state.range(0) != 0;
  Measure(state, [&] {
    platform::DrawTiledBitmap(dc, source, {{0, 0, 40, 30}, {0, 0, kSide, kSide}, !stretch, true}, true, 200);
  });
}
BENCHMARK(BM_WorkTiledBitmap)->ArgName("stretch")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(0): the em size. The box is filled with wrapped lines.
void BM_WorkText(benchmark::State& state) {
  platform::InitializeFonts();
  platform::FontDescription description;
  description.face = u"Arial";
  description.em_pixels = static_cast<int32_t>(state.range(0));
  const platform::Font font(description);
  const int32_t side = 1024;
  const int64_t lines = side / description.em_pixels + 1, per_line = 2 * side / description.em_pixels + 1;
  UiString text;
  for (int64_t i = 0; i < lines * per_line / 6 + 1; ++i) text += u"Word5 ";
  platform::DeviceContext dc(Target());
  Measure(state, [&] {
    dc.DrawWithCairo(platform::TextWork({0, 0, side, side}, text.size()), [&](cairo_t* cr) {
      platform::Rect box{0, 0, side, side};
      platform::DrawFormattedText(cr, font, text, box, platform::text_style::kWordBreak, 0xFF000000);
    });
  });
}
BENCHMARK(BM_WorkText)->ArgName("em")->Arg(8)->Arg(14)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond);

// range(0): the outline's width. Words of outlined text wrapped in a box, as a label with a
// text border draws them: a thin stroke's work grows with the outlines, a wide one's with the
// square of the text within its reach (path_measure.h).
void BM_WorkOutlinedText(benchmark::State& state) {
  platform::InitializeFonts();
  platform::FontDescription description;
  description.face = u"Arial";
  description.em_pixels = 14;
  const platform::Font font(description);
  const int32_t side = 1024;
  UiString text;
  for (int i = 0; i < 600; ++i) text += u"W ";
  const platform::StringLayout layout(font, text, {0, 0, side, side}, {});
  const auto width = static_cast<double>(state.range(0));
  platform::DeviceContext dc(Target());
  Measure(state, [&] {
    dc.DrawWithCairo(platform::TextWork({0, 0, side, side}, text.size()),
                     [&](cairo_t* cr) { layout.DrawOutlined(cr, 0xFF000000, 0xFFFF0000, width); });
  });
}
BENCHMARK(BM_WorkOutlinedText)->ArgName("width")->Arg(2)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// A shadow of the largest blur under a card covering the bitmap (the blurred rounded
// rectangle, its mask made anew in each render).
void BM_WorkShadowLargestBlur(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.color = 0x80000000;
  paint.anti_alias = true;
  paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kOuter, platform::kMaxCanvasBlurSigma};
  float inset = 0;
  Measure(state, [&] {
    // A new shape each time: a mask found made by an earlier render is cheaper than charged.
    inset = inset > 64 ? 0 : inset + 1;
    canvas.DrawRRect(platform::RRect::MakeRectXY({inset, inset, kSide - inset, kSide - inset}, 32, 32), paint);
  });
}
BENCHMARK(BM_WorkShadowLargestBlur)->Unit(benchmark::kMillisecond);

// A blurred shape that takes the general path (a circle), and a blurred image.
void BM_WorkBlurredPathLargestBlur(benchmark::State& state) {
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  paint.color = 0x80000000;
  paint.anti_alias = true;
  paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kNormal, platform::kMaxCanvasBlurSigma};
  Measure(state, [&] { canvas.DrawCircle({kSide / 2.0f, kSide / 2.0f}, kSide / 2.0f, paint); });
}
BENCHMARK(BM_WorkBlurredPathLargestBlur)->Unit(benchmark::kMillisecond);

// range(0): sigma; small ones take the exact kernel.
void BM_WorkBlurredImage(benchmark::State& state) {
  const platform::Bitmap source = Pattern(kSide, kSide);
  platform::Canvas canvas(Target().Pixels(), kSide, kSide, Target().RowBytes());
  platform::Paint paint;
  const auto sigma = static_cast<float>(state.range(0));
  paint.image_filter = platform::BlurImageFilter{sigma, sigma};
  const platform::ImageView view{source.Pixels(), kSide, kSide, source.RowBytes()};
  Measure(state, [&] { canvas.DrawImageRect(view, {0, 0, kSide, kSide}, {0, 0, kSide, kSide}, paint); });
}
BENCHMARK(BM_WorkBlurredImage)->ArgName("sigma")->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond);

// The account of a sane layout at its largest: the largest picture painted over sixteen times
// (a full-picture fill in each of sixteen layers of controls) under a shadow of the largest
// blur as large as the picture. Its share of the default budget is what the budget leaves to
// spare for real layouts. One whole render, run alone:
// --benchmark_filter=BM_LargestSaneLayoutAccount.
void BM_LargestSaneLayoutAccount(benchmark::State& state) {
  RegisterRenderCommandControls();
  std::string layout =
      "<Window size=\"16384,16384\"><VerticalLayoutEx bkcolor=\"#FF4A90E2\" roundcorner=\"64\" "
      "shadowbkcolor=\"#80000000\" shadowblursize=\"256\">";
  for (int i = 0; i < 15; ++i) {
    layout += "<Control float=\"true\" pos=\"0,0,16384,16384\" bkcolor=\"#40" + std::to_string(10 + i) + "8040\"/>";
  }
  layout += "</VerticalLayoutEx></Window>";
  const RenderOptions options;
  for (auto _ : state) {
    const RenderOutcome outcome = RenderInput(layout, options);
    benchmark::DoNotOptimize(outcome.output.size());
  }
  state.counters["units"] = static_cast<double>(platform::PaintBudget::Spent());
  state.counters["share_of_budget"] = static_cast<double>(platform::PaintBudget::Spent()) /
                                      static_cast<double>(platform::PaintBudget::kDefaultUnits);
}
BENCHMARK(BM_LargestSaneLayoutAccount)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
