/*
 * Paints an extended control on the shared vector canvas: an outer shadow, a blurred copy of what
 * lies behind it, an optional cached layer, background colours and gradients, images, a border and
 * an inner shadow, all shaped by corner radii and an optional hollow. ExtendedPainter::Paint sets
 * the order. It narrows the paint rectangle to the shadow-grown extent, draws the shadow and the
 * backdrop, narrows again to the item, then either draws the layer or runs the base content inside
 * the shape clip. BeginShapeClip records its save depth in clip_save_depth, and EndShapeClip or
 * EndBorderScope must close each scope it opens.
 */
#include "uiextension/views/extended_painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/control.h"
#include "paint/paint_manager.h"
#include "platform/graphics/gaussian_blur.h"
#include "uiextension/views/canvas_registry.h"
#include "uiextension/views/gradient_direction.h"
#include "uiextension/views/multi_thread_render.h"

namespace {

using platform::Rect;
using platform::RectF;
using platform::RRect;

// Plain images wider or taller than this go to the render pool when it is on.
constexpr int32_t kPoolMinimumSide = 150;

platform::Paint FillPaint(uint32_t color) {
  platform::Paint paint;
  paint.color = color;
  paint.anti_alias = true;
  paint.style = platform::PaintStyle::kStrokeAndFill;
  paint.stroke_width = 0;
  return paint;
}

Rect Inflate(const Rect& r, int64_t dx, int64_t dy) {
  return Rect::FromWide(int64_t{r.left} - dx, int64_t{r.top} - dy, int64_t{r.right} + dx, int64_t{r.bottom} + dy);
}

// Copies rect (window pixels) of what the device context has painted into target at at.
void CopyPainted(const platform::DeviceContext& dc, const Rect& rect, platform::Bitmap& target, platform::Point at) {
  const platform::Bitmap& source = dc.SelectedBitmap();
  const platform::Point origin = dc.ViewportOrigin();
  const Rect device = rect.Offset(origin.x, origin.y);
  const Rect readable = device.Intersect({0, 0, source.Width(), source.Height()});
  for (int32_t y = readable.top; y < readable.bottom; ++y) {
    const int64_t ty = int64_t{at.y} + (y - device.top);
    if (ty < 0 || ty >= target.Height()) continue;
    const int64_t tx0 = int64_t{at.x} + (readable.left - device.left);
    // from and to trim each row to the columns that land inside the target. For example, tx0 = -5
    // with a 20-wide readable row and a 10-wide target gives from 5 and to 15, so row columns 5 to
    // 14 go to target columns 0 to 9.
    const int64_t from = std::max<int64_t>(0, -tx0), to = std::min<int64_t>(readable.Width(), target.Width() - tx0);
    if (to <= from) continue;
    const uint8_t* src = source.Pixels() + (static_cast<size_t>(y) * source.Width() + readable.left + from) * 4;
    uint8_t* dst = target.Pixels() + (static_cast<size_t>(ty) * target.Width() + tx0 + from) * 4;
    std::copy(src, src + (to - from) * 4, dst);
  }
}

platform::ImageView ViewOf(const platform::Bitmap& bitmap) {
  return {bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes()};
}

}  // namespace

Rect ExtendedPaintExtent(const Rect& item, const ExtensionAttributes& ext, const CPaintManagerUI* manager) {
  if (ext.shadow_blur_size <= 0) return item;
  const int32_t blur = manager ? manager->ScaleValue(ext.shadow_blur_size) : ext.shadow_blur_size;
  Rect e = Inflate(item, blur, blur);
  const platform::Point offset = ext.shadow_offset;
  // The blur grows every side, and the offset extends only the side it points to. For example,
  // item {0,0,100,50} with blur 10 at 100 percent and offset (4,-6) gives {-10,-16,114,60}.
  e = Rect::FromWide(int64_t{e.left} + std::min(offset.x, 0), int64_t{e.top} + std::min(offset.y, 0),
                     int64_t{e.right} + std::max(offset.x, 0), int64_t{e.bottom} + std::max(offset.y, 0));
  return e;
}

// --- Values ---

