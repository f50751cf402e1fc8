/*
 * Tests the process-wide canvas registry and render pool. Pushed canvases override any manager's
 * canvas and nest. A manager's window canvas flips rows, mirrors right to left and follows a
 * replaced buffer. Backdrop repaint rects widen by the blur, invalidation marks layers, typefaces
 * are shared and rectangles are split into tiles. WindowWithBuffer gives a manager a window and an
 * offscreen buffer of one size, so what the window canvas draws can be read straight from buffer.
 */
#include "uiextension/views/canvas_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "tests/platform/graphics/pixel_checks.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"
#include "uiextension/views/extension_classes.h"
#include "uiextension/views/multi_thread_render.h"

namespace {

using platform::Bitmap;
using platform::Rect;
using platform::RectF;

platform::Paint Black() {
  platform::Paint paint;
  paint.color = 0xFF000000;
  return paint;
}

// A manager whose window has a client area of w × h and a double buffer of that size.
struct WindowWithBuffer {
  WindowWithBuffer(int w, int h) : buffer(w, h) {
    window.Resize(w, h);
    manager.Init(&window);
    manager.SetOffscreenPixels(buffer.Pixels());
  }
  platform::NativeWindow window{0, 0};
  CPaintManagerUI manager;
  Bitmap buffer;
};

TEST(CanvasRegistry, PushedCanvasesWinForEveryManagerAndNest) {
  CanvasRegistry& registry = CanvasRegistry::GetInstance();
  CPaintManagerUI bare;
  EXPECT_EQ(registry.GetCanvas(&bare), nullptr) << "no double buffer, nothing pushed";
  Bitmap outer(4, 4), inner(4, 4);
  // While a canvas is pushed, it is returned for any manager, even null.
  platform::Canvas& first = registry.PushCanvas(outer.Pixels(), 4, 4);
  EXPECT_EQ(registry.GetCanvas(&bare), &first);
  EXPECT_EQ(registry.GetCanvas(nullptr), &first);
  platform::Canvas& second = registry.PushCanvas(inner.Pixels(), 4, 4);
  // Only the top canvas draws: the pixel lands in inner, and outer's (0, 0) stays 0.
  registry.GetCanvas(&bare)->DrawRect({0, 0, 1, 1}, Black());
  registry.PopCanvas();
  EXPECT_EQ(registry.GetCanvas(&bare), &first);
  registry.PopCanvas();
  EXPECT_EQ(registry.GetCanvas(&bare), nullptr);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(inner.PixelAt(0, 0), 0xFF000000u);
  EXPECT_EQ(outer.PixelAt(0, 0), 0u);
}

TEST(CanvasRegistry, WindowCanvasFlipsRowsMirrorsRightToLeftAndFollowsTheBuffer) {
  CanvasRegistry& registry = CanvasRegistry::GetInstance();
  WindowWithBuffer w(10, 8);
  // The canvas is made on first request from the manager's offscreen pixels and kept.
  platform::Canvas* canvas = registry.GetCanvas(&w.manager);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(registry.GetCanvas(&w.manager), canvas) << "kept between paints";
  canvas->DrawRect({0, 0, 1, 1}, Black());
  EXPECT_EQ(w.buffer.PixelAt(0, 7), 0xFF000000u) << "window (0, 0) is the last stored row";

  // A new buffer and direction make the next GetCanvas build over replaced. Window (0, 0) then
  // maps to (9, 7): the row is flipped in a height of 8 and the column mirrored in a width of 10.
  Bitmap replaced(10, 8);
  w.manager.SetOffscreenPixels(replaced.Pixels());
  w.manager.SetPaintLayoutRightToLeft(true);
  platform::Canvas* rebuilt = registry.GetCanvas(&w.manager);
  ASSERT_NE(rebuilt, nullptr);
  rebuilt->DrawRect({0, 0, 1, 1}, Black());
  EXPECT_EQ(replaced.PixelAt(9, 7), 0xFF000000u) << "x = 0 lands at the right edge";
}

TEST(CanvasRegistry, BackdropRepaintRectWidensByTwiceTheBlurWithinTheExtent) {
  CanvasRegistry& registry = CanvasRegistry::GetInstance();
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  CControlExUI control;
  control.SetManager(&manager, nullptr, false);
  control.SetAttribute(u"bkblur", u"4,4");
  control.SetPosition({20, 20, 80, 80}, false);
  // The dirty rect misses the blurred control at 20..80, so no backdrop needs repainting.
  EXPECT_FALSE(registry.BackdropRepaintRect(&manager, {0, 0, 10, 10}).has_value());
  // A blur of 4 grows the rect by 8 on each side: 30 − 8 = 22 and 40 + 8 = 48.
  const auto widened = registry.BackdropRepaintRect(&manager, {30, 30, 40, 40});
  ASSERT_TRUE(widened.has_value());
  EXPECT_EQ(*widened, (Rect{22, 22, 48, 48}));
  // 70 − 8 = 62, while 90 + 8 = 98 is clipped to the control's edge at 80.
  EXPECT_EQ(registry.BackdropRepaintRect(&manager, {70, 70, 90, 90}), (Rect{62, 62, 80, 80}));
  control.SetVisible(false);
  // A hidden control no longer blurs anything.
  EXPECT_FALSE(registry.BackdropRepaintRect(&manager, {30, 30, 40, 40}).has_value());
  control.SetManager(nullptr, nullptr, false);
}

TEST(CanvasRegistry, InvalidationMarksEveryLayerOnTheWay) {
  CanvasRegistry::GetInstance();
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  auto layer = std::make_unique<CVerticalLayoutExUI>();
  CVerticalLayoutExUI* parent = layer.get();
  auto* child = new CControlExUI();
  parent->Add(child);
  parent->SetManager(&manager, nullptr, false);
  parent->SetAttribute(u"layer", u"true");
  parent->SetPosition({0, 0, 50, 50}, false);
  child->SetPosition({0, 0, 50, 10}, false);
  EXPECT_TRUE(CanvasRegistry::GetInstance().IsLayerControl(parent));
  // Cleared by hand, so that only the next Invalidate decides whether it is set.
  parent->Extension().repaint_layer = false;
  child->Invalidate();
  EXPECT_TRUE(parent->Extension().repaint_layer) << "the child paints into the parent's layer";

  parent->Extension().repaint_layer = false;
  // The child now lies outside the parent's 0..50, so its area is empty after clipping.
  child->SetPosition({60, 60, 70, 70}, false);  // outside the parent: clipped away
  child->Invalidate();
  EXPECT_FALSE(parent->Extension().repaint_layer);
  // Turning the attribute off removes the parent from the layer controls.
  parent->SetAttribute(u"layer", u"false");
  EXPECT_FALSE(CanvasRegistry::GetInstance().IsLayerControl(parent));
}

TEST(CanvasRegistry, TypefacesAreMadeOncePerFaceAndStyle) {
  CanvasRegistry& registry = CanvasRegistry::GetInstance();
  platform::NativeWindow window(0, 0);
  CPaintManagerUI manager;
  manager.Init(&window);
  manager.RegisterFont(1, u"Arial", 14, true, false, false, false);
  manager.RegisterFont(2, u"Arial", 20, true, false, false, false);
  // Fonts 1 and 2 differ only in size (14 and 20), so they share one typeface, and the size is
  // given per call, as in MeasureText(…, 20) and Metrics(20).
  const auto first = registry.TypefaceFor(&manager, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(registry.TypefaceFor(&manager, 2), first) << "same face and style";
  EXPECT_TRUE(first->IsBold());
  EXPECT_GT(first->MeasureText("Wide text", 20), first->MeasureText("i", 20));
  const platform::FontMetricsF metrics = first->Metrics(20);
  EXPECT_GT(metrics.ascent, 10);
  EXPECT_GT(metrics.descent, 2);
}

// label names each instance through LabelName; tiles holds the expected tiles row by row.
struct TileCase {
  const char* label;
  RectF rect;
  std::vector<RectF> tiles;
};

// Lets gtest print a case as its label.
void PrintTo(const TileCase& c, std::ostream* os) { *os << c.label; }

// For 101 wide in 2 columns, a tile is 50.5 rounded up to 51, so the second runs 51..101, cut at
// the edge. The offset rect keeps its origin and gives 10 × 2 tiles from (10, 20).
const TileCase kTileCases[] = {
    {"even", {0, 0, 100, 50}, {{0, 0, 50, 25}, {50, 0, 100, 25}, {0, 25, 50, 50}, {50, 25, 100, 50}}},
    {"odd width rounds up and is cut", {0, 0, 101, 10}, {{0, 0, 51, 5}, {51, 0, 101, 5}, {0, 5, 51, 10}, {51, 5, 101, 10}}},
    {"offset", {10, 20, 30, 24}, {{10, 20, 20, 22}, {20, 20, 30, 22}, {10, 22, 20, 24}, {20, 22, 30, 24}}},
};

class Tiles : public testing::TestWithParam<TileCase> {};

TEST_P(Tiles, SplitRowByRow) {
  const auto tiles = SplitIntoTiles(GetParam().rect, 2, 2);
  ASSERT_EQ(tiles.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tiles[i], GetParam().tiles[i]) << "tile " << i;
}

// LabelName turns "odd width rounds up and is cut" into odd_width_rounds_up_and_is_cut.
INSTANTIATE_TEST_SUITE_P(Rects, Tiles, testing::ValuesIn(kTileCases),
                         LabelName());

TEST(MultiThreadRender, DrawsEveryTileThroughNamedWorkers) {
  WindowWithBuffer w(300, 200);
  Bitmap image(30, 20);
  // The image is filled black through its own canvas before it is handed to the pool.
  platform::Canvas(image.Pixels(), 30, 20, image.RowBytes()).DrawRect({0, 0, 30, 20}, Black());
  platform::Canvas* canvas = CanvasRegistry::GetInstance().GetCanvas(&w.manager);
  ASSERT_NE(canvas, nullptr);
  MultiThreadRender& pool = MultiThreadRender::GetInstance();
  // The 30 × 20 image is stretched over the whole 300 × 200 window, so each corner and the centre
  // must be painted by some tile.
  pool.MultiPaintImage(*canvas, {image.Pixels(), 30, 20, image.RowBytes()}, {0, 0, 30, 20}, {0, 0, 300, 200},
                       Black(), &w.manager);
  for (auto [x, y] : {std::pair{10, 10}, {290, 10}, {10, 190}, {290, 190}, {150, 100}}) {
    EXPECT_EQ(w.buffer.PixelAt(x, y), 0xFF000000u) << x << ", " << y;
  }
  // Three workers, named with a suffix counted from 1.
  EXPECT_EQ(pool.WorkerNames(), (std::vector<std::string>{"SkiaMultiThreadRenderPool.1", "SkiaMultiThreadRenderPool.2",
                                                          "SkiaMultiThreadRenderPool.3"}));
}

}  // namespace
