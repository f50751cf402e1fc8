#include <benchmark/benchmark.h>

#include "paint/nine_slice.h"
#include "platform/graphics/device_context.h"

namespace {

// A source with a translucent pixel so that blending has work to do on every pixel.
platform::Bitmap Source(int side) {
  platform::Bitmap source(side, side);
  platform::DeviceContext dc(source);
  dc.FillRect({0, 0, side, side}, 0xFF3366AA);
  dc.FillRect({side / 2, side / 2, side / 2 + 1, side / 2 + 1}, 0x80FFFFFF);
  return source;
}

// range(0): destination side; range(1): source side; range(2): 0 stretch, 1 tile x, 2 tile both;
// range(3): blend.
void BM_NineSlice(benchmark::State& state) {
  const auto side = static_cast<int>(state.range(0));
  const auto source_side = static_cast<int>(state.range(1));
  const int corner = source_side >= 3 ? 1 + source_side / 8 : 0;
  const platform::Bitmap source = Source(source_side);
  platform::Bitmap target(side, side);
  platform::DeviceContext dc(target);
  const NineSliceStyle style{.blend = state.range(3) != 0, .tile_x = state.range(2) >= 1, .tile_y = state.range(2) >= 2};
  const platform::Rect dest{0, 0, side, side};
  for (auto _ : state) {
    BlitNineSlice(dc, source, dest, dest, {0, 0, source_side, source_side}, {corner, corner, corner, corner}, style);
    benchmark::DoNotOptimize(target.Pixels());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{side} * side);
}
BENCHMARK(BM_NineSlice)
    ->ArgNames({"dest", "src", "tile", "blend"})
    ->ArgsProduct({{2048}, {64}, {0, 1, 2}, {0, 1}})
    ->Args({2048, 3, 1, 1})  // a one-pixel centre tiled column by column
    ->Args({2048, 3, 2, 1})
    ->Unit(benchmark::kMillisecond);

// A destination of two billion pixels a side drawn into a small picture: the work follows the
// picture, not the destination.
void BM_NineSliceHugeDestination(benchmark::State& state) {
  const platform::Bitmap source = Source(3);
  platform::Bitmap target(512, 512);
  platform::DeviceContext dc(target);
  const platform::Rect huge{-1000000000, -1000000000, 1000000000, 1000000000};
  const NineSliceStyle style{.blend = true, .tile_x = true, .tile_y = state.range(0) != 0};
  for (auto _ : state) {
    BlitNineSlice(dc, source, huge, huge, {0, 0, 3, 3}, {1, 1, 1, 1}, style);
    benchmark::DoNotOptimize(target.Pixels());
  }
}
BENCHMARK(BM_NineSliceHugeDestination)->ArgName("tile_y")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
