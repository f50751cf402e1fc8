/*
 * Measures the layout XML reader on generated markup. One benchmark times LoadFromMem over the
 * whole buffer at two sizes. The other loads once, then times walking every row and label to read
 * each label's text attribute. In both, the markup is built before the timed loop, so only parsing
 * or reading is counted.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "skin/layout_xml.h"

namespace {

// A layout of the usual shape: nested containers with attribute-heavy leaves.
std::string GeneratedLayout(int groups) {
  // The Window and its single VerticalLayout are the two elements that the elements counter adds
  // on top of groups × 9.
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Window size=\"1200,800\">\n<VerticalLayout>\n";
  for (int g = 0; g < groups; ++g) {
    text += "<HorizontalLayout height=\"40\" bkcolor=\"#FF202020\" inset=\"4,4,4,4\" childpadding=\"6\">\n";
    for (int i = 0; i < 8; ++i) {
      // Each label's text holds three entity references, so entity decoding is exercised on every
      // leaf.
      text += "  <Label name=\"label_" + std::to_string(g) + "_" + std::to_string(i) +
              "\" text=\"Item &amp; &lt;" + std::to_string(i) +
              "&gt;\" width=\"120\" textcolor=\"#FFFFFFFF\" font=\"1\" align=\"center\" />\n";
    }
    text += "</HorizontalLayout>\n";
  }
  text += "</VerticalLayout>\n</Window>\n";
  return text;
}

void BM_ParseLargeLayout(benchmark::State& state) {
  const std::string bytes = GeneratedLayout(static_cast<int>(state.range(0)));
  CLayoutXml xml;
  for (auto _ : state) {
    // The same CLayoutXml object is loaded again on each iteration, and DoNotOptimize keeps the
    // result so the call cannot be dropped.
    bool ok = xml.LoadFromMem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                              CLayoutXml::Encoding::Utf8);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  // Each group is one HorizontalLayout and eight Labels, so 9 elements, plus Window and
  // VerticalLayout. For example, 500 groups give 500 × 9 + 2 = 4502.
  state.counters["elements"] = static_cast<double>(state.range(0) * 9 + 2);
  state.counters["MiB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ParseLargeLayout)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadAllAttributes(benchmark::State& state) {
  const std::string bytes = GeneratedLayout(2000);
  CLayoutXml xml;
  xml.LoadFromMem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), CLayoutXml::Encoding::Utf8);
  for (auto _ : state) {
    size_t total = 0;
    // In the generated shape, two GetChild steps from the root reach the first HorizontalLayout
    // row, and each row's children are its eight labels.
    for (auto row = xml.GetRoot().GetChild().GetChild(); row.IsValid(); row = row.GetSibling()) {
      for (auto leaf = row.GetChild(); leaf.IsValid(); leaf = leaf.GetSibling()) {
        total += leaf.GetAttributeValue(u"text").size();
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadAllAttributes)->Unit(benchmark::kMillisecond);

}  // namespace