platform::Canvas* ExtendedPainter::Canvas() const { return CanvasRegistry::GetInstance().GetCanvas(control_.GetManager()); }

const Rect& ExtendedPainter::Item() const { return control_.GetItemRect(); }

int32_t ExtendedPainter::ScaleValue(int32_t v) const {
  const CPaintManagerUI* m = control_.GetManager();
  return m ? m->ScaleValue(v) : v;
}

float ExtendedPainter::ScaleFloat(float v) const {
  const CPaintManagerUI* m = control_.GetManager();
  const int32_t percent = m ? m->GetDpiScaler().ScalePercent() : 100;
  return percent == 100 ? v : v * static_cast<float>(percent) / 100.0f;
}

// Opacity beyond [0, 1] would wrap alpha; it is taken at the nearest end.
float ExtendedPainter::Opacity() const { return std::clamp(ext_.opacity, 0.0f, 1.0f); }

uint32_t ColorWithOpacity(uint32_t color, float opacity) {
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (opacity == 1.0f) return color;
  // Only the top alpha byte is scaled: 0x80FF0000 at opacity 0.5 becomes 0x40FF0000.
  const auto alpha = static_cast<uint32_t>(std::lround(static_cast<float>(color >> 24) * opacity));
  return (color & 0x00FFFFFF) | (alpha << 24);
}

uint32_t ExtendedPainter::WithOpacity(uint32_t color) const { return ColorWithOpacity(color, ext_.opacity); }

RRect ExtendedPainter::Shape() const {
  const RectF r = RectF::From(Item());
  if (ext_.corner_radii) {
    const auto& c = *ext_.corner_radii;
    const CPaintManagerUI* m = control_.GetManager();
    // The four radii are packed into a Rect's fields so one ScaleRect call scales them all. left,
    // top, right and bottom then read back as top-left, top-right, bottom-right and bottom-left.
    const Rect s = m ? m->GetDpiScaler().ScaleRect({c.top_left, c.top_right, c.bottom_right, c.bottom_left})
                     : Rect{c.top_left, c.top_right, c.bottom_right, c.bottom_left};
    return RRect::MakeCorners(r, static_cast<float>(s.left), static_cast<float>(s.top), static_cast<float>(s.right),
                              static_cast<float>(s.bottom));
  }
  const float radius = static_cast<float>(ScaleValue(ext_.corner_radius));
  return radius != 0 ? RRect::MakeRectXY(r, radius, radius) : RRect::MakeRect(r);
}

bool ExtendedPainter::HasRoundedShape() const { return ext_.corner_radii || ext_.corner_radius != 0; }

Rect ExtendedPainter::FillRect() const {
  const Rect& p = control_.GetPaintRect();
  // With a shadow the paint rectangle can reach into the shadow ring, so fills are cut back to the
  // item.
  return ext_.shadow_blur_size > 0 ? p.Intersect(Item()) : p;
}

ImagePaintParams ExtendedPainter::ImageParams() const {
  ImagePaintParams params;
  params.shadow_blur = ext_.shadow_blur_size;
  params.opacity = ext_.opacity;
  params.keep_unmirrored = ext_.keep_images_unmirrored;
  const float sx = ScaleFloat(ext_.image_blur.x), sy = ScaleFloat(ext_.image_blur.y);
  // Zero blur on both axes sets no filter, which keeps plain images eligible for the render pool.
  if (sx != 0 || sy != 0) params.image_filter = platform::BlurImageFilter{sx, sy};
  return params;
}

// --- The paint ---

