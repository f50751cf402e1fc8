// The attribute readers: colours, rectangles and number lists, image descriptors, gradient
// colour and stop lists with their directions, and marked-up text laid out and measured.
// The first byte picks the reader.

#include <array>
#include <cstddef>
#include <cstdint>

#include "paint/color_value.h"
#include "paint/dpi_scaler.h"
#include "paint/image_draw_spec.h"
#include "paint/markup_layout.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"
#include "tests/fuzz/fuzz_input.h"
#include "uiextension/views/decimal_value.h"
#include "uiextension/views/gradient_direction.h"
#include "uiextension/views/gradient_lists.h"

namespace {

// The mode byte is not used. Both colour parsers read the same text, and their results are
// dropped, so only a fault inside a reader shows.
void ReadColours(std::string_view bytes, uint8_t) {
  const UiString text = FuzzText(bytes);
  (void)ParseHexColor(text);
  (void)ParseColorValue(text);
}

void ReadNumberLists(std::string_view bytes, uint8_t) {
  const UiString text = FuzzText(bytes);
  (void)platform::ReadIntList<4>(text);
  (void)platform::ReadDoubleList<4>(text);
  // ReadHex takes the read position by reference, starting here at the front.
  size_t pos = 0;
  (void)platform::ReadHex(text, pos);
  (void)ReadDecimalPair(text);
}

// Bytes before the first 0x01 are the descriptor and the rest is the modifier. mode % 5 picks 96,
// 120, 144, 168 or 192 DPI, and a set top bit passes no scaler.
void ReadImageDescriptor(std::string_view bytes, uint8_t mode) {
  const UiString descriptor = FuzzText(TakePart(bytes, "\x01"));
  const UiString modifier = FuzzText(bytes);
  DpiScaler scaler;
  scaler.SetDpi(96 + 24 * (mode % 5));
  (void)ParseDrawSpec(descriptor, modifier, (mode & 0x80) ? nullptr : &scaler);
}

// Three parts split at 0x01: colours, stops and direction, where a missing part is empty. Stop
// positions are worked out for as many colours as were parsed.
void ReadGradient(std::string_view bytes, uint8_t mode) {
  const UiString colours = FuzzText(TakePart(bytes, "\x01"));
  const UiString stops = FuzzText(TakePart(bytes, "\x01"));
  const UiString direction = FuzzText(bytes);
  const ColorList colour_list = ParseColorList(colours);
  const FloatList stop_list = ParseFloatList(stops);
  (void)StopPositionsFor(colour_list.size(), stop_list);
  // The rect is 1 to 256 wide and 1 to 128 high. For example, mode 5 gives 6 × 3, and its low bit
  // chooses the border variant.
  const platform::Rect rect{0, 0, 1 + mode, 1 + (mode >> 1)};
  (void)GradientEndPoints(direction, rect, (mode & 1) ? GradientVariant::kBorder : GradientVariant::kFill);
  (void)SweepRotation(direction);
}

namespace ts = platform::text_style;
// Bit i of the mode byte turns on entry i, so the eight bits cover all eight styles.
constexpr std::array<uint32_t, 8> kMarkupStyles = {ts::kCenter,     ts::kRight,       ts::kVerticalCenter,
                                                   ts::kBottom,     ts::kWordBreak,   ts::kSingleLine,
                                                   ts::kEndEllipsis, ts::kEditControl};

// Counts what the layout hands over, so that each run and image is read and not just passed
// through.
class CountingCanvas : public MarkupCanvas {
 public:
  void DrawRun(const MarkupRun& run) override { characters += run.text.size(); }
  void DrawImage(const MarkupImage& image) override { characters += image.image ? 1 : 0; }
  // Text characters, plus one for each image that has one.
  size_t characters = 0;
};

// One window for the whole run: fonts are registered once, as a window's would be.
CPaintManagerUI& MarkupManager() {
  static platform::NativeWindow window{0, 0};
  // Made once and never deleted, so font 0 stays registered for every input and the window
  // outlives the manager.
  static CPaintManagerUI* manager = [] {
    auto* made = new CPaintManagerUI;
    made->Init(&window);
    made->RegisterFont(0, u"Arial", 14, false, false, false, false);
    return made;
  }();
  return *manager;
}

void LayOutMarkup(std::string_view bytes, uint8_t mode) {
  const UiString text = FuzzText(bytes);
  CPaintManagerUI& manager = MarkupManager();
  std::array<platform::Rect, 8> rects;
  std::array<UiString, 8> texts;
  // Eight link slots, with their count given as eight.
  MarkupLinks links{rects, texts, static_cast<int32_t>(rects.size())};
  // Each bit of mode turns on one text style; the box is small so that wrapping happens.
  uint32_t style = 0;
  for (size_t bit = 0; bit < kMarkupStyles.size(); ++bit) {
    if (mode & (1u << bit)) style |= kMarkupStyles[bit];
  }
  platform::Rect measured{0, 0, 160, 60};
  // A measuring pass with kCalculateRect, no links and no canvas, then a drawing pass into a fresh
  // box of the same size.
  LayOutMarkupText(manager, measured, text, 0xFF000000u, nullptr, 0, style | platform::text_style::kCalculateRect, nullptr);
  CountingCanvas canvas;
  platform::Rect box{0, 0, 160, 60};
  LayOutMarkupText(manager, box, text, 0xFF000000u, &links, 0, style, &canvas);
}

using Reader = void (*)(std::string_view, uint8_t);
// Five readers, one for each kind of attribute text.
constexpr std::array<Reader, 5> kReaders = {ReadColours, ReadNumberLists, ReadImageDescriptor, ReadGradient,
                                            LayOutMarkup};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // An empty input gives reader 0 and mode 0, so it reads empty text as colours.
  const uint8_t reader = TakeByte(bytes);
  const uint8_t mode = TakeByte(bytes);
  // The first byte picks a reader modulo five. For example, byte 7 gives 7 % 5 = 2, which is
  // ReadImageDescriptor.
  kReaders[reader % kReaders.size()](bytes, mode);
  return 0;
}
