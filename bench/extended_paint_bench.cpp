/*
 * Times the same generated card grid in two ways: a full render from markup to output, and only
 * the paint of a tree that is built and laid out once. Argument 0 leaves the shadows out and
 * argument 1 adds them, so the difference within each pair is the shadows' cost.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "app/render_command.h"
#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "platform/system/ui_string.h"
#include "platform/text/font_setup.h"
#include "uiextension/views/extension_registry.h"

namespace {

// A 1200 × 800 grid of 60 rounded gradient cards (10 × 6) with dashed borders, with or
// without drop shadows.
std::string CardGrid(bool shadows) {
  std::string text =
      "<Window size=\"1200,800\"><VerticalLayout bkcolor=\"#FFEEF1F5\" inset=\"20,20,20,20\" childpadding=\"20\">";
  for (int row = 0; row < 6; ++row) {
    text += "<HorizontalLayout childpadding=\"20\">";
    for (int col = 0; col < 10; ++col) {
      text += "<VerticalLayoutEx roundcorner=\"12\" bkcolor=\"#FF4A90E2\" bkcolor2=\"#FF9013FE\" gradient=\"hor\" "
              "bordersize=\"1\" bordercolor=\"#FFFFFFFF\" borderstyle=\"1\"";
      // These shadow attributes are the only difference between the two grids.
      if (shadows) text += " shadowbkcolor=\"#60000000\" shadowblursize=\"10\" shadowoffset=\"0,4\"";
      text += "/>";
    }
    text += "</HorizontalLayout>";
  }
  return text + "</VerticalLayout></Window>";
}

void BM_RenderCardGrid(benchmark::State& state) {
  RegisterRenderCommandControls();  // the cards are extended controls, as the render command registers them
  const std::string layout = CardGrid(state.range(0) != 0);
  // Default options, so only the markup changes between the two arguments.
  const RenderOptions options;
  for (auto _ : state) {
    const RenderOutcome outcome = RenderInput(layout, options);
    benchmark::DoNotOptimize(outcome.output.size());
  }
  state.SetLabel(state.range(0) ? "60 cards with shadows" : "60 cards without shadows");
}
BENCHMARK(BM_RenderCardGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The paint alone (layout done once, no PNG encoding), where the shadows' share shows.
void BM_PaintCardGrid(benchmark::State& state) {
  platform::InitializeFonts();
  RegisterRenderCommandControls();
  const UiString layout = platform::Utf8ToUi(CardGrid(state.range(0) != 0));
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  CUiTreeBuilder builder;
  std::unique_ptr<CControlUI> root(builder.Create(layout, nullptr, &manager, nullptr));
  // The raw pointer is taken before the move hands the root to the manager, because root is empty
  // after the move.
  CControlUI* tree = root.get();
  manager.AttachDialog(std::move(root));
  // Laid out once at the window's 1200 × 800, outside the timed loop, so the iterations measure
  // painting only.
  tree->SetPosition({0, 0, 1200, 800}, false);
  for (auto _ : state) {
    // Each iteration gets a new bitmap from the manager, and its pixels are kept from being
    // optimised away.
    auto bitmap = manager.RenderControlToBitmap(tree);
    benchmark::DoNotOptimize(bitmap->Pixels());
  }
  state.SetLabel(state.range(0) ? "60 cards with shadows" : "60 cards without shadows");
}
BENCHMARK(BM_PaintCardGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
