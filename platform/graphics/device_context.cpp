/*
 * Draws into the selected bitmap for a device context. Each drawing call adds the viewport origin
 * to its logical coordinates, describes its reach and cost as a PaintWork, and hands a lambda to
 * WithDeviceCairo. WithDeviceCairo charges the paint budget, wraps the selected bitmap in a fresh
 * cairo context clipped to the effective clip's rectangles, and runs the lambda. The effective
 * clip is the bitmap bounds cut by the optional own clip, and it is recomputed whenever either
 * changes. Pen lines and outlines become span rectangles that are filled without anti-aliasing.
 */
#include "platform/graphics/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/geometry/coordinate_limit.h"
#include "platform/graphics/cairo_surface.h"
#include "platform/graphics/pen_spans.h"

namespace platform {
namespace {

// The byte at `shift` scaled to [0, 1]; for example, 0x80 gives 128 / 255 ≈ 0.502.
double Channel(uint32_t color, int shift) { return static_cast<double>((color >> shift) & 0xFF) / 255.0; }

// Red sits at bits 16–23, green at 8–15, blue at 0–7 and alpha at 24–31; cairo takes these as
// straight, unpremultiplied components.
void SetSourceColor(cairo_t* cr, uint32_t color) {
  cairo_set_source_rgba(cr, Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
}

// Step i of a ramp of n steps: each channel is c1 + (c2 − c1) × i / n, truncated, so the first
// step is exactly `from` and `to` lies one step past the last.
uint32_t RampColor(uint32_t from, uint32_t to, int64_t i, int64_t n) {
  // For example, with channel values 0 to 255 over n = 4, the steps are 0, 63, 127 and 191. The
  // division truncates toward zero, so a falling channel from 255 to 0 gives 255 and then 192 at i
  // = 1.
  uint32_t color = 0;
  for (const int shift : {0, 8, 16, 24}) {
    const int64_t a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    color |= static_cast<uint32_t>(a + (b - a) * i / n) << shift;
  }
  return color;
}

// Each colour channel becomes round(c × alpha / 255) through the +127. For example, 200 at alpha
// 128 gives 100. Alpha 0 gives all zero, and opaque colours pass unchanged.
uint32_t Premultiplied(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  if (alpha == 255) return argb;
  uint32_t color = alpha << 24;
  for (const int shift : {0, 8, 16}) color |= ((((argb >> shift) & 0xFF) * alpha + 127) / 255) << shift;
  return color;
}

void AddRect(cairo_t* cr, const Rect& rect) {
  cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
}

// All rectangles form one path and are filled once, so overlapping spans are painted a single
// time. With anti-aliasing off, integer rectangles cover whole pixels only; the setting dies with
// the per-call context.
void FillRectsWithSource(cairo_t* cr, const std::vector<Rect>& rects) {
  for (const Rect& rect : rects) AddRect(cr, rect);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(cr);
}

// The shape's outline in cairo coordinates, where a pixel centre lies half a pixel in. The
// edges are clamped one by one, so a shape reaching past the limit keeps its visible part.
void AddRoundedRectPath(cairo_t* cr, const RoundedRect& shape, Point origin) {
  const double x = ClampCoordinate(shape.x + origin.x + 0.5), y = ClampCoordinate(shape.y + origin.y + 0.5);
  const double right = ClampCoordinate(shape.x + origin.x + 0.5 + shape.width);
  const double bottom = ClampCoordinate(shape.y + origin.y + 0.5 + shape.height);
  // The radius is never negative. A zero radius skips every arc, so the lines meet in square
  // corners.
  const double r = std::max(0.0, ClampCoordinate(shape.radius));
  constexpr double kQuarter = std::numbers::pi / 2;
  const auto corner = [&](double cx, double cy, double start) {
    if (r > 0) cairo_arc(cr, cx, cy, r, start, start + kQuarter);
  };
  // Discards any earlier path. The outline runs clockwise on screen: along the top edge, then
  // through the top-right arc starting at −π/2, and so on around.
  cairo_new_path(cr);
  cairo_move_to(cr, x + r, y);
  cairo_line_to(cr, right - r, y);
  corner(right - r, y + r, -kQuarter);
  cairo_line_to(cr, right, bottom - r);
  corner(right - r, bottom - r, 0);
  cairo_line_to(cr, x + r, bottom);
  corner(x + r, bottom - r, kQuarter);
  cairo_line_to(cr, x, y + r);
  corner(x + r, y + r, 2 * kQuarter);
  cairo_close_path(cr);
}

// Device pixels a rounded rectangle (and a pen of this width centred on its outline) can touch.
Rect ShapeReach(const RoundedRect& shape, Point origin, double pen_width) {
  const double pad = std::ceil(std::min(pen_width, static_cast<double>(kCoordinateLimit)) / 2) + 1;
  const auto edge = [](double v) { return ClampCoordinate(static_cast<int64_t>(ClampCoordinate(v))); };
  return {edge(shape.x + origin.x - pad), edge(shape.y + origin.y - pad),
          edge(shape.x + origin.x + shape.width + pad), edge(shape.y + origin.y + shape.height + pad)};
}

bool IsDrawableShape(const RoundedRect& shape) {
  // Written so that NaN sizes count as not drawable.
  return shape.width >= 0 && shape.height >= 0;
}

}  // namespace

// The effective clip is set at once, so ClipRegion is valid for the context's own 1 × 1 bitmap.
DeviceContext::DeviceContext() { UpdateEffectiveClip(); }

DeviceContext::DeviceContext(Bitmap& bitmap) : selected_(&bitmap) { UpdateEffectiveClip(); }

// `previous` is read before `selected_` changes. The own clip is kept, but the effective clip is
// recomputed because it is cut to the new bitmap's bounds.
Bitmap* DeviceContext::SelectBitmap(Bitmap* bitmap) {
  Bitmap* previous = selected_ == &own_bitmap_ ? nullptr : selected_;
  selected_ = bitmap != nullptr ? bitmap : &own_bitmap_;
  UpdateEffectiveClip();
  return previous;
}

// The clip is held in device pixels, so moving the origin shifts where logical coordinates land
// but not the clip.
Point DeviceContext::SetViewportOrigin(Point origin) { return std::exchange(origin_, origin); }

Rect DeviceContext::ClipBox() const {
  if (effective_clip_.IsEmpty()) return {};
  const Rect box = effective_clip_.BoundingBox();
  // Each edge is computed in 64 bits and then saturated. For example, device box (10, 10, 50, 30)
  // with origin (5, −5) gives (5, 15, 45, 35).
  const auto logical = [](int32_t device, int32_t origin) { return Saturate(int64_t{device} - origin); };
  return {logical(box.left, origin_.x), logical(box.top, origin_.y), logical(box.right, origin_.x),
          logical(box.bottom, origin_.y)};
}

void DeviceContext::SetClipRegion(const Region& device_region) {
  // The region is stored uncut; only the effective clip is cut to the bitmap.
  clip_ = device_region;
  UpdateEffectiveClip();
}

void DeviceContext::ResetClip() {
  clip_.reset();
  UpdateEffectiveClip();
}

void DeviceContext::IntersectClip(const Region& device_region) {
  // With no own clip yet, the region itself becomes the clip, uncut by the bitmap, so a larger
  // bitmap selected later exposes more of it.
  clip_ = clip_ ? clip_->Intersect(device_region) : device_region;
  UpdateEffectiveClip();
}

void DeviceContext::IntersectClipRect(const Rect& logical_rect) { IntersectClip(Region::FromRect(ToDevice(logical_rect))); }

// The optional itself is pushed, so restoring can bring back "no own clip" too.
void DeviceContext::SaveClip() { saved_clips_.push_back(clip_); }

void DeviceContext::RestoreClip() {
  if (saved_clips_.empty()) return;
  clip_ = std::move(saved_clips_.back());
  saved_clips_.pop_back();
  UpdateEffectiveClip();
}

void DeviceContext::FillRect(const Rect& rect, uint32_t color) { FillSpans({ToDevice(rect)}, color); }

void DeviceContext::FillGradient(const Rect& rect, uint32_t from, uint32_t to, GradientDirection direction) {
  // The ramp covers only this box. The cairo clip still cuts it to the region's exact shape.
  const Rect visible = ToDevice(rect).Intersect(effective_clip_.BoundingBox());
  if (visible.IsEmpty()) return;
  const bool horizontal = direction == GradientDirection::kHorizontal;
  // Steps count from the unclamped edge, so a rectangle reaching past the coordinate limit
  // keeps its slope; only the visible pixels of the ramp are computed.
  const int64_t start = horizontal ? int64_t{rect.left} + origin_.x : int64_t{rect.top} + origin_.y;
  // For example, a rectangle with left 0 and right 100, origin x 10 and visible columns 30 to 60
  // gives start 10 and steps 100. The first visible pixel then takes step i = 20 of 100.
  const int64_t steps = horizontal ? int64_t{rect.right} - rect.left : int64_t{rect.bottom} - rect.top;
  const int32_t first = horizontal ? visible.left : visible.top;
  const int32_t length = horizontal ? visible.Width() : visible.Height();
  Bitmap ramp(horizontal ? length : 1, horizontal ? 1 : length);
  uint8_t* pixels = ramp.Pixels();
  for (int32_t k = 0; k < length; ++k) {
    // Ramp pixels are stored premultiplied, as the composited bitmap pixels are, in host byte
    // order.
    const uint32_t pixel = Premultiplied(RampColor(from, to, int64_t{first} + k - start, steps));
    std::memcpy(pixels + 4 * static_cast<size_t>(k), &pixel, 4);
  }
  const CairoSurface surface = ReadOnlySurfaceOver(ramp, {0, 0, ramp.Width(), ramp.Height()});
  // The reach is the visible box at the gradient per-pixel cost, plus a fixed cost of one unit per
  // computed ramp entry.
  WithDeviceCairo({visible, PaintCost::kGradient, length}, [&](cairo_t* cr) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
    cairo_matrix_t matrix;
    // The pattern matrix maps device space to ramp space, so device column visible.left + k reads
    // ramp entry k.
    cairo_matrix_init_translate(&matrix, -visible.left, -visible.top);
    cairo_pattern_set_matrix(pattern, &matrix);
    // The one-pixel ramp is repeated across the other axis. It covers the visible part along
    // its own, so repeating gives what spreading its edge would, and has a fast path in pixman
    // (spreading goes pixel by pixel).
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    // Nearest sampling makes each device pixel take exactly one ramp entry.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    // The source keeps its own reference, so the pattern can be released here.
    cairo_pattern_destroy(pattern);
    FillRectsWithSource(cr, {visible});
  });
}

void DeviceContext::DrawLine(Point from, Point to, const Pen& pen) {
  const auto device = [this](Point p) {
    // The addition is done in 64 bits and saturated, so coordinates near the int32 limits cannot
    // overflow.
    return Point{Saturate(int64_t{p.x} + origin_.x), Saturate(int64_t{p.y} + origin_.y)};
  };
  FillSpans(LineSpans(device(from), device(to), pen, effective_clip_.BoundingBox()), pen.color);
}

void DeviceContext::StrokeRect(const Rect& box, const Pen& pen) {
  FillSpans(OutlineSpans(ToDevice(box), pen, effective_clip_.BoundingBox()), pen.color);
}

void DeviceContext::StrokeRoundedRect(const RoundedRect& shape, double pen_width, uint32_t color) {
  // The comparison is written negated so that a NaN pen width is rejected as well.
  if (!IsDrawableShape(shape) || !(pen_width > 0)) return;
  WithDeviceCairo({ShapeReach(shape, origin_, pen_width)}, [&](cairo_t* cr) {
    AddRoundedRectPath(cr, shape, origin_);
    cairo_set_line_width(cr, std::min(pen_width, static_cast<double>(kCoordinateLimit)));
    SetSourceColor(cr, color);
    cairo_stroke(cr);
  });
}

void DeviceContext::FillRoundedRect(const RoundedRect& shape, uint32_t color) {
  if (!IsDrawableShape(shape)) return;
  WithDeviceCairo({ShapeReach(shape, origin_, 0)}, [&](cairo_t* cr) {
    AddRoundedRectPath(cr, shape, origin_);
    SetSourceColor(cr, color);
    cairo_fill(cr);
  });
}

void DeviceContext::CopyBitmap(const Bitmap& source, const Rect& source_rect, const Rect& target) {
  Blit(source, source_rect, target, BlitMode::kCopy, 255);
}

void DeviceContext::BlendBitmap(const Bitmap& source, const Rect& source_rect, const Rect& target, uint8_t opacity) {
  // Returns before the budget is charged, so invisible blends cost nothing.
  if (opacity == 0) return;
  Blit(source, source_rect, target, BlitMode::kBlend, opacity);
}

void DeviceContext::Blit(const Bitmap& source, const Rect& source_rect, const Rect& target, BlitMode mode,
                         uint8_t opacity) {
  if (source_rect.IsEmpty() || target.IsEmpty()) return;
  // `part` is source_rect cut to the source bitmap.
  const Rect part = source_rect.Intersect({0, 0, source.Width(), source.Height()});
  if (part.IsEmpty()) return;
  // Where `part` lands: source_rect maps onto target, in device space.
  const double scale_x = static_cast<double>(int64_t{target.right} - target.left) /
                         static_cast<double>(int64_t{source_rect.right} - source_rect.left);
  const double scale_y = static_cast<double>(int64_t{target.bottom} - target.top) /
                         static_cast<double>(int64_t{source_rect.bottom} - source_rect.top);
  const double left = static_cast<double>(int64_t{target.left} + origin_.x) + static_cast<double>(int64_t{part.left} - source_rect.left) * scale_x;
  const double top = static_cast<double>(int64_t{target.top} + origin_.y) + static_cast<double>(int64_t{part.top} - source_rect.top) * scale_y;
  // Edges are rounded to the nearest pixel; a part that rounds to nothing returns below.
  const auto edge = [](double value) { return ClampCoordinate(static_cast<int64_t>(std::llround(ClampCoordinate(value)))); };
  const Rect device{edge(left), edge(top), edge(left + part.Width() * scale_x), edge(top + part.Height() * scale_y)};
  if (device.IsEmpty()) return;

  // Drawing a bitmap onto itself reads from a copy, so no pixel is read after it was written.
  std::optional<Bitmap> copy;
  if (&source == selected_) copy.emplace(source);
  const CairoSurface pixels = ReadOnlySurfaceOver(copy ? *copy : source, part);
  // When both scales are 1, `left` and `top` are integers, so nearest sampling copies pixels
  // exactly.
  const bool stretched = scale_x != 1.0 || scale_y != 1.0;
  // A filtered shrink reads every source pixel under each target pixel: the visible share
  // of the source counts as well.
  const int64_t shown = PaintBudget::Area(device.Intersect(effective_clip_.BoundingBox()));
  // For example, a 100×100 part shrunk to a 50×50 device rectangle that is half visible gives
  // shown 1250 and source_read 10000 × 1250 / 2500 = 5000. Unstretched copies add nothing.
  const int64_t source_read =
      stretched ? static_cast<int64_t>(static_cast<double>(PaintBudget::Area(part)) * static_cast<double>(shown) /
                                       static_cast<double>(PaintBudget::Area(device)))
                : 0;
  const PaintWork work{device, stretched ? PaintCost::kFiltered : PaintCost::kPlain, source_read * PaintCost::kFiltered};
  WithDeviceCairo(work, [&](cairo_t* cr) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels.get());
    cairo_matrix_t matrix;
    // The translation is applied first, so device x maps to (x − left) / scale_x. With left 10 and
    // scale 2, device x 30 maps to source x 10.
    cairo_matrix_init_scale(&matrix, 1.0 / scale_x, 1.0 / scale_y);
    cairo_matrix_translate(&matrix, -left, -top);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Padding keeps the filter from fading the edges of a stretched part into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, stretched ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    AddRect(cr, device);
    // The SOURCE operator replaces colour and alpha inside the rectangle. Blending instead clips
    // to the rectangle and paints over the existing pixels with the opacity as a constant alpha.
    if (mode == BlitMode::kCopy) {
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_fill(cr);
    } else {
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, opacity / 255.0);
    }
  });
}