bool ExtendedPainter::Paint(platform::DeviceContext& dc, const Rect& dirty, CControlUI* stop,
                            const std::function<bool(platform::DeviceContext&, const Rect&)>& base_content) {
  // Reaching the stop control paints nothing and returns false.
  if (stop == &control_) return false;
  const Rect extent = ExtendedPaintExtent(Item(), ext_, control_.GetManager());
  // The paint rectangle first covers the dirty area within the shadow-grown extent, so the shadow
  // and backdrop steps can reach beyond the item.
  control_.SetPaintRect(dirty.Intersect(extent));
  if (control_.GetPaintRect().IsEmpty()) return true;
  if (!Canvas()) return false;
  PaintOuterShadow();
  PaintBackdropBlur(dc);
  if (ext_.shadow_blur_size > 0) {
    // From here on everything paints only inside the item, so a dirty area that lies only in the
    // shadow ends here.
    control_.SetPaintRect(control_.GetPaintRect().Intersect(Item()));
    if (control_.GetPaintRect().IsEmpty()) return true;
  }
  if (ext_.layer && PaintLayer(dc, base_content)) return true;
  if (ext_.clip_children) {
    BeginShapeClip();
    // Switching the border pass off keeps base content from stroking the border inside the clip.
    // The border is then drawn once after the children, still inside the shape clip.
    ext_.border_pass_enabled = false;
  }
  const bool result = base_content(dc, control_.GetPaintRect());
  if (ext_.clip_children) {
    ext_.border_pass_enabled = true;
    control_.PaintBorder(dc);
    EndShapeClip();
  }
  return result;
}

void ExtendedPainter::BeginShapeClip() {
  platform::Canvas* canvas = Canvas();
  if (!canvas) return;
  // The returned save depth is recorded so EndShapeClip restores only when a scope is open.
  ext_.clip_save_depth = canvas->Save();
  const Rect& r = Item();
  const Rect& p = control_.GetPaintRect();
  if (HasRoundedShape()) canvas->ClipRRect(Shape(), platform::ClipOp::kIntersect, true);
  // The rectangle clip is added only when the paint rectangle differs from the item. It is not
  // anti-aliased, so it stays on pixel edges.
  if (!(r == p)) canvas->ClipRect(RectF::From(p), platform::ClipOp::kIntersect, false);
  const Rect& hollow = ext_.hollow_rect;
  if (!hollow.IsEmpty()) {
    const CPaintManagerUI* m = control_.GetManager();
    // The hollow is unscaled and relative to the item's top-left. For example, hollow
    // {10,10,30,30} on an item at (100,50) at 100 percent cuts out {110,60,130,80}.
    const Rect h = (m ? m->GetDpiScaler().ScaleRect(hollow) : hollow).Offset(r.left, r.top);
    const float radius = static_cast<float>(ScaleValue(ext_.hollow_corner_radius));
    canvas->ClipRRect(RRect::MakeRectXY(RectF::From(h), radius, radius), platform::ClipOp::kDifference, true);
  }
}

void ExtendedPainter::EndShapeClip() {
  if (ext_.clip_save_depth <= 0) return;
  if (platform::Canvas* canvas = Canvas()) canvas->Restore();
  ext_.clip_save_depth = 0;
}

void ExtendedPainter::PaintOuterShadow() {
  if (ext_.shadow_blur_size <= 0) return;
  uint32_t color = ext_.shadow_color;
  // A non-zero state shadow colour overrides the plain one, but only when state flags are set.
  if (flags_ != 0 && style_.StateShadowColor(flags_) != 0) color = style_.StateShadowColor(flags_);
  PaintOuterShadowIn(color);
}

void ExtendedPainter::PaintOuterShadowIn(uint32_t color) {
  platform::Canvas* canvas = Canvas();
  if (ext_.shadow_blur_size <= 0 || color == 0 || !canvas) return;
  RRect shape = Shape();
  canvas->Save();
  platform::Paint paint = FillPaint(WithOpacity(color));
  const float sigma = platform::BlurSigmaForRadius(static_cast<float>(ScaleValue(ext_.shadow_blur_size)));
  const platform::Point offset = ext_.shadow_offset;
  // Without an offset, an outer-style blur draws only outside the shape. With an offset, a normal
  // blur of the shifted shape is drawn, clipped to the extent and with the unshifted shape cut
  // out, so the shadow never covers the control itself.
  if (offset.x == 0 && offset.y == 0) {
    paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kOuter, sigma};
  } else {
    paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kNormal, sigma};
    canvas->ClipRect(RectF::From(ExtendedPaintExtent(Item(), ext_, control_.GetManager())));
    canvas->ClipRRect(shape, platform::ClipOp::kDifference, false);
    shape = shape.Offset(static_cast<float>(offset.x), static_cast<float>(offset.y));
  }
  canvas->ClipRect(RectF::From(control_.GetPaintRect()));
  canvas->DrawRRect(shape, paint);
  canvas->Restore();
}

