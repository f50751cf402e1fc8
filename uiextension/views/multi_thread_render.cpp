/*
 * Splits one image draw into a 2×2 grid of tiles and draws them at the same time. The caller draws
 * tile 0 while three lazily started worker threads draw the others on per-worker canvases for the
 * same window. The paint budget is charged once for the whole image, and Prepaid scopes stop the
 * tile draws from charging again. A shared token whose destructor fulfils a promise tracks
 * completion, and the workers take tasks from one mutex-guarded queue. Cached worker canvases are
 * erased when the window's root control is destroyed.
 */
#include "uiextension/views/multi_thread_render.h"

#include <pthread.h>

#include <cmath>
#include <future>
#include <memory>

#include "controls/control.h"
#include "paint/paint_manager.h"

namespace {

// std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
float RoundHalfAway(float v) { return std::round(v); }

// Fulfils the promise when the last holder lets go.
class AutoComplte {
 public:
  explicit AutoComplte(std::promise<int> promise) : promise_(std::move(promise)) {}
  // The value itself is unused; only the future becoming ready matters.
  ~AutoComplte() { promise_.set_value(0); }
  AutoComplte(const AutoComplte&) = delete;
  AutoComplte& operator=(const AutoComplte&) = delete;

 private:
  std::promise<int> promise_;
};

// Copies the caller canvas's state onto the worker canvas for this one draw, then restores the
// worker canvas, so no task leaves state behind for the next.
void DrawTile(platform::Canvas& target, const platform::Canvas& source_state, const platform::ImageView& image,
              const platform::RectF& src, const platform::RectF& dst, const platform::Paint& paint) {
  const platform::Paint copy = paint;
  const platform::PaintBudget::Prepaid paid;  // the caller charged the whole image
  const int saved = target.Save();
  target.CopyStateFrom(source_state);
  target.DrawImageRect(image, src, dst, copy);
  target.RestoreToCount(saved);
}

}  // namespace

// Worked: a rect from 0 to 101 in two columns has tw 50.5; tile 0 spans 0 to 51 and tile 1 spans
// 51 to min(102, 101), which is 101.
std::vector<platform::RectF> SplitIntoTiles(const platform::RectF& rect, int columns, int rows) {
  std::vector<platform::RectF> tiles;
  const float tw = rect.Width() / static_cast<float>(columns), th = rect.Height() / static_cast<float>(rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const float left = RoundHalfAway(rect.left + static_cast<float>(i) * tw);
      const float top = RoundHalfAway(rect.top + static_cast<float>(j) * th);
      tiles.push_back({left, top, std::min(left + RoundHalfAway(tw), rect.right),
                       std::min(top + RoundHalfAway(th), rect.bottom)});
    }
  }
  return tiles;
}

MultiThreadRender& MultiThreadRender::GetInstance() {
  static MultiThreadRender* render = new MultiThreadRender();  // its workers run until the process ends
  return *render;
}

platform::Canvas* MultiThreadRender::GetThreadCanvas(int worker, CPaintManagerUI* manager) {
  // Worker indexes outside 0 to kWorkerCount-1 get no canvas.
  if (worker < 0 || worker >= kWorkerCount) return nullptr;
  // Each worker has its own window-to-canvas map, so one window gets a separate canvas per worker.
  platform::Canvas* canvas = CanvasRegistry::WindowCanvasFor(manager, worker_canvases_[worker]);
  if (canvas) WatchWindow(manager);
  return canvas;
}

void MultiThreadRender::WatchWindow(CPaintManagerUI* manager) {
  // insert reports false for a window already watched, so each window registers its destroy
  // callback at most once.
  if (!watched_windows_.insert(manager).second) return;
  // The callback is added only when the root is a CControlUI; it erases the window from every
  // worker map and from the watched set.
  if (auto* root = dynamic_cast<CControlUI*>(manager->GetRoot())) {
    root->AddDestroyCallback([this, manager] {
      for (auto& map : worker_canvases_) map.erase(manager);
      watched_windows_.erase(manager);
    });
  }
}

void MultiThreadRender::MultiPaintImage(platform::Canvas& canvas, const platform::ImageView& image,
                                        const platform::RectF& src, const platform::RectF& dst,
                                        const platform::Paint& paint, CPaintManagerUI* manager) {
  // The image is one operation: charged whole here, its tiles drawn without charging again.
  if (!platform::PaintBudget::Charge(canvas.ImageRectUnits(src, dst, paint))) return;
  const platform::PaintBudget::Prepaid paid;
  // The source and destination are split on the same grid, so tile k of src maps to tile k of dst.
  const auto src_tiles = SplitIntoTiles(src, kTileColumns, kTileRows);
  const auto dst_tiles = SplitIntoTiles(dst, kTileColumns, kTileRows);
  StartWorkers();
  std::promise<int> promise;
  std::future<int> done = promise.get_future();
  // The caller holds one reference and each posted task captures another; done becomes ready when
  // the last one is released.
  auto token = std::make_shared<AutoComplte>(std::move(promise));
  // k runs from 1 to 3, and tile k goes to worker k-1.
  for (int k = 1; k < kThreadCount; ++k) {
    platform::Canvas* worker_canvas = GetThreadCanvas(k - 1, manager);
    if (!worker_canvas) {
      // No window buffer for the worker: the caller draws this tile itself.
      canvas.DrawImageRect(image, src_tiles[k], dst_tiles[k], paint);
      continue;
    }
    // The image and paint are captured by value and the caller's canvas by reference, which stays
    // valid because the caller waits below.
    Post([worker_canvas, &canvas, token, image, paint, src = src_tiles[k], dst = dst_tiles[k]] {
      DrawTile(*worker_canvas, canvas, image, src, dst, paint);
    });
  }
  // The workers read the caller's canvas state meanwhile, so it is drawn on as it stands.
  canvas.DrawImageRect(image, src_tiles[0], dst_tiles[0], paint);
  // The caller drops its own reference first; without this the wait below would never end.
  token.reset();
  done.wait();
}

void MultiThreadRender::StartWorkers() {
  // Workers are started once, on the first call; later calls return here.
  if (!workers_.empty()) return;
  for (int i = 1; i <= kWorkerCount; ++i) {
    // Numbered from 1; cut to 15 characters, all three names become "SkiaMultiThread".
    worker_names_.push_back("SkiaMultiThreadRenderPool." + std::to_string(i));
    workers_.emplace_back([this] { WorkerLoop(); });
    // The system keeps 15 characters of a thread name; the full name stays in WorkerNames.
    pthread_setname_np(workers_.back().native_handle(), worker_names_.back().substr(0, 15).c_str());
  }
}

// Returns a copy of the list.
std::vector<std::string> MultiThreadRender::WorkerNames() const { return worker_names_; }

void MultiThreadRender::Post(std::function<void()> task) {
  {
    // The lock covers only the push; notify_one runs after it is released and wakes one waiting
    // worker.
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void MultiThreadRender::WorkerLoop() {
  // Never returns; each worker serves the shared queue for the life of the process.
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      // The predicate absorbs spurious wakeups; a worker sleeps only while the queue is empty.
      wake_.wait(lock, [this] { return !tasks_.empty(); });
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs outside the lock, so other workers can take tasks meanwhile.
    task();
  }
}