void DeviceContext::DrawWithCairo(const PaintWork& work, const std::function<void(cairo_t*)>& draw) {
  // The reach moves to device space for charging. The clip is installed before this translation,
  // so it stays in device pixels while draw works in logical coordinates.
  WithDeviceCairo({ToDevice(work.reach), work.per_pixel, work.fixed}, [&](cairo_t* cr) {
    cairo_translate(cr, origin_.x, origin_.y);
    draw(cr);
  });
}

Rect DeviceContext::ToDevice(const Rect& logical) const { return ClampedOffset(logical, origin_.x, origin_.y); }

void DeviceContext::UpdateEffectiveClip() {
  // Must run after every change to `clip_` or `selected_`, because drawing and ClipBox read only
  // `effective_clip_`.
  const Region bitmap = Region::FromRect(BitmapBounds());
  effective_clip_ = clip_ ? bitmap.Intersect(*clip_) : bitmap;
}

void DeviceContext::FillSpans(const std::vector<Rect>& device_spans, uint32_t color) {
  if (device_spans.empty()) return;
  // The union of all spans is what gets charged; an empty list returns before any charge.
  Rect reach = device_spans.front();
  for (const Rect& span : device_spans) reach = reach.Union(span);
  WithDeviceCairo({reach}, [&](cairo_t* cr) {
    SetSourceColor(cr, color);
    FillRectsWithSource(cr, device_spans);
  });
}

void DeviceContext::WithDeviceCairo(const PaintWork& work, const std::function<void(cairo_t*)>& draw) {
  // A refused charge draws nothing. Otherwise a new surface and context are made for this call, so
  // state that draw changes does not carry over to later calls.
  if (!PaintBudget::Charge(work, effective_clip_.BoundingBox())) return;
  CairoSurface surface = SurfaceOver(*selected_);
  const CairoContext cr(cairo_create(surface.get()));
  // An empty path clips everything away, so an empty clip region draws nothing.
  for (const Rect& rect : effective_clip_.Rects()) AddRect(cr.get(), rect);
  cairo_clip(cr.get());
  // The clip is already installed, so nothing draw paints can land outside the effective clip.
  draw(cr.get());
}

}  // namespace platform