void ExtendedPainter::PaintBackdropBlur(platform::DeviceContext& dc) {
  if (ext_.backdrop_blur.x == 0 && ext_.backdrop_blur.y == 0) return;
  BeginShapeClip();
  PaintBackdropBlurInScope(dc);
  EndShapeClip();
}

void ExtendedPainter::PaintBackdropBlurInScope(platform::DeviceContext& dc) {
  platform::Canvas* canvas = Canvas();
  const Rect& r = Item();
  const Rect& p = control_.GetPaintRect();
  RectF dst = RectF::From(p);
  RectF src = RectF::FromXYWH(static_cast<float>(p.left - r.left), static_cast<float>(p.top - r.top),
                              static_cast<float>(p.Width()), static_cast<float>(p.Height()));
  // An empty item has no backdrop to copy: it draws nothing, as a copy the budget refuses.
  const bool held = !backdrop_.IsEmpty() && backdrop_.Width() == r.Width() && backdrop_.Height() == r.Height();
  const bool copied = canvas && (held || backdrop_.Create(r.Width(), r.Height())) &&
                      platform::PaintBudget::Charge(platform::PaintBudget::Area(p));
  if (copied) {
    // The pixels already painted under the paint rectangle are copied into the backdrop at the
    // same offset from the item's corner.
    CopyPainted(dc, p, *backdrop_.GetBitmap(), {p.left - r.left, p.top - r.top});
    const float sx = ScaleFloat(ext_.backdrop_blur.x), sy = ScaleFloat(ext_.backdrop_blur.y);
    const RectF item = RectF::From(r);
    // Both rectangles grow by three times the blur on each side, held to the item for dst and to
    // the bitmap for src. For example, sx = 2 grows the left and right sides by 6.
    auto grow = [sx, sy](const RectF& a, const RectF& bound) {
      const RectF g = a.Inset(-3 * sx, -3 * sy);
      return RectF{std::max(g.left, bound.left), std::max(g.top, bound.top), std::min(g.right, bound.right),
                   std::min(g.bottom, bound.bottom)};
    };
    dst = grow(dst, item);
    src = grow(src, RectF::FromXYWH(0, 0, item.Width(), item.Height()));
    // The blur spreads; what it spreads beyond the control's shape is not the control's.
    canvas->Save();
    canvas->ClipRRect(Shape(), platform::ClipOp::kIntersect, true);
    // In a right-to-left window this adds one Save, which the conditional Restore below matches.
    const bool mirrored = MirrorIntoWindow(dc, *canvas, dst);
    platform::Paint paint;
    paint.anti_alias = true;
    paint.image_filter = platform::BlurImageFilter{sx, sy};
    canvas->DrawImageRect(backdrop_.View(), src, dst, paint);
    if (mirrored) canvas->Restore();
    canvas->Restore();
  }
}

bool ExtendedPainter::PaintLayer(platform::DeviceContext&,
                                 const std::function<bool(platform::DeviceContext&, const Rect&)>& base_content) {
  const Rect& r = Item();
  // A missing layer, or one whose size differs from the item, is recreated and marked so it is
  // painted before it is shown.
  if (layer_.IsEmpty() || layer_.Width() != r.Width() || layer_.Height() != r.Height()) {
    // A layer the budget cannot hold is painted without one.
    if (!layer_.Create(r.Width(), r.Height())) return false;
    ext_.repaint_layer = true;
  }
  const Rect p = control_.GetPaintRect();
  if (ext_.repaint_layer) {
    // The base content is asked to paint only p into the layer bitmap.
    CPaintManagerUI::PaintIntoBitmap(*layer_.GetBitmap(), r, p, [&](platform::DeviceContext& layer_dc) {
      base_content(layer_dc, p);
    });
    control_.SetPaintRect(p);
    ext_.repaint_layer = false;
  }
  platform::Canvas* canvas = Canvas();
  // Without a canvas the layer still counts as painted, so Paint does not fall back to drawing
  // directly.
  if (!canvas) return true;
  platform::Paint paint;
  paint.anti_alias = true;
  paint.SetAlpha(static_cast<uint8_t>(std::lround(255.0f * Opacity())));
  BeginShapeClip();
  canvas->DrawImageRect(layer_.View(),
                        RectF::FromXYWH(static_cast<float>(p.left - r.left), static_cast<float>(p.top - r.top),
                                        static_cast<float>(p.Width()), static_cast<float>(p.Height())),
                        RectF::From(p), paint);
  EndShapeClip();
  return true;
}

