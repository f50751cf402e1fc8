#pragma once
// All decoded images and rasterised SVG documents alive at once share one pixel budget, so
// that a layout naming many large images (or one SVG at many sizes) cannot exhaust memory:
// an image the budget cannot take is not loaded, as a broken file is not.

#include <cstdint>
#include <optional>

class ImagePixelReservation {
 public:
  // 16,384 × 16,384: one image of the largest allowed size, 1 GiB of pixels.
  static constexpr int64_t kMaxTotalPixels = int64_t{1} << 28;

  // Pixels for an image about to be decoded; none when the budget cannot take them.
  static std::optional<ImagePixelReservation> Reserve(int64_t pixels);
  // Pixels held by all live reservations.
  static int64_t TotalPixels();
  // A smaller budget for fuzzing, where every input must stay small; 0 restores the standard.
  static void SetMaxTotalPixelsForTesting(int64_t pixels);

  ImagePixelReservation() = default;
  ~ImagePixelReservation() { Release(); }
  ImagePixelReservation(ImagePixelReservation&& other) noexcept : pixels_(other.pixels_) { other.pixels_ = 0; }
  ImagePixelReservation& operator=(ImagePixelReservation&& other) noexcept;
  ImagePixelReservation(const ImagePixelReservation&) = delete;
  ImagePixelReservation& operator=(const ImagePixelReservation&) = delete;

 private:
  explicit ImagePixelReservation(int64_t pixels) : pixels_(pixels) {}
  void Release();

  int64_t pixels_ = 0;
};
