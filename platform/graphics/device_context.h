#pragma once
// Drawing into a selected 32-bit bitmap. Callers use logical coordinates, which the viewport
// origin maps to device pixels (device = logical + origin); the clip region is held in device
// pixels. Every operation composites source-over with premultiplied alpha and coverage, inside
// the clip and the bitmap, so black stays black and opaque. Colours are straight 0xAARRGGBB.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/geometry/paint_budget.h"
#include "platform/geometry/region.h"
#include "platform/geometry/rounded_rect.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/pen.h"

typedef struct _cairo cairo_t;

namespace platform {

enum class GradientDirection { kHorizontal, kVertical };

class DeviceContext {
 public:
  // Until a bitmap is selected the context draws into a 1 × 1 bitmap of its own.
  DeviceContext();
  explicit DeviceContext(Bitmap& bitmap);
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Selects bitmap (none: the context's own 1 × 1 bitmap) and returns the one selected before
  // (none when that was the context's own). The bitmap must outlive its selection.
  Bitmap* SelectBitmap(Bitmap* bitmap);
  const Bitmap& SelectedBitmap() const { return *selected_; }

  Point ViewportOrigin() const { return origin_; }
  // Returns the previous origin.
  Point SetViewportOrigin(Point origin);

  // The clip in device pixels, already cut to the bitmap. Without a clip of its own the
  // context clips to the whole bitmap.
  const Region& ClipRegion() const { return effective_clip_; }
  // Bounding box of ClipRegion in logical coordinates; all zero when nothing can be drawn.
  Rect ClipBox() const;
  // Replaces the clip with a device region.
  void SetClipRegion(const Region& device_region);
  // Back to clipping to the whole bitmap.
  void ResetClip();
  void IntersectClip(const Region& device_region);
  void IntersectClipRect(const Rect& logical_rect);
  // A stack of saved clips; RestoreClip with nothing saved does nothing.
  void SaveClip();
  void RestoreClip();

  void FillRect(const Rect& rect, uint32_t color);
  // Channels run linearly from `from` at the start edge to `to` at the end edge: pixel column
  // (or row) i of n takes from + (to − from) × i / n, truncated, so the last one stops a step
  // short of `to`. Alpha is interpolated like the other channels.
  void FillGradient(const Rect& rect, uint32_t from, uint32_t to, GradientDirection direction);

  // Aliased pen drawing: the end point of a line is not drawn; an outline lies inside its box.
  void DrawLine(Point from, Point to, const Pen& pen);
  void StrokeRect(const Rect& box, const Pen& pen);

  // Anti-aliased shapes; the stroke is centred on the outline and leaves the inside unfilled.
  void StrokeRoundedRect(const RoundedRect& shape, double pen_width, uint32_t color);
  void FillRoundedRect(const RoundedRect& shape, uint32_t color);

  // Replaces the pixels of target (colour and alpha) with source_rect of source, stretched
  // when the sizes differ. Parts of source_rect outside source draw nothing.
  void CopyBitmap(const Bitmap& source, const Rect& source_rect, const Rect& target);
  // Source-over with the source's per-pixel premultiplied alpha, scaled by opacity / 255;
  // stretched when the sizes differ.
  void BlendBitmap(const Bitmap& source, const Rect& source_rect, const Rect& target, uint8_t opacity);

  // A right-to-left layout mirrors x in the window; only the vector canvas's callers ask.
  void SetLayoutRightToLeft(bool rtl) { right_to_left_ = rtl; }
  bool IsLayoutRightToLeft() const { return right_to_left_; }

  // Runs draw with a cairo context on the selected bitmap, translated by the viewport origin
  // and clipped to the clip region, for drawing this class has no operation for. `work` (its
  // reach in logical coordinates) is charged first; draw does not run when the paint budget
  // refuses it.
  void DrawWithCairo(const PaintWork& work, const std::function<void(cairo_t*)>& draw);

 private:
  enum class BlitMode { kCopy, kBlend };

  Rect BitmapBounds() const { return {0, 0, selected_->Width(), selected_->Height()}; }
  Rect ToDevice(const Rect& logical) const;
  void UpdateEffectiveClip();
  void FillSpans(const std::vector<Rect>& device_spans, uint32_t color);
  void Blit(const Bitmap& source, const Rect& source_rect, const Rect& target, BlitMode mode, uint8_t opacity);
  // Charges `work` (in device pixels) and, if the budget takes it, runs draw.
  void WithDeviceCairo(const PaintWork& work, const std::function<void(cairo_t*)>& draw);

  Bitmap own_bitmap_{1, 1};
  Bitmap* selected_ = &own_bitmap_;
  Point origin_;
  std::optional<Region> clip_;  // none: the whole bitmap
  Region effective_clip_;
  std::vector<std::optional<Region>> saved_clips_;
  bool right_to_left_ = false;
};

}  // namespace platform