// --- Colours ---

bool ExtendedPainter::PaintBackgroundColor() {
  if (!Canvas()) return false;
  // With clip_children, Paint has already opened the shape clip. Otherwise it is opened here and
  // closed by EndBorderScope after the border.
  if (!ext_.clip_children) BeginShapeClip();
  const Rect fill = FillRect();
  if (fill.IsEmpty()) return true;
  ColorList colors;
  // With state flags set, the state's own second and third colours replace the control's, even
  // when they are 0.
  const uint32_t c2 = flags_ != 0 ? style_.StateBkColor2(flags_) : control_.GetBkColor2();
  const uint32_t c3 = flags_ != 0 ? style_.StateBkColor3(flags_) : control_.GetBkColor3();
  // Zero colours are skipped. For example, background 0xFFFFFFFF, c2 0 and c3 0xFF000000 give a
  // two-colour gradient.
  for (uint32_t c : {background_color_, c2, c3}) {
    if (c != 0) colors.push_back(c);
  }
  // The state gradient list applies only when no solid colour is set.
  if (colors.empty()) {
    const auto state = style_.StateGradientColors(flags_);
    colors.assign(state.begin(), state.end());
  }
  FillColors(colors, ext_.bk_gradient_positions);
  return true;
}

void ExtendedPainter::FillColors(const ColorList& colors, const FloatList& positions) {
  platform::Canvas* canvas = Canvas();
  const Rect fill = FillRect();
  if (!canvas || colors.empty() || fill.IsEmpty()) return;
  if (colors.size() == 1) {
    canvas->DrawRect(RectF::From(fill), FillPaint(WithOpacity(colors[0])));
  } else {
    FillGradient(colors, positions);
  }
}

void ExtendedPainter::FillGradient(const ColorList& colors, const FloatList& gradient_positions) {
  platform::Canvas* canvas = Canvas();
  const auto line = GradientEndPoints(control_.GetGradient(), Item(), GradientVariant::kFill);
  // Without end points for the direction, no gradient is drawn.
  if (!canvas || !line) return;
  const auto positions = StopPositionsFor(colors.size(), gradient_positions);
  platform::Paint paint = FillPaint(0xFF000000);
  paint.SetAlpha(static_cast<uint8_t>(255.0f * Opacity()));
  paint.shader = platform::MakeLinearGradient({line->start.x, line->start.y}, {line->end.x, line->end.y}, colors,
                                              {positions.begin(), positions.end()});
  canvas->Save();
  // The gradient covers the whole item, unlike solid fills, which use FillRect.
  canvas->DrawRect(RectF::From(Item()), paint);
  canvas->Restore();
}

bool ExtendedPainter::PaintForegroundColor() {
  platform::Canvas* canvas = Canvas();
  if (!canvas) return false;
  const Rect fill = FillRect();
  if (fill.IsEmpty()) return true;
  // A fore colour takes precedence over the fore gradient list. With neither set, the area is left
  // untouched.
  if (control_.GetForeColor() != 0) {
    canvas->DrawRect(RectF::From(fill), FillPaint(WithOpacity(control_.GetForeColor())));
  } else if (!ext_.fore_gradient_colors.empty()) {
    FillGradient(ext_.fore_gradient_colors, ext_.bk_gradient_positions);
  }
  return true;
}

// --- Images ---

