#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/render_command.h"
#include "png/png_encoder.h"
#include "uiextension/views/extension_registry.h"

namespace {

// A skin folder holding a four-cell state strip (120 × 30) and a 16 × 16 check mark.
class BenchSkin {
 public:
  BenchSkin() : path_(std::filesystem::temp_directory_path() / ("button_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    Write("strip.png", 120, 30, [](int x, int) -> uint32_t {
      const uint32_t cells[] = {0xFFD0D4DA, 0xFFB8C6E0, 0xFF7A96C8, 0xFFA0A0A0};
      return cells[x / 30];
    });
    Write("check.png", 16, 16, [](int x, int y) -> uint32_t {
      return x > 3 && x < 12 && y > 3 && y < 12 ? 0xFF2060C0 : 0xFFFFFFFF;
    });
  }
  ~BenchSkin() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  template <typename Colour>
  void Write(const std::string& name, int width, int height, Colour colour) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t argb = colour(x, y);
        rgba.insert(rgba.end(), {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                 static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)});
      }
    }
    std::ofstream(path_ / name, std::ios::binary) << EncodePng(rgba.data(), width, height, width * 4);
  }

  std::filesystem::path path_;
};

// 1200 × 800: 20 rows of 20 controls, cycling through a button with state colours, a
// button cut from the strip, an option of the row's group with selected colours, a check
// box with images, an extended option with rounded corners, a border and a shadow, and a
// round button with gradients and vector text.
std::string ButtonPanel() {
  const std::string controls[] = {
      "<Button text=\"Go\" bkcolor=\"#FFDDDDDD\" hotbkcolor=\"#FFFFD27F\" pushedbkcolor=\"#FFE08A00\" "
      "disabledbkcolor=\"#FFAAAAAA\" hottextcolor=\"#FF0000AA\" bordersize=\"1\" bordercolor=\"#FF888888\"/>",
      "<Button text=\"Strip\" stateimage=\"strip.png\" statecount=\"4\" textcolor=\"#FF202020\"/>",
      "<Option text=\"Opt\" group=\"ROW\" bkcolor=\"#FFEEEEEE\" selectedbkcolor=\"#FF3060C0\" "
      "selectedtextcolor=\"#FFFFFFFF\" hotbkcolor=\"#FFFFE0A0\"/>",
      "<CheckBox text=\"Chk\" textpadding=\"18,0,0,0\" normalimage=\"file='check.png' dest='0,12,16,28' "
      "source='0,0,4,4'\" selectedimage=\"file='check.png' dest='0,12,16,28'\"/>",
      "<OptionEx text=\"Ex\" roundcorner=\"8\" bkcolor=\"#FFF0F0F0\" selectedbkcolor=\"#FF2E8B57\" "
      "hotbkcolor=\"#FFFFE08A\" bordersize=\"1\" bordercolor=\"#FF777777\" hotbordercolor=\"#FFFF0000\" "
      "shadowbkcolor=\"#40000000\" shadowblursize=\"4\" selectedstateimage=\"strip.png\" selectedstatecount=\"3\"/>",
      "<RoundButton text=\"Round\" skiatext=\"true\" roundcorner=\"12\" bkgradientcolors=\"#FF4A90E2,#FF9013FE\" "
      "hotbkgradientcolors=\"#FFFFC371,#FFFF5E62\" gradient=\"hor\" textcolor=\"#FFFFFFFF\" align=\"center\" "
      "bordersize=\"1\" bordercolor=\"#FF1B2638\" hotbordercolor=\"#FFFF0000\" shadowbkcolor=\"#40000000\" "
      "shadowblursize=\"4\"/>",
  };
  std::string text =
      "<Window size=\"1200,800\"><VerticalLayout bkcolor=\"#FFF7F7F7\" inset=\"10,10,10,10\" childpadding=\"2\">";
  for (int row = 0; row < 20; ++row) {
    text += "<HorizontalLayout childpadding=\"2\">";
    for (int col = 0; col < 20; ++col) {
      // Appended piece by piece: replacing "ROW" in place trips a false overlap warning in
      // GCC 12's inlined string copy at -O3.
      const std::string_view control = controls[(row + col) % std::size(controls)];
      const size_t at = control.find("ROW");
      if (at == std::string_view::npos) {
        text += control;
      } else {
        text.append(control.substr(0, at)).append(std::to_string(row)).append(control.substr(at + 3));
      }
    }
    text += "</HorizontalLayout>";
  }
  return text + "</VerticalLayout></Window>";
}

const char* const kStates[] = {"normal", "hover", "select"};

void BM_RenderButtonPanel(benchmark::State& state) {
  RegisterRenderCommandControls();  // extended and round buttons, as the render command registers them
  static const BenchSkin skin;
  const std::string layout = ButtonPanel();
  const std::string button_state = kStates[state.range(0)];
  const RenderOptions options = RenderOptionsFromSwitches(
      CommandLine({"layout-render", "--skin_path=" + skin.Path().string(), "--button_state=" + button_state}));
  size_t bytes = 0;
  for (auto _ : state) {
    const RenderOutcome outcome = RenderInput(layout, options);
    bytes = outcome.output.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel("400 buttons, options and round buttons, button_state=" + button_state);
  state.counters["base64_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderButtonPanel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
