#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/gaussian_blur.h"

namespace {

constexpr int32_t kWidth = 1200;
constexpr int32_t kHeight = 800;

// Stripes and a gradient, so that no run of equal values makes the work easier.
std::vector<uint8_t> Pixels(int32_t row_bytes, int32_t height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(row_bytes) * height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < row_bytes; ++x) {
      const int value = (x / 16 + y / 16) % 2 ? 255 : x * 255 / row_bytes;
      pixels[static_cast<size_t>(y) * row_bytes + x] = static_cast<uint8_t>(value);
    }
  }
  return pixels;
}

// range(0): sigma, the same along both axes. The cost should hardly depend on it. Each
// iteration blurs the previous result again: the work does not depend on the values.
void BM_BlurPremultiplied(benchmark::State& state) {
  const auto sigma = static_cast<float>(state.range(0));
  std::vector<uint8_t> pixels = Pixels(4 * kWidth, kHeight);
  for (auto _ : state) {
    platform::BlurPremultiplied(pixels.data(), kWidth, kHeight, 4 * kWidth, sigma, sigma);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_BlurPremultiplied)
    ->ArgName("sigma")
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Arg(40)
    ->Arg(100000)  // absurd, yet not so wide that nothing is left: bounded by the margin kept around a line
    ->Unit(benchmark::kMillisecond);

void BM_BlurAlphaPlane(benchmark::State& state) {
  const auto sigma = static_cast<float>(state.range(0));
  std::vector<uint8_t> pixels = Pixels(kWidth, kHeight);
  for (auto _ : state) {
    platform::BlurAlphaPlane(pixels.data(), kWidth, kHeight, kWidth, sigma, sigma);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_BlurAlphaPlane)->ArgName("sigma")->Arg(1)->Arg(2)->Arg(8)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