namespace {

// Step 8 of the image step: a fixed size placed by exact align words split at "|".
Rect AlignFixedSize(const Rect& item, Rect d, platform::Size size, UiStringView align, const Rect& padding) {
  const int64_t w = size.cx, h = size.cy;
  int64_t left = d.left, top = d.top;
  size_t start = 0;
  // The loop condition start <= size() still visits a trailing empty word. Each word either
  // matches one of the six exact names or is ignored, and a later word overrides an earlier one on
  // the same axis.
  while (start <= align.size()) {
    size_t end = align.find(u'|', start);
    if (end == UiStringView::npos) end = align.size();
    const UiStringView word = platform::TrimSpaces(align.substr(start, end - start));
    if (word == u"left") left = item.left;
    else if (word == u"center") left = (int64_t{item.right} - item.left - w) / 2 + item.left;
    else if (word == u"right") left = int64_t{item.right} - w;
    else if (word == u"top") top = item.top;
    else if (word == u"vcenter") top = (int64_t{item.bottom} - item.top - h) / 2 + item.top;
    else if (word == u"bottom") top = int64_t{item.bottom} - h;
    start = end + 1;
  }
  // Equal left and right padding cancel out.
  left += int64_t{padding.left} - padding.right;
  top += int64_t{padding.top} - padding.bottom;
  return Rect::FromWide(left, top, std::min<int64_t>(left + w, item.right), std::min<int64_t>(top + h, item.bottom));
}

}  // namespace

bool ExtendedPainter::MirrorIntoWindow(platform::DeviceContext& dc, platform::Canvas& canvas, RectF& dst) const {
  // Returning false means no Save was made, so the caller must not Restore.
  if (!dc.IsLayoutRightToLeft() || ext_.keep_images_unmirrored) return false;
  const CPaintManagerUI* m = control_.GetManager();
  const Rect window = m && m->GetWindow() ? m->GetWindow()->ClientRect() : Rect{};
  canvas.Save();
  // The window canvas maps x to w - x. Resetting the matrix and reapplying only the vertical flip
  // undoes that, and dst moves to its mirrored x, so the image lands in the mirrored place but is
  // drawn unflipped. For example, window width 300 with dst left 10 and right 60 becomes left 240
  // and right 290.
  canvas.ResetMatrix();
  const float width = dst.Width();
  dst.left = static_cast<float>(window.Width()) - dst.right;
  dst.right = dst.left + width;
  canvas.Translate(0, static_cast<float>(window.Height()));
  canvas.Scale(1, -1);
  return true;
}

