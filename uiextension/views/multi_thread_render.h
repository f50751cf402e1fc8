#pragma once
// Draws one large image in four tiles at once: the calling thread draws the first tile and
// three named worker threads draw the others, each on a canvas of its own over the same
// pixels. Used by live windows only: a bitmap render switches it off.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/graphics/canvas.h"
#include "uiextension/views/canvas_registry.h"

class CPaintManagerUI;

// The tiles of a rectangle split into columns × rows, row by row: edges at rounded fractions,
// sizes of the rounded tile size, cut to the rectangle.
std::vector<platform::RectF> SplitIntoTiles(const platform::RectF& rect, int columns, int rows);

class MultiThreadRender {
 public:
  static constexpr int kThreadCount = 4;  // the caller and three workers
  static constexpr int kTileColumns = 2;
  static constexpr int kTileRows = 2;
  static constexpr int kWorkerCount = kThreadCount - 1;

  static MultiThreadRender& GetInstance();

  // The canvas worker k (0 … 2) draws on for the manager's window; none without a buffer.
  platform::Canvas* GetThreadCanvas(int worker, CPaintManagerUI* manager);
  // Draws src of image into dst on canvas in four tiles; returns when all are drawn.
  void MultiPaintImage(platform::Canvas& canvas, const platform::ImageView& image, const platform::RectF& src,
                       const platform::RectF& dst, const platform::Paint& paint, CPaintManagerUI* manager);

  // The names the workers were given ("SkiaMultiThreadRenderPool.1" …); empty until the
  // first MultiPaintImage starts them.
  std::vector<std::string> WorkerNames() const;

 private:
  MultiThreadRender() = default;
  void StartWorkers();
  void Post(std::function<void()> task);
  void WorkerLoop();
  void WatchWindow(CPaintManagerUI* manager);

  std::array<CanvasRegistry::WindowCanvasMap, kWorkerCount> worker_canvases_;
  std::set<CPaintManagerUI*> watched_windows_;
  std::vector<std::thread> workers_;
  std::vector<std::string> worker_names_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};
