/*
 * Keeps one process-wide count of reserved pixels, which Reserve raises with a compare-and-swap. A
 * reservation gives its pixels back when it is destroyed or moved over. A moved-from reservation
 * holds 0 and gives back nothing.
 */
#include "paint/image_pixel_budget.h"

#include <algorithm>
#include <atomic>

namespace {

// Images may be released from the render pool's workers; the count stays exact either way.
std::atomic<int64_t> g_total_pixels{0};
std::atomic<int64_t> g_max_total_pixels{ImagePixelReservation::kMaxTotalPixels};

}  // namespace

std::optional<ImagePixelReservation> ImagePixelReservation::Reserve(int64_t pixels) {
  const int64_t budget = g_max_total_pixels.load();
  if (pixels < 0 || pixels > budget) return std::nullopt;
  int64_t total = g_total_pixels.load();
  // compare_exchange_weak reloads total when another thread changed it, or on a spurious failure,
  // so the budget test is redone against the fresh total before each attempt.
  do {
    if (total + pixels > budget) return std::nullopt;
  } while (!g_total_pixels.compare_exchange_weak(total, total + pixels));
  return ImagePixelReservation(pixels);
}

int64_t ImagePixelReservation::TotalPixels() { return g_total_pixels.load(); }

void ImagePixelReservation::SetMaxTotalPixelsForTesting(int64_t pixels) {
  // Only later Reserve calls see the new cap; pixels already held stay counted, even above a
  // lowered budget.
  g_max_total_pixels = pixels > 0 ? std::min(pixels, kMaxTotalPixels) : kMaxTotalPixels;
}

ImagePixelReservation& ImagePixelReservation::operator=(ImagePixelReservation&& other) noexcept {
  if (this != &other) {
    Release();
    pixels_ = other.pixels_;
    other.pixels_ = 0;
  }
  return *this;
}

void ImagePixelReservation::Release() {
  g_total_pixels -= pixels_;
  pixels_ = 0;
}