bool ExtendedPainter::PaintImageStep(platform::DeviceContext& dc, UiStringView descriptor) {
  const ImagePaintParams params = ImageParams();
  const Rect& r = Item();
  // A paint rectangle lying wholly in the shadow ring has no image to draw.
  if (params.shadow_blur > 0 && control_.GetPaintRect().Intersect(r).IsEmpty()) return false;
  CPaintManagerUI* m = control_.GetManager();
  if (!m) return false;
  const ImageDrawSpec* spec = m->DrawSpecFor(descriptor, params.modifier);
  if (!spec) return false;
  const LoadedImage* image = nullptr;
  if (spec->use_svg) {
    int32_t w = 0, h = 0;
    // Unless the SVG keeps its source size, it is rasterised at the target size, taken per axis
    // from the destination, then the scaled fixed size, then the item.
    if (!spec->svg_source_size) {
      w = spec->destination.Width();
      h = spec->destination.Height();
      if (w == 0) w = m->ScaleValue(spec->size.cx);
      if (w == 0) w = r.Width();
      if (h == 0) h = m->ScaleValue(spec->size.cy);
      if (h == 0) h = r.Height();
    }
    image = m->AcquireVectorImage(spec->image_name, w, h, m->GetDpiScaler().ScalePercent(), spec->mask);
  } else {
    image = m->AcquireImage(spec->image_name, spec->resource_type, spec->mask, false);
  }
  if (!image || !image->bitmap || image->width <= 0 || image->height <= 0) return false;
  const platform::ImageView view = ViewOf(*image->bitmap);

  Rect source{0, 0, view.width, view.height};
  // Any source other than all zeros replaces the whole-image source. no_dpi sources are scaled as
  // at 192 DPI, and the right and bottom edges are held within the image.
  if (!spec->source.IsEmpty() || !(spec->source == Rect{})) {
    DpiScaler double_scale;
    double_scale.SetDpi(192);
    source = spec->no_dpi ? double_scale.ScaleRect(spec->source) : spec->source;
    source.right = std::min(source.right, view.width);
    source.bottom = std::min(source.bottom, view.height);
  }
  Rect d = r;
  const Rect& dest = spec->destination;
  // A non-zero destination is relative to the item's top-left and held within its right and
  // bottom. For example, item {100,100,300,200} with dest {10,10,50,50} gives {110,110,150,150}.
  if (dest.left != 0 || dest.top != 0 || dest.right != 0 || dest.bottom != 0) {
    d = Rect::FromWide(int64_t{r.left} + dest.left, int64_t{r.top} + dest.top,
                       std::min<int64_t>(r.right, int64_t{r.left} + dest.right),
                       std::min<int64_t>(r.bottom, int64_t{r.top} + dest.bottom));
  }
  if (spec->size.cx > 0 && spec->size.cy > 0) {
    d = AlignFixedSize(r, d, m->GetDpiScaler().ScalePair(spec->size), spec->align, spec->padding);
  }
  platform::Canvas* canvas = Canvas();
  if (!canvas) return false;
  platform::Paint paint;
  paint.anti_alias = true;
  // fade is multiplied by the clamped opacity and held to 0..255. For example, fade 255 at opacity
  // 0.5 gives alpha 128.
  paint.SetAlpha(static_cast<uint8_t>(std::clamp(std::lround(spec->fade * std::clamp(params.opacity, 0.0f, 1.0f)), 0L, 255L)));
  paint.filter_quality = platform::FilterQuality::kLow;
  RectF dst = RectF::From(d);
  const bool mirrored = MirrorIntoWindow(dc, *canvas, dst);
  paint.image_filter = params.image_filter;
  const Rect& corners = spec->corners;
  const bool has_corners = corners.left != 0 || corners.top != 0 || corners.right != 0 || corners.bottom != 0;
  const RectF src = RectF::From(source);
  // A large plain image goes to the render pool only when it has no filter and no nine-grid
  // corners, and the matrix is only scale and translate.
  if (CPaintManagerUI::GetRenderPoolFlag() && !paint.image_filter && !has_corners &&
      canvas->TotalMatrix().IsScaleTranslate() && (d.Width() > kPoolMinimumSide || d.Height() > kPoolMinimumSide)) {
    MultiThreadRender::GetInstance().MultiPaintImage(*canvas, view, src, dst, paint, m);
  } else if (has_corners) {
    // The corners are insets from each edge, so the centre rectangle runs from (left, top) to
    // (width - right, height - bottom) of the image.
    canvas->DrawImageNine(view, {corners.left, corners.top, view.width - corners.right, view.height - corners.bottom},
                          dst, paint);
  } else {
    canvas->DrawImageRect(view, src, dst, paint);
  }
  if (mirrored) canvas->Restore();
  return true;
}

// --- Border and inner shadow ---

bool ExtendedPainter::PaintBorder() {
  PaintInnerShadow();
  // The inner shadow is drawn even while the border pass is off.
  if (!ext_.border_pass_enabled) return true;
  platform::Canvas* canvas = Canvas();
  if (!canvas) return false;
  // Square corners with fewer than two border gradient colours return false without drawing.
  if (!HasRoundedShape() && ext_.border_gradient_colors.size() < 2) return false;
  const bool focus = control_.IsFocused() && control_.GetFocusBorderColor() != 0;
  uint32_t color = focus ? control_.GetFocusBorderColor() : control_.GetBorderColor();
  // Focus takes precedence over state: a focused control with a focus colour ignores state border
  // colours and gets its gradient list with no flags.
  if (!focus && style_.StateBorderColor(flags_) != 0) color = style_.StateBorderColor(flags_);
  const auto list = ext_.StateBorderGradientColors(focus ? 0 : flags_, focus);
  const float width = ScaleFloat(ext_.border_width);
  // Nothing is drawn for a zero colour without a usable gradient, or for a width that is not
  // positive; the !(width > 0) test also rejects NaN.
  if ((color == 0 && (list.empty() || ext_.border_gradient_positions.empty())) || !(width > 0)) return true;

  platform::Paint paint = FillPaint(WithOpacity(color));
  paint.style = platform::PaintStyle::kStroke;
  paint.stroke_width = width;
  const auto dashes = DashIntervalsFor(control_.GetBorderStyle());
  if (!dashes.empty()) paint.dash = platform::DashEffect{{dashes.begin(), dashes.end()}, 0};
  const Rect& r = Item();
  if (!list.empty()) {
    const UiStringView direction =
        ext_.border_gradient_direction.empty() ? UiStringView(control_.GetGradient()) : ext_.border_gradient_direction;
    const auto line = GradientEndPoints(direction, r, GradientVariant::kBorder);
    if (!line) return true;  // an angle without its number: no gradient border
    paint.color = 0xFF000000;
    if (Opacity() != 1.0f) paint.SetAlpha(static_cast<uint8_t>(255.0f * Opacity()));
    const auto positions = StopPositionsFor(list.size(), ext_.border_gradient_positions);
    paint.shader = platform::MakeLinearGradient({line->start.x, line->start.y}, {line->end.x, line->end.y},
                                                {list.begin(), list.end()}, {positions.begin(), positions.end()});
  }
  StrokeOutline(paint);
  return true;
}

