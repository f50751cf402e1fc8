/*
 * Times the whole in-process render, from markup to base64 output, on a generated panel whose row
 * count is the benchmark argument. The markup is built once before the timed loop, and the last
 * iteration's output size is reported with a control count.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "app/render_command.h"
#include "platform/system/ui_string.h"

namespace {

// Rows of nested layouts with colours and borders: about `rows` × 12 controls.
std::string GeneratedPanel(int rows) {
  std::string text = "<Window size=\"1200,800\"><VerticalLayout bkcolor=\"#FF202830\" inset=\"8,8,8,8\" childpadding=\"2\">";
  for (int r = 0; r < rows; ++r) {
    text += "<HorizontalLayout childpadding=\"4\" bordersize=\"1\" bordercolor=\"#FF445566\">";
    for (int c = 0; c < 10; ++c) {
      // Odd and even columns get different colours. Every one also has a second background colour,
      // rounded corners and a translucent border, so each row paints varied fills.
      text += "<Control bkcolor=\"#FF" + std::string(c % 2 ? "3366AA" : "AA6633") +
              "\" bkcolor2=\"#FF112233\" borderround=\"6,6\" bordersize=\"1\" bordercolor=\"#80FFFFFF\"/>";
    }
    text += "<VerticalLayout width=\"40\"><Control bkcolor=\"#FF00FF00\"/></VerticalLayout>";
    text += "</HorizontalLayout>";
  }
  return text + "</VerticalLayout></Window>";
}

void BM_RenderGeneratedLayout(benchmark::State& state) {
  const std::string layout = GeneratedPanel(static_cast<int>(state.range(0)));
  const RenderOptions options;
  size_t bytes = 0;
  for (auto _ : state) {
    const RenderOutcome outcome = RenderInput(layout, options);
    bytes = outcome.output.size();
    benchmark::DoNotOptimize(bytes);
  }
  // Each row holds one HorizontalLayout, ten Controls, and one VerticalLayout with its Control,
  // which is 13 per row. Adding the outer VerticalLayout, 20 rows give 261.
  state.counters["controls"] = static_cast<double>(state.range(0) * 13 + 1);
  state.counters["base64_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderGeneratedLayout)->Arg(20)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
