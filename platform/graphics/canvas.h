#pragma once
// The vector canvas: anti-aliased shapes, gradients, blur and dashes drawn straight into
// 32-bit premultiplied BGRA pixels that belong to someone else (a bitmap, a layer). Where to
// draw (the transform and the clip, on a save stack) is the canvas's; how to draw is the
// Paint's. A device context's clip region never applies here, only the canvas's own clips.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry/canvas_geometry.h"
#include "platform/geometry/paint_budget.h"
#include "platform/graphics/paint.h"
#include "platform/graphics/path.h"
#include "platform/text/text_run.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

enum class ClipOp { kIntersect, kDifference };

// Pixels the canvas reads from: premultiplied BGRA, rows `stride` bytes apart.
struct ImageView {
  const uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
};

// Blurs reach 3 sigma; sigmas beyond this are drawn at it, which keeps blur buffers within a
// fixed margin of the pixels a draw can change.
inline constexpr float kMaxCanvasBlurSigma = 256.0f;

class Canvas {
 public:
  // The pixels must outlive the canvas. Sizes of 0 or less give a canvas that draws nothing.
  Canvas(uint8_t* pixels, int32_t width, int32_t height, int32_t stride);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t* Pixels() const { return pixels_; }

  // --- State: transform and clip ---
  // Returns the save count before saving (1 for a fresh canvas).
  int Save();
  // Without a matching Save, nothing happens.
  void Restore();
  int SaveCount() const { return static_cast<int>(states_.size()); }
  void RestoreToCount(int count);

  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void Concat(const Matrix& matrix);
  void ResetMatrix();
  const Matrix& TotalMatrix() const { return states_.back().matrix; }

  void ClipRect(const RectF& rect, ClipOp op = ClipOp::kIntersect, bool anti_alias = false);
  void ClipRRect(const RRect& rrect, ClipOp op = ClipOp::kIntersect, bool anti_alias = false);
  void ClipPath(const Path& path, ClipOp op = ClipOp::kIntersect, bool anti_alias = false);
  // Device pixels the clip may let through (a bounding box), cut to the pixels.
  Rect DeviceClipBounds() const;
  // Gives this canvas the other's total transform and clip (on top of its current state).
  void CopyStateFrom(const Canvas& other);

  // --- Drawing ---
  // Sets every pixel inside the clip to colour (premultiplied, replacing what was there).
  void Clear(uint32_t color);
  void DrawRect(const RectF& rect, const Paint& paint);
  void DrawRRect(const RRect& rrect, const Paint& paint);
  // The area between outer and inner (a ring); all of outer when inner is empty.
  void DrawDRRect(const RRect& outer, const RRect& inner, const Paint& paint);
  void DrawCircle(PointF centre, float radius, const Paint& paint);
  void DrawPath(const Path& path, const Paint& paint);
  // src of the image stretched into dst; sampling may read image pixels just outside src.
  void DrawImageRect(const ImageView& image, const RectF& src, const RectF& dst, const Paint& paint);
  // The whole image into dst, its corners kept, edges stretched along one axis and the
  // centre (the part inside `centre`, in image pixels) stretched in both; corners shrink
  // proportionally when dst is smaller than they are.
  void DrawImageNine(const ImageView& image, const Rect& centre, const RectF& dst, const Paint& paint);
  // Code units [start, end) of the run, their left edge at x and baseline at y, filled with
  // the paint.
  void DrawText(const TextRun& run, size_t start, size_t end, float x, float y, const Paint& paint);

  // The paint-budget units that DrawImageRect(…, src, dst, paint) charges in the current state,
  // for a caller that charges a drawing made of parts as one operation.
  int64_t ImageRectUnits(const RectF& src, const RectF& dst, const Paint& paint) const;

 private:
  struct ClipRecord {
    Path path;  // in device pixels
    ClipOp op;
    bool anti_alias;
  };
  struct State {
    Matrix matrix;
    std::vector<ClipRecord> clips;  // applied on top of the previous state's
  };

  void ApplyClip(const Path& device_path, ClipOp op, bool anti_alias);
  void ClipDevicePath(Path local_path, ClipOp op, bool anti_alias);
  // Draws the geometry that `add_path` builds (in local coordinates) with the paint.
  void DrawGeometry(const Path& local_path, const Paint& paint);
  // A blurred rounded rectangle drawn from a small blurred mask stretched along its straight
  // sides; false when the paint or transform needs the general path.
  bool DrawBlurredRRect(const RRect& rrect, const Paint& paint);
  void DrawImageIntoRect(cairo_surface_t* image, const RectF& src, const RectF& dst, const Paint& paint);
  // The pixels an image drawn from src into dst can touch, and what each costs.
  PaintWork ImageWork(const RectF& src, const RectF& dst) const;
  bool Drawable() const;

  uint8_t* pixels_;
  int32_t width_;
  int32_t height_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  std::vector<State> states_;
};

}  // namespace platform