void ExtendedPainter::StrokeOutline(const platform::Paint& paint) {
  platform::Canvas* canvas = Canvas();
  if (!canvas) return;
  const Rect& r = Item();
  const float width = paint.stroke_width;
  const float radius = static_cast<float>(ScaleValue(ext_.corner_radius));
  // A square whose radius reaches half its side is drawn as a circle of radius - width / 2 + 0.25.
  // For example, 40 × 40 with radius 20 and width 2 gives radius 19.25 about the centre.
  if (r.Width() == r.Height() && radius >= static_cast<float>(r.Width()) / 2) {
    canvas->DrawCircle({(static_cast<float>(r.left) + r.right) / 2, (static_cast<float>(r.top) + r.bottom) / 2},
                       radius - width / 2 + 0.25f, paint);
    return;
  }
  // The outline is inset by half the stroke width, so the whole stroke stays inside the shape.
  canvas->DrawRRect(Shape().Inset(width / 2, width / 2), paint);
}

void ExtendedPainter::EndBorderScope() {
  // With clip_children, Paint closes the clip itself, so only the clip opened by
  // PaintBackgroundColor is closed here.
  if (!ext_.clip_children) EndShapeClip();
}

void ExtendedPainter::PaintInnerShadow() {
  if (ext_.inner_shadow_blur_size <= 0) return;
  uint32_t color = ext_.inner_shadow_color;
  if (flags_ != 0 && style_.StateInnerShadowColor(flags_) != 0) color = style_.StateInnerShadowColor(flags_);
  PaintInnerShadowIn(color);
}

void ExtendedPainter::PaintInnerShadowIn(uint32_t color) {
  platform::Canvas* canvas = Canvas();
  if (ext_.inner_shadow_blur_size <= 0 || color == 0 || !canvas) return;
  const float blur = static_cast<float>(ScaleValue(ext_.inner_shadow_blur_size));
  const float spread = static_cast<float>(ScaleValue(ext_.inner_shadow_spread));
  const RRect shape = Shape();
  canvas->Save();
  // Only the ring's inner edge belongs to the control, also where no rounded clip is open.
  canvas->ClipRRect(shape, platform::ClipOp::kIntersect, true);
  platform::Paint paint = FillPaint(color);
  const float sigma = platform::BlurSigmaForRadius(blur);
  paint.image_filter = platform::BlurImageFilter{sigma, sigma};
  // The translation comes after the clip, so the offset moves the ring but not the clip.
  canvas->Translate(static_cast<float>(ext_.inner_shadow_offset.x), static_cast<float>(ext_.inner_shadow_offset.y));
  // The ring runs from the shape grown by the blur to the shape shrunk by the spread. Blurred and
  // cut to the shape, it shades the inside edge; for example, blur 6 and spread 2 fill from 6
  // outside the edge to 2 inside it.
  canvas->DrawDRRect(shape.Inset(-blur, -blur), shape.Inset(spread, spread), paint);
  canvas->Restore();
}
