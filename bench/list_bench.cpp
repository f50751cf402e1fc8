#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "platform/system/ui_string.h"

namespace {

constexpr platform::Rect kWindow{0, 0, 1200, 800};

// A list of `rows` rows of five labels under a five-column header, in a 1200 × 800 window:
// about thirty rows show, the others lie below the picture.
UiString ListMarkup(int rows) {
  std::string text =
      "<Window size=\"1200,800\"><List vscrollbar=\"true\" bkcolor=\"#FFFFFFFF\" itembkcolor=\"#FFF2F4F7\" "
      "itemaltbk=\"true\" itemlinecolor=\"#FFD0D4DA\" itemshowrowline=\"true\" itemshowcolumnline=\"true\">";
  const char* columns[] = {"Name", "Size", "Type", "Modified", "Owner"};
  for (const char* column : columns) {
    text += std::string("<ListHeaderItem text=\"") + column + "\" width=\"200\" bkcolor=\"#FFE4E8EE\"/>";
  }
  for (int row = 0; row < rows; ++row) {
    text += "<ListContainerElement height=\"24\">";
    for (int column = 0; column < 5; ++column) {
      text += "<Label text=\"cell " + std::to_string(row) + "." + std::to_string(column) + "\" textpadding=\"4,0,4,0\"/>";
    }
    text += "</ListContainerElement>";
  }
  return platform::Utf8ToUi(text + "</List></Window>");
}

// One window holding the built list.
class ListWindow {
 public:
  explicit ListWindow(const UiString& markup) {
    manager_.Init(&window_);
    CUiTreeBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(markup, nullptr, &manager_, nullptr));
    root_ = root.get();
    manager_.AttachDialog(std::move(root));
  }
  CControlUI* Root() const { return root_; }
  CPaintManagerUI& Manager() { return manager_; }

 private:
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  CControlUI* root_ = nullptr;
};

// Building the tree from markup and attaching it to a window.
void BM_ListBuild(benchmark::State& state) {
  const UiString markup = ListMarkup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ListWindow window(markup);
    benchmark::DoNotOptimize(window.Root());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One layout pass of the whole window.
void BM_ListLayout(benchmark::State& state) {
  ListWindow window(ListMarkup(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    window.Root()->SetPosition(kWindow, true);
    benchmark::DoNotOptimize(window.Root()->GetItemRect());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Painting the laid-out window into a bitmap: only the rows in the picture should cost.
void BM_ListPaint(benchmark::State& state) {
  ListWindow window(ListMarkup(static_cast<int>(state.range(0))));
  window.Root()->SetPosition(kWindow, true);
  for (auto _ : state) {
    auto bitmap = window.Manager().RenderControlToBitmap(window.Root());
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ListPaint)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
