/*
 * Times label text painting in two ways. The first calls only PaintText on one control in a 300 ×
 * 40 bitmap, using plain, ellipsis and marked-up texts. The second runs whole renders of a panel
 * with three text controls per row. OneControl binds a manager to its window, builds the element
 * inside a layout that declares font 0, hands the tree to the manager and lays the control out
 * before any paint.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/render_command.h"
#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

namespace {

// One control built from a layout into its own window, laid out at 300 × 40.
class OneControl {
 public:
  explicit OneControl(const std::u16string& element) {
    manager_.Init(&window_);
    // Every benchmark element asks for font="0", and it is declared only here.
    const std::u16string layout = u"<Window><Font id=\"0\" name=\"Microsoft YaHei\" size=\"14\"/>" + element +
                                  u"</Window>";
    CUiTreeBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(layout, nullptr, &manager_, nullptr));
    // Kept before the move, which leaves root empty. From then on the control is reached only
    // through this pointer.
    control_ = root.get();
    manager_.AttachDialog(std::move(root));
    control_->SetPosition({0, 0, 300, 40}, true);
  }
  CControlUI& Control() { return *control_; }

 private:
  // Declared before the manager, so it is built first and destroyed last. The manager therefore
  // never outlives the window it was initialised with.
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  CControlUI* control_ = nullptr;
};

void BM_LabelPaintText(benchmark::State& state, const char16_t* element) {
  OneControl label(element);
  // The bitmap and device context are made once and never cleared, so every iteration paints over
  // the previous text. Only PaintText is called inside the loop.
  platform::Bitmap bitmap(300, 40);
  platform::DeviceContext dc(bitmap);
  for (auto _ : state) label.Control().PaintText(dc);
}
BENCHMARK_CAPTURE(BM_LabelPaintText, plain,
                  u"<Label font=\"0\" align=\"center\" text=\"Settings and preferences 设置\"/>");
BENCHMARK_CAPTURE(BM_LabelPaintText, plain_ellipsis,
                  u"<Label font=\"0\" endellipsis=\"true\" text=\"A label text that is much longer than its box "
                  u"and ends in an ellipsis\"/>");
BENCHMARK_CAPTURE(BM_LabelPaintText, markup,
                  u"<Label font=\"0\" showhtml=\"true\" valign=\"vcenter\" text=\"{b}Bold{/b} and "
                  u"{c #CC0000}red{/c} with {a go}a link{/a} 设置\"/>");
BENCHMARK_CAPTURE(BM_LabelPaintText, markup_wrapping,
                  u"<Text font=\"0\" showhtml=\"true\" text=\"A longer text with {b}bold words{/b} that wraps over "
                  u"several lines of the box, {u}underlined{/u} here and {i}slanted{/i} there.\"/>");

// A settings-like panel: rows of a label, a marked-up description and a wrapping text.
std::string TextPanel(int rows) {
  std::string text =
      "<Window size=\"900,1200\"><Font id=\"0\" name=\"Microsoft YaHei\" size=\"13\"/>"
      "<Font id=\"1\" name=\"Microsoft YaHei\" size=\"13\" bold=\"true\"/>"
      "<VerticalLayout bkcolor=\"#FFFFFFFF\" inset=\"12,12,12,12\" childpadding=\"4\">";
  for (int r = 0; r < rows; ++r) {
    text += "<HorizontalLayout height=\"40\" childpadding=\"8\">";
    // Font 1, the bold one, is used for the first column, and the row number keeps each label's
    // text distinct.
    text += "<Label font=\"1\" width=\"160\" text=\"Option " + std::to_string(r) + " 选项\" textcolor=\"#FF202020\"/>";
    text += "<Label font=\"0\" showhtml=\"true\" width=\"260\" text=\"{c #3366CC}status{/c} is {b}on{/b}, "
            "see {a help}help{/a}\"/>";
    text += "<Text font=\"0\" textcolor=\"#FF606060\" text=\"A description long enough to wrap onto a second line "
            "inside its column of the row.\"/>";
    text += "</HorizontalLayout>";
  }
  return text + "</VerticalLayout></Window>";
}

void BM_RenderTextHeavyLayout(benchmark::State& state) {
  const std::string layout = TextPanel(static_cast<int>(state.range(0)));
  const RenderOptions options;
  for (auto _ : state) {
    const RenderOutcome outcome = RenderInput(layout, options);
    benchmark::DoNotOptimize(outcome.output.size());
  }
  // Three text controls per row: 5 rows give 15 and 25 rows give 75.
  state.counters["text_controls"] = static_cast<double>(state.range(0) * 3);
}
BENCHMARK(BM_RenderTextHeavyLayout)->Arg(5)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
