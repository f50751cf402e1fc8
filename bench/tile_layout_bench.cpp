/*
 * Times repeated layout passes over one tile layout. The layout is built once from generated
 * markup and attached to a paint manager that runs on a zero-size native window, so each iteration
 * only repositions and lays out the existing children.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "platform/system/ui_string.h"

namespace {

// One layout pass of a tile layout with `tiles` children of mixed heights, so that every row
// is measured.
void BM_TileLayoutPass(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  std::string markup = "<Window><TileLayout itemsize=\"40,40\" childpadding=\"4\">";
  // The i % 7 term cycles the heights from 20 to 26.
  for (int i = 0; i < tiles; ++i) markup += "<Control height=\"" + std::to_string(20 + i % 7) + "\"/>";
  markup += "</TileLayout></Window>";

  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  CUiTreeBuilder builder;
  std::unique_ptr<CControlUI> root(builder.Create(platform::Utf8ToUi(markup), nullptr, &manager, nullptr));
  // The raw pointer is taken before ownership moves to the manager, which keeps the tree alive
  // through the loop.
  CControlUI* tile = root.get();
  manager.AttachDialog(std::move(root));
  for (auto _ : state) {
    // Every iteration sets the same rectangle, so each pass redoes the layout of all tiles.
    tile->SetPosition({0, 0, 1200, 800}, true);
    benchmark::DoNotOptimize(tile->GetItemRect());
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_TileLayoutPass)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
