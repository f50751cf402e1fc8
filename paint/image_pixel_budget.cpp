#include "paint/image_pixel_budget.h"

#include <atomic>

namespace {

// Images may be released from the render pool's workers; the count stays exact either way.
std::atomic<int64_t> g_total_pixels{0};

}  // namespace

std::optional<ImagePixelReservation> ImagePixelReservation::Reserve(int64_t pixels) {
  if (pixels < 0 || pixels > kMaxTotalPixels) return std::nullopt;
  int64_t total = g_total_pixels.load();
  do {
    if (total + pixels > kMaxTotalPixels) return std::nullopt;
  } while (!g_total_pixels.compare_exchange_weak(total, total + pixels));
  return ImagePixelReservation(pixels);
}

int64_t ImagePixelReservation::TotalPixels() { return g_total_pixels.load(); }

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
