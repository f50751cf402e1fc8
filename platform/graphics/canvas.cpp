#include "platform/graphics/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <mutex>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/geometry/coordinate_limit.h"
#include "platform/geometry/paint_budget.h"
#include "platform/graphics/cairo_surface.h"
#include "platform/graphics/gaussian_blur.h"
#include "platform/system/warning_sink.h"

namespace platform {
namespace {

using DrawFn = std::function<void(cairo_t*, const Paint&)>;

using SurfacePtr = CairoSurface;
using ContextPtr = CairoContext;
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

double Channel(uint32_t color, int shift) { return static_cast<double>((color >> shift) & 0xFF) / 255.0; }

bool Finite(float v) { return std::isfinite(v); }

Path DevicePath(const Path& local, const Matrix& m) {
  Path out;
  out.SetFillRule(local.GetFillRule());
  const auto& points = local.Points();
  size_t i = 0;
  auto next = [&] {
    const PointF p = m.Map(points[i++]);
    return PointF{static_cast<float>(ClampCoordinate(double{p.x})), static_cast<float>(ClampCoordinate(double{p.y}))};
  };
  for (Path::Verb verb : local.Verbs()) {
    switch (verb) {
      case Path::Verb::kMove: out.MoveTo(next()); break;
      case Path::Verb::kLine: out.LineTo(next()); break;
      case Path::Verb::kCubic: {
        const PointF c1 = next(), c2 = next(), end = next();
        out.CubicTo(c1, c2, end);
        break;
      }
      case Path::Verb::kClose: out.Close(); break;
    }
  }
  return out;
}

void AppendPath(cairo_t* cr, const Path& path) {
  const auto& points = path.Points();
  size_t i = 0;
  for (Path::Verb verb : path.Verbs()) {
    switch (verb) {
      case Path::Verb::kMove: cairo_move_to(cr, points[i].x, points[i].y); ++i; break;
      case Path::Verb::kLine: cairo_line_to(cr, points[i].x, points[i].y); ++i; break;
      case Path::Verb::kCubic:
        cairo_curve_to(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                       points[i + 2].y);
        i += 3;
        break;
      case Path::Verb::kClose: cairo_close_path(cr); break;
    }
  }
}

cairo_fill_rule_t CairoFillRule(FillRule rule) {
  return rule == FillRule::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING;
}

cairo_antialias_t CairoAntialias(bool anti_alias) { return anti_alias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE; }

// Stops at the given positions (clamped into [0, 1] and kept in order), or spread evenly.
std::vector<float> StopOffsets(const std::vector<uint32_t>& colors, const std::vector<float>& positions) {
  const size_t n = colors.size();
  std::vector<float> offsets(n);
  float previous = 0;
  for (size_t i = 0; i < n; ++i) {
    float p = positions.size() == n ? positions[i] : (n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1));
    if (!Finite(p)) p = 0;
    p = std::clamp(p, previous, 1.0f);
    offsets[i] = previous = p;
  }
  return offsets;
}

void AddStop(cairo_pattern_t* pattern, double offset, uint32_t color, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, Channel(color, 16), Channel(color, 8), Channel(color, 0),
                                    Channel(color, 24) * alpha);
}

PatternPtr LinearPattern(const LinearGradient& g, double alpha) {
  PatternPtr pattern(cairo_pattern_create_linear(g.start.x, g.start.y, g.end.x, g.end.y));
  const std::vector<float> offsets = StopOffsets(g.colors, g.positions);
  for (size_t i = 0; i < g.colors.size(); ++i) AddStop(pattern.get(), offsets[i], g.colors[i], alpha);
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REFLECT);
  return pattern;
}

// The angle of the start ray, clockwise from the x axis.
double SweepStartDegrees(const SweepGradient& g) {
  return Finite(g.rotation_degrees) ? std::fmod(g.rotation_degrees, 360.0f) : 0.0;
}

// The part of the sweep from fraction `from` to `to` of the turn as a fan of mesh patches
// around the centre, reaching `radius`; slice edges fall on every stop and at least every few
// degrees, so colours between them are linear in angle.
PatternPtr SweepPattern(const SweepGradient& g, double alpha, double radius, float from, float to) {
  constexpr int kSlices = 96;
  std::vector<float> fractions;
  for (int k = 0; k <= kSlices; ++k) fractions.push_back(static_cast<float>(k) / kSlices);
  const std::vector<float> offsets = StopOffsets(g.colors, g.positions);
  fractions.insert(fractions.end(), offsets.begin(), offsets.end());
  std::erase_if(fractions, [from, to](float t) { return t < from || t > to; });
  std::sort(fractions.begin(), fractions.end());
  fractions.erase(std::unique(fractions.begin(), fractions.end()), fractions.end());

  PatternPtr pattern(cairo_pattern_create_mesh());
  const double rotation = SweepStartDegrees(g);
  auto angle = [&](float t) { return (rotation + 360.0 * t) * std::numbers::pi / 180.0; };
  auto corner = [&](int index, float t) {
    const uint32_t c = GradientColorAt(g.colors, offsets, t);
    cairo_mesh_pattern_set_corner_color_rgba(pattern.get(), index, Channel(c, 16), Channel(c, 8), Channel(c, 0),
                                             Channel(c, 24) * alpha);
  };
  const double cx = g.centre.x, cy = g.centre.y;
  for (size_t i = 1; i < fractions.size(); ++i) {
    const float t0 = fractions[i - 1], t1 = fractions[i];
    if (t1 <= t0) continue;
    const double a0 = angle(t0), a1 = angle(t1);
    const double h = 4.0 / 3.0 * std::tan((a1 - a0) / 4.0) * radius;  // cubic arc handles
    const double x0 = cx + radius * std::cos(a0), y0 = cy + radius * std::sin(a0);
    const double x1 = cx + radius * std::cos(a1), y1 = cy + radius * std::sin(a1);
    cairo_mesh_pattern_begin_patch(pattern.get());
    cairo_mesh_pattern_move_to(pattern.get(), cx, cy);
    cairo_mesh_pattern_line_to(pattern.get(), x0, y0);
    cairo_mesh_pattern_curve_to(pattern.get(), x0 - h * std::sin(a0), y0 + h * std::cos(a0), x1 + h * std::sin(a1),
                                y1 - h * std::cos(a1), x1, y1);
    cairo_mesh_pattern_line_to(pattern.get(), cx, cy);
    corner(0, t0);
    corner(1, t0);
    corner(2, t1);
    corner(3, t1);
    cairo_mesh_pattern_end_patch(pattern.get());
  }
  return pattern;
}

cairo_matrix_t ToCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.sx, m.ky, m.kx, m.sy, m.tx, m.ty);
  return c;
}

// Sets pattern, given in local space, as the source (matrix: local → device).
void SetPattern(cairo_t* cr, PatternPtr pattern, const Matrix& matrix) {
  cairo_matrix_t m = ToCairo(matrix);
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;
  cairo_pattern_set_matrix(pattern.get(), &m);
  cairo_set_source(cr, pattern.get());
}

// Narrows the clip to the side of the line through the sweep's start ray where the turn's
// first half lies (or, with second_half, its second half), without anti-aliasing: each pixel
// then falls in exactly one half, by its centre.
void ClipToSweepHalf(cairo_t* cr, const SweepGradient& g, const Matrix& matrix, const Rect& reach, bool second_half) {
  const double a = SweepStartDegrees(g) * std::numbers::pi / 180.0;
  const PointF centre = matrix.Map(g.centre);
  const auto at = [&g](double dx, double dy) {
    return PointF{static_cast<float>(g.centre.x + dx), static_cast<float>(g.centre.y + dy)};
  };
  const PointF ray_end = matrix.Map(at(std::cos(a), std::sin(a)));
  const PointF past = matrix.Map(at(-std::sin(a), std::cos(a)));
  double dx = double{ray_end.x} - centre.x, dy = double{ray_end.y} - centre.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return;
  dx /= length;
  dy /= length;
  // Across the ray, towards the side the turn goes on to.
  double nx = -dy, ny = dx;
  if (nx * (double{past.x} - centre.x) + ny * (double{past.y} - centre.y) < 0) nx = -nx, ny = -ny;
  if (second_half) nx = -nx, ny = -ny;
  const double width = reach.Width(), height = reach.Height(), left = reach.left, top = reach.top;
  const double far =
      std::min(std::hypot(width, height) + std::hypot(centre.x - left, centre.y - top) + 2, 4.0 * kCoordinateLimit);
  const cairo_antialias_t antialias = cairo_get_antialias(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  cairo_move_to(cr, centre.x - far * dx, centre.y - far * dy);
  cairo_line_to(cr, centre.x + far * dx, centre.y + far * dy);
  cairo_line_to(cr, centre.x + far * (dx + nx), centre.y + far * (dy + ny));
  cairo_line_to(cr, centre.x + far * (nx - dx), centre.y + far * (ny - dy));
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_antialias(cr, antialias);
}

// Sets the paint's colour or shader as the source (its shader in local space, mapped through
// `matrix`, local → device) and calls draw, which builds and fills its path. A sweep's colours
// jump at its start ray, and a mesh patch also colours pixels that its edge only runs through:
// in one mesh the pixels along the ray would take whichever side was drawn last. So a sweep
// is drawn in two halves, each clipped to its side of the ray.
void DrawWithSource(cairo_t* cr, const Paint& paint, const Matrix& matrix, const Rect& reach,
                    const std::function<void()>& draw) {
  const double alpha = paint.Alpha() / 255.0;
  if (!paint.shader) {
    cairo_set_source_rgba(cr, Channel(paint.color, 16), Channel(paint.color, 8), Channel(paint.color, 0), alpha);
    draw();
    return;
  }
  if (const auto* linear = std::get_if<LinearGradient>(paint.shader.get())) {
    SetPattern(cr, LinearPattern(*linear, alpha), matrix);
    draw();
    return;
  }
  const auto& sweep = std::get<SweepGradient>(*paint.shader);
  // Far enough to cover every device pixel the draw can reach, in local units.
  const Matrix inverse_scale = Matrix::Scale(1.0 / std::max(matrix.AverageScale(), 1e-6),
                                             1.0 / std::max(matrix.AverageScale(), 1e-6));
  const RectF r = inverse_scale.MapRect(RectF::From(reach));
  const double radius = std::min(std::hypot(r.Width(), r.Height()) +
                                     std::hypot(double{sweep.centre.x} - r.left, double{sweep.centre.y} - r.top) + 2,
                                 4.0 * kCoordinateLimit);
  for (const bool second_half : {false, true}) {
    cairo_save(cr);
    ClipToSweepHalf(cr, sweep, matrix, reach, second_half);
    const float from = second_half ? 0.5f : 0.0f;
    SetPattern(cr, SweepPattern(sweep, alpha, radius, from, from + 0.5f), matrix);
    draw();
    cairo_restore(cr);
  }
}

void SetStroke(cairo_t* cr, const Paint& paint, double scale) {
  const double width = paint.stroke_width > 0 ? std::min<double>(paint.stroke_width * scale, kCoordinateLimit) : 1.0;
  cairo_set_line_width(cr, width);
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  cairo_set_line_join(cr, kJoins[static_cast<int>(paint.join)]);
  cairo_set_line_cap(cr, kCaps[static_cast<int>(paint.cap)]);
  cairo_set_miter_limit(cr, 4.0);
  if (!paint.dash) return;
  const auto& intervals = paint.dash->intervals;
  double sum = 0;
  bool valid = !intervals.empty() && intervals.size() % 2 == 0 && Finite(paint.dash->phase);
  for (float v : intervals) {
    valid = valid && Finite(v) && v >= 0;
    sum += v;
  }
  if (!valid || !(sum > 0)) return;  // an unusable pattern draws solid
  std::vector<double> scaled;
  for (float v : intervals) scaled.push_back(v * scale);
  cairo_set_dash(cr, scaled.data(), static_cast<int>(scaled.size()), std::fmod(paint.dash->phase, sum) * scale);
}

Rect RoundOut(const RectF& r) {
  if (r.IsEmpty()) return {};
  return {ClampCoordinate(static_cast<int64_t>(std::floor(ClampCoordinate(double{r.left})))),
          ClampCoordinate(static_cast<int64_t>(std::floor(ClampCoordinate(double{r.top})))),
          ClampCoordinate(static_cast<int64_t>(std::ceil(ClampCoordinate(double{r.right})))),
          ClampCoordinate(static_cast<int64_t>(std::ceil(ClampCoordinate(double{r.bottom}))))};
}

// An outer blur's mask: what of the blurred coverage lies outside the shape's own.
uint8_t OutsideShape(uint8_t blurred, uint8_t shape) {
  return static_cast<uint8_t>((blurred * (255 - shape) + 127) / 255);
}

Rect Inflate(const Rect& r, int32_t dx, int32_t dy) {
  return Rect::FromWide(int64_t{r.left} - dx, int64_t{r.top} - dy, int64_t{r.right} + dx, int64_t{r.bottom} + dy);
}

float EffectiveSigma(float sigma, double scale) {
  const double s = double{sigma} * scale;
  if (!(s > 0)) return 0;
  if (s > kMaxCanvasBlurSigma) {
    ReportLimit("blur sigma of a shadow, blur filter or backdrop blur (after DPI scaling)",
                static_cast<int64_t>(kMaxCanvasBlurSigma), "pixels");
    return kMaxCanvasBlurSigma;
  }
  return static_cast<float>(s);
}

// The buffer a blurred draw needs: every pixel it may change (`out`) and every pixel of the
// content (within `content`) that the blur carries into them.
Rect BlurPlane(const Rect& out, const Rect& content, int32_t mx, int32_t my) {
  return out.Union(Inflate(out, mx, my).Intersect(content));
}

}  // namespace

Canvas::Canvas(uint8_t* pixels, int32_t width, int32_t height, int32_t stride)
    : pixels_(pixels), width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (pixels && width_ > 0 && height_ > 0) {
    surface_ = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_, height_, stride);
  } else {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  }
  cairo_ = cairo_create(surface_);
  states_.push_back(State{});
}

Canvas::~Canvas() {
  cairo_destroy(cairo_);
  cairo_surface_flush(surface_);
  cairo_surface_destroy(surface_);
}

bool Canvas::Drawable() const {
  return width_ > 0 && height_ > 0 && cairo_status(cairo_) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

int Canvas::Save() {
  const int count = SaveCount();
  cairo_save(cairo_);
  states_.push_back(State{states_.back().matrix, {}});
  return count;
}

void Canvas::Restore() {
  if (states_.size() <= 1) return;
  states_.pop_back();
  cairo_restore(cairo_);
}

void Canvas::RestoreToCount(int count) {
  while (SaveCount() > std::max(count, 1)) Restore();
}

void Canvas::Translate(float dx, float dy) { Concat(Matrix::Translate(dx, dy)); }
void Canvas::Scale(float sx, float sy) { Concat(Matrix::Scale(sx, sy)); }
void Canvas::Concat(const Matrix& matrix) { states_.back().matrix = states_.back().matrix.Concat(matrix); }
void Canvas::ResetMatrix() { states_.back().matrix = Matrix{}; }

void Canvas::ClipRect(const RectF& rect, ClipOp op, bool anti_alias) {
  Path path;
  if (!rect.IsEmpty()) path.AddRect(rect);
  ClipDevicePath(std::move(path), op, anti_alias);
}

void Canvas::ClipRRect(const RRect& rrect, ClipOp op, bool anti_alias) {
  Path path;
  if (!rrect.rect.IsEmpty()) path.AddRRect(rrect);
  ClipDevicePath(std::move(path), op, anti_alias);
}

void Canvas::ClipPath(const Path& path, ClipOp op, bool anti_alias) { ClipDevicePath(path, op, anti_alias); }

void Canvas::ClipDevicePath(Path local_path, ClipOp op, bool anti_alias) {
  const Matrix& m = states_.back().matrix;
  // A degenerate transform squeezes the shape to nothing.
  Path device = m.IsInvertible() ? DevicePath(local_path, m) : Path{};
  ApplyClip(device, op, anti_alias);
  states_.back().clips.push_back({std::move(device), op, anti_alias});
}

void Canvas::ApplyClip(const Path& device_path, ClipOp op, bool anti_alias) {
  cairo_new_path(cairo_);
  if (op == ClipOp::kDifference) {
    // Everything except the shape: a frame far beyond the pixels around it.
    const double far = 4.0 * kCoordinateLimit;
    cairo_rectangle(cairo_, -far, -far, 2 * far, 2 * far);
    cairo_set_fill_rule(cairo_, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    cairo_set_fill_rule(cairo_, CairoFillRule(device_path.GetFillRule()));
  }
  AppendPath(cairo_, device_path);
  cairo_set_antialias(cairo_, CairoAntialias(anti_alias));
  cairo_clip(cairo_);
}

Rect Canvas::DeviceClipBounds() const {
  if (!Drawable()) return {};
  double x1, y1, x2, y2;
  cairo_clip_extents(cairo_, &x1, &y1, &x2, &y2);
  return RoundOut({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)})
      .Intersect({0, 0, width_, height_});
}

void Canvas::CopyStateFrom(const Canvas& other) {
  for (const State& state : other.states_) {
    for (const ClipRecord& clip : state.clips) {
      ApplyClip(clip.path, clip.op, clip.anti_alias);
      states_.back().clips.push_back(clip);
    }
  }
  states_.back().matrix = other.TotalMatrix();
}

void Canvas::Clear(uint32_t color) {
  if (!Drawable() || !PaintBudget::Charge(PaintBudget::Area(DeviceClipBounds()))) return;
  cairo_save(cairo_);
  cairo_set_operator(cairo_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cairo_, Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
  cairo_paint(cairo_);
  cairo_restore(cairo_);
}

void Canvas::DrawRect(const RectF& rect, const Paint& paint) {
  Path path;
  path.AddRect(rect);
  DrawGeometry(path, paint);
}

void Canvas::DrawRRect(const RRect& rrect, const Paint& paint) {
  if (DrawBlurredRRect(rrect, paint)) return;
  Path path;
  path.AddRRect(rrect);
  DrawGeometry(path, paint);
}

namespace {

// Blurred rounded-rectangle masks by shape (placed in their plane), sigma and edge smoothing:
// rows of alike cards or buttons blur one mask. Small and bounded.
struct BlurredMaskKey {
  RectF rect;
  std::array<PointF, 4> radii;
  float sigma;
  bool anti_alias;
  bool operator==(const BlurredMaskKey&) const = default;
};

struct BlurredMask {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  std::vector<uint8_t> pixels;
  // The render whose account last paid for making it: a mask found made is charged as if it
  // were made, once per render, so that a render's account does not depend on earlier ones.
  mutable uint64_t charged_in_render = 0;
};

class BlurredMaskCache {
 public:
  static constexpr size_t kMaxEntries = 64;
  static constexpr size_t kMaxBytes = size_t{16} << 20;

  std::shared_ptr<const BlurredMask> Find(const BlurredMaskKey& key) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == key) {
        entries_.splice(entries_.begin(), entries_, it);  // most recent first
        return entries_.front().second;
      }
    }
    return nullptr;
  }

  void Store(const BlurredMaskKey& key, std::shared_ptr<const BlurredMask> mask) {
    std::lock_guard lock(mutex_);
    if (mask->pixels.size() > kMaxBytes) return;
    bytes_ += mask->pixels.size();
    entries_.emplace_front(key, std::move(mask));
    while (entries_.size() > kMaxEntries || bytes_ > kMaxBytes) {
      bytes_ -= entries_.back().second->pixels.size();
      entries_.pop_back();
    }
  }

 private:
  std::mutex mutex_;
  std::list<std::pair<BlurredMaskKey, std::shared_ptr<const BlurredMask>>> entries_;
  size_t bytes_ = 0;
};

BlurredMaskCache& BlurredMasks() {
  static BlurredMaskCache* cache = new BlurredMaskCache();  // lives until the process ends
  return *cache;
}

// Along one axis of a blurred rounded rectangle, the columns (or rows) far enough from both
// rounded ends look alike: the mask is blurred with those taken out and stretched back.
struct AxisSqueeze {
  int32_t first = 0;    // the one kept straight column
  int32_t removed = 0;  // columns taken out after it
  int32_t Source(int32_t c) const { return c <= first ? c : (c <= first + removed ? first : c - removed); }
};

AxisSqueeze SqueezeAxis(double lo, double hi, double lo_radius, double hi_radius, int32_t reach) {
  const auto a = static_cast<int64_t>(std::ceil(lo + lo_radius + reach - 0.5));
  const auto b = static_cast<int64_t>(std::floor(hi - hi_radius - reach - 0.5));
  if (b - a < 2) return {};
  return {static_cast<int32_t>(a), static_cast<int32_t>(b - a)};
}

}  // namespace

bool Canvas::DrawBlurredRRect(const RRect& rrect, const Paint& paint) {
  const Matrix& m = states_.back().matrix;
  if (!paint.mask_filter || paint.style == PaintStyle::kStroke || !m.IsScaleTranslate() || !(m.sx > 0) ||
      !(m.sy > 0) || !Drawable() || rrect.rect.IsEmpty()) {
    return false;
  }
  const float sigma = EffectiveSigma(paint.mask_filter->sigma, m.AverageScale());
  if (!(sigma > 0)) return false;
  const RectF device = m.MapRect(rrect.rect);
  const double x0 = ClampCoordinate(double{device.left}), x1 = ClampCoordinate(double{device.right});
  const double y0 = ClampCoordinate(double{device.top}), y1 = ClampCoordinate(double{device.bottom});
  if (!(x1 > x0 && y1 > y0)) return false;
  std::array<PointF, 4> radii = rrect.radii;
  for (PointF& r : radii) r = {static_cast<float>(r.x * m.sx), static_cast<float>(r.y * m.sy)};
  const int32_t margin = BlurMargin(sigma), reach = margin + 2;
  const Rect clip = DeviceClipBounds();
  const Rect bounds = RoundOut({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                               static_cast<float>(y1)});
  const Rect out = clip.Intersect(Inflate(bounds, margin, margin));
  if (out.IsEmpty()) return true;

  const AxisSqueeze sx = SqueezeAxis(x0, x1, std::max(radii[RRect::kTopLeft].x, radii[RRect::kBottomLeft].x),
                                     std::max(radii[RRect::kTopRight].x, radii[RRect::kBottomRight].x), reach);
  const AxisSqueeze sy = SqueezeAxis(y0, y1, std::max(radii[RRect::kTopLeft].y, radii[RRect::kTopRight].y),
                                     std::max(radii[RRect::kBottomLeft].y, radii[RRect::kBottomRight].y), reach);
  // The squeezed shape, blurred once in a small plane (or found blurred already).
  const RRect small{{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - sx.removed),
                     static_cast<float>(y1 - sy.removed)},
                    radii};
  const Rect small_plane = Inflate(RoundOut(small.rect), margin, margin);
  auto fill_shape = [&](cairo_surface_t* surface, const Rect& at, const RRect& shape) {
    ContextPtr cr(cairo_create(surface));
    cairo_translate(cr.get(), -at.left, -at.top);
    Path path;
    path.AddRRect(shape);
    AppendPath(cr.get(), path);
    cairo_set_antialias(cr.get(), CairoAntialias(paint.anti_alias));
    cairo_fill(cr.get());
    cairo_surface_flush(surface);
  };
  const BlurredMaskKey key{small.rect.Offset(static_cast<float>(-small_plane.left), static_cast<float>(-small_plane.top)),
                           radii, sigma, paint.anti_alias};
  std::shared_ptr<const BlurredMask> blurred = BlurredMasks().Find(key);
  const bool outer = paint.mask_filter->style == BlurMaskFilter::Style::kOuter;
  // Making the mask (filling and blurring the small plane), stretching it over `out` (with the
  // shape drawn there first for an outer blur) and compositing through it.
  const int64_t making = blurred && blurred->charged_in_render == PaintBudget::RenderSerial()
                             ? 0
                             : PaintBudget::Area(small_plane) +
                                   BlurWork(small_plane.Width(), small_plane.Height(), 1, sigma, sigma) /
                                       PaintCost::kBlurStepsPerUnit;
  if (!PaintBudget::Charge(making + PaintBudget::Area(out) * (outer ? 3 : 2))) return true;
  if (!blurred) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, small_plane.Width(), small_plane.Height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return true;
    fill_shape(surface.get(), small_plane, small);
    auto made = std::make_shared<BlurredMask>();
    made->width = small_plane.Width();
    made->height = small_plane.Height();
    made->stride = cairo_image_surface_get_stride(surface.get());
    const uint8_t* pixels = cairo_image_surface_get_data(surface.get());
    made->pixels.assign(pixels, pixels + static_cast<size_t>(made->stride) * made->height);
    BlurAlphaPlane(made->pixels.data(), made->width, made->height, made->stride, sigma, sigma);
    blurred = made;
    BlurredMasks().Store(key, blurred);
  }
  blurred->charged_in_render = PaintBudget::RenderSerial();
  const uint8_t* small_data = blurred->pixels.data();
  const int small_stride = blurred->stride;

  // The mask of the pixels that can change, stretched back from the small plane.
  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, out.Width(), out.Height()));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return true;
  if (outer) fill_shape(mask.get(), out, RRect{{static_cast<float>(x0), static_cast<float>(y0),
                                                static_cast<float>(x1), static_cast<float>(y1)},
                                               radii});
  uint8_t* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const auto width = static_cast<size_t>(out.Width());
  // The plane's column under each mask column, -1 where it has none.
  std::vector<int32_t> source_columns(width);
  for (int32_t x = out.left; x < out.right; ++x) {
    const int32_t source_x = sx.Source(x) - small_plane.left;
    source_columns[x - out.left] = source_x >= 0 && source_x < small_plane.Width() ? source_x : -1;
  }
  // Rows of the squeezed middle stretch one plane row; the shape's rows there are alike too.
  // Such a row is made once and copied: most of a large shadow's rows.
  std::vector<uint8_t> stretched(width), shape_row(width);
  std::optional<int32_t> stretched_from;
  const uint8_t* previous = nullptr;
  for (int32_t y = out.top; y < out.bottom; ++y) {
    const int32_t source_y = sy.Source(y) - small_plane.top;
    uint8_t* row = data + static_cast<size_t>(y - out.top) * stride;
    const bool same_source = stretched_from == source_y;
    if (!same_source) {
      stretched_from = source_y;
      const bool inside = source_y >= 0 && source_y < small_plane.Height();
      const uint8_t* source_row = inside ? small_data + static_cast<size_t>(source_y) * small_stride : nullptr;
      for (size_t i = 0; i < width; ++i) {
        stretched[i] = source_row && source_columns[i] >= 0 ? source_row[source_columns[i]] : 0;
      }
    }
    // An outer blur keeps only what lies outside the shape drawn into the row.
    const bool same_shape = !outer || std::equal(row, row + width, shape_row.begin());
    if (same_source && same_shape && previous) {
      std::copy(previous, previous + width, row);
    } else if (!outer) {
      std::copy(stretched.begin(), stretched.end(), row);
    } else {
      std::copy(row, row + width, shape_row.begin());
      for (size_t i = 0; i < width; ++i) row[i] = OutsideShape(stretched[i], row[i]);
    }
    previous = row;
  }
  cairo_surface_mark_dirty(mask.get());
  cairo_save(cairo_);
  DrawWithSource(cairo_, paint, m, out, [&] { cairo_mask_surface(cairo_, mask.get(), out.left, out.top); });
  cairo_restore(cairo_);
  return true;
}

void Canvas::DrawDRRect(const RRect& outer, const RRect& inner, const Paint& paint) {
  Path path;
  path.AddRRect(outer);
  // An inner shape inset past its middle has turned inside out: it takes nothing away, where
  // its inverted corners would cut a hole of their own in the even-odd fill.
  if (!inner.rect.IsEmpty()) path.AddRRect(inner);
  path.SetFillRule(FillRule::kEvenOdd);
  DrawGeometry(path, paint);
}

void Canvas::DrawCircle(PointF centre, float radius, const Paint& paint) {
  Path path;
  path.AddCircle(centre, radius);
  DrawGeometry(path, paint);
}

void Canvas::DrawPath(const Path& path, const Paint& paint) { DrawGeometry(path, paint); }

namespace {

// What each pixel of the paint's source costs.
int64_t ShaderCost(const Paint& paint) {
  if (!paint.shader) return PaintCost::kPlain;
  // A sweep is drawn in two halves, each of which may reach every pixel.
  return std::holds_alternative<LinearGradient>(*paint.shader) ? PaintCost::kGradient : 2 * PaintCost::kSweep;
}

// Dashes along a stroke each cost the stroker a segment of its own, however short: their
// number follows the path's length (its control polygon, never shorter) over the pattern's.
int64_t DashUnits(const Path& device, const Paint& paint, double scale) {
  if (!paint.dash || paint.dash->intervals.empty()) return 0;
  double period = 0;
  for (float v : paint.dash->intervals) period += Finite(v) && v > 0 ? double{v} * scale : 0;
  if (!(period > 0)) return 0;
  double length = 0;
  const auto& points = device.Points();
  for (size_t i = 1; i < points.size(); ++i) {
    length += std::hypot(double{points[i].x} - points[i - 1].x, double{points[i].y} - points[i - 1].y);
  }
  const double dashes = (length + period) / period * static_cast<double>(paint.dash->intervals.size()) / 2;
  return static_cast<int64_t>(std::min(dashes, 1e15)) * PaintCost::kPerDash;
}

// How a draw goes through the paint's blur: not at all (both sigmas 0), through a blurred
// alpha mask, or as a blurred image.
struct BlurredDraw {
  float sigma_x = 0;
  float sigma_y = 0;
  bool mask = false;
  Rect out;    // every pixel it may change
  Rect plane;  // the buffer the content is blurred in
  bool Blurs() const { return sigma_x > 0 || sigma_y > 0; }
};

BlurredDraw PlanBlur(const Rect& clip, const Rect& bounds, const Paint& paint, const Matrix& matrix) {
  const double scale = matrix.AverageScale();
  const float mask_sigma = paint.mask_filter ? EffectiveSigma(paint.mask_filter->sigma, scale) : 0;
  BlurredDraw blur;
  if (mask_sigma > 0) {
    blur = {mask_sigma, mask_sigma, true};
  } else if (paint.image_filter) {
    blur = {EffectiveSigma(paint.image_filter->sigma_x, scale), EffectiveSigma(paint.image_filter->sigma_y, scale)};
  }
  if (!blur.Blurs()) return {};
  const int32_t mx = BlurMargin(blur.sigma_x), my = BlurMargin(blur.sigma_y);
  blur.out = clip.Intersect(Inflate(bounds, mx, my));
  if (!blur.out.IsEmpty()) blur.plane = BlurPlane(blur.out, bounds, mx, my);
  return blur;
}

// The units Composite charges: the content straight, or drawn into the plane, the plane
// blurred, and the result composited over `out`.
int64_t CompositeUnits(const Rect& clip, const PaintWork& work, const BlurredDraw& blur) {
  if (!blur.Blurs()) return PaintBudget::Area(work.reach.Intersect(clip)) * work.per_pixel + work.fixed;
  if (blur.out.IsEmpty()) return 0;
  const int64_t blurring = BlurWork(blur.plane.Width(), blur.plane.Height(), blur.mask ? 1 : 4, blur.sigma_x,
                                    blur.sigma_y) / PaintCost::kBlurStepsPerUnit;
  // A mask is filled plain and composited with the paint's source; an image is the reverse.
  const int64_t content = blur.mask ? PaintCost::kPlain : work.per_pixel;
  const int64_t composite = blur.mask ? work.per_pixel : PaintCost::kPlain;
  return PaintBudget::Area(blur.plane) + PaintBudget::Area(work.reach.Intersect(blur.plane)) * content + work.fixed +
         blurring + PaintBudget::Area(blur.out) * composite;
}

// Draws `content` through the paint's blur, or straight when it has none. `content` draws in
// device pixels on the context it is given; `work.reach` holds everything it draws. Nothing is
// drawn when the paint budget refuses the whole of it.
void Composite(cairo_t* target, const Rect& clip, const PaintWork& work, const Paint& paint, const Matrix& matrix,
               const DrawFn& content) {
  const BlurredDraw blur = PlanBlur(clip, work.reach, paint, matrix);
  if (!PaintBudget::Charge(CompositeUnits(clip, work, blur))) return;
  if (!blur.Blurs()) {
    content(target, paint);
    return;
  }
  if (blur.out.IsEmpty()) return;
  const bool mask = blur.mask;
  const Rect& out = blur.out;
  const Rect& plane = blur.plane;

  SurfacePtr surface(cairo_image_surface_create(mask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, plane.Width(),
                                                plane.Height()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
  {
    ContextPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), -plane.left, -plane.top);
    Paint plain = paint;
    plain.mask_filter.reset();
    plain.image_filter.reset();
    if (mask) {
      plain.shader = nullptr;
      plain.color = 0xFFFFFFFF;
    }
    content(cr.get(), plain);
  }
  cairo_surface_flush(surface.get());
  uint8_t* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  if (mask) {
    std::vector<uint8_t> shape;
    const bool outer = paint.mask_filter->style == BlurMaskFilter::Style::kOuter;
    if (outer) shape.assign(data, data + static_cast<size_t>(stride) * plane.Height());
    BlurAlphaPlane(data, plane.Width(), plane.Height(), stride, blur.sigma_x, blur.sigma_y);
    if (outer) {
      for (size_t i = 0; i < shape.size(); ++i) data[i] = OutsideShape(data[i], shape[i]);
    }
  } else {
    BlurPremultiplied(data, plane.Width(), plane.Height(), stride, blur.sigma_x, blur.sigma_y);
  }
  cairo_surface_mark_dirty(surface.get());

  cairo_save(target);
  if (mask) {
    DrawWithSource(target, paint, matrix, out,
                   [&] { cairo_mask_surface(target, surface.get(), plane.left, plane.top); });
  } else {
    cairo_set_source_surface(target, surface.get(), plane.left, plane.top);
    cairo_paint(target);
  }
  cairo_restore(target);
}

}  // namespace

void Canvas::DrawGeometry(const Path& local_path, const Paint& paint) {
  const Matrix& m = states_.back().matrix;
  if (!Drawable() || !m.IsInvertible() || local_path.IsEmpty()) return;
  const Path device = DevicePath(local_path, m);
  const double scale = m.AverageScale();
  const bool fills = paint.style != PaintStyle::kStroke;
  const bool strokes = paint.style == PaintStyle::kStroke ||
                       (paint.style == PaintStyle::kStrokeAndFill && paint.stroke_width > 0);
  const double reach = strokes ? (paint.stroke_width > 0 ? paint.stroke_width * scale : 1.0) * 2 + 2 : 1;
  const int32_t r = static_cast<int32_t>(std::min<double>(std::ceil(reach), kCoordinateLimit));
  const Rect clip = DeviceClipBounds();
  const Rect bounds = Inflate(RoundOut(device.Bounds()), r, r).Intersect(Inflate(clip, kCoordinateLimit / 2, kCoordinateLimit / 2));
  if (clip.IsEmpty()) return;
  const PaintWork work{bounds, ShaderCost(paint), strokes ? DashUnits(device, paint, scale) : 0};
  Composite(cairo_, clip, work, paint, m, [&](cairo_t* cr, const Paint& p) {
    cairo_save(cr);
    cairo_set_antialias(cr, CairoAntialias(p.anti_alias));
    DrawWithSource(cr, p, m, clip, [&] {
      if (fills) {
        cairo_new_path(cr);
        AppendPath(cr, device);
        cairo_set_fill_rule(cr, CairoFillRule(device.GetFillRule()));
        cairo_fill(cr);
      }
      if (strokes) {
        cairo_new_path(cr);
        AppendPath(cr, device);
        SetStroke(cr, p, scale);
        cairo_stroke(cr);
      }
    });
    cairo_restore(cr);
  });
}

void Canvas::DrawText(const TextRun& run, size_t start, size_t end, float x, float y, const Paint& paint) {
  const Matrix& m = states_.back().matrix;
  if (!Drawable() || !m.IsInvertible() || start >= end || !Finite(x) || !Finite(y)) return;
  const Rect clip = DeviceClipBounds();
  if (clip.IsEmpty()) return;
  // Glyphs reach about an em around the baseline; bound them generously.
  const float reach = 2.0f * std::max(1.0f, run.Size());
  const RectF local{x - reach, y - reach, x + run.RangeWidth(start, end) + reach, y + reach};
  const PaintWork work = TextWork(RoundOut(m.MapRect(local)), end - start);
  Composite(cairo_, clip, work, paint, m, [&](cairo_t* cr, const Paint& p) {
    cairo_save(cr);
    cairo_set_antialias(cr, CairoAntialias(p.anti_alias));
    DrawWithSource(cr, p, m, clip, [&] {
      cairo_new_path(cr);
      cairo_matrix_t user;
      cairo_get_matrix(cr, &user);
      const cairo_matrix_t local_to_device = ToCairo(m);
      cairo_matrix_t combined;
      cairo_matrix_multiply(&combined, &local_to_device, &user);
      cairo_set_matrix(cr, &combined);
      run.AppendPath(cr, start, end, x, y);
      cairo_set_matrix(cr, &user);
      cairo_fill(cr);
    });
    cairo_restore(cr);
  });
}

void Canvas::DrawImageRect(const ImageView& image, const RectF& src, const RectF& dst, const Paint& paint) {
  if (!image.pixels || image.width <= 0 || image.height <= 0 || src.IsEmpty() || dst.IsEmpty()) return;
  SurfacePtr surface(cairo_image_surface_create_for_data(const_cast<uint8_t*>(image.pixels), CAIRO_FORMAT_ARGB32,
                                                         image.width, image.height, image.stride));
  DrawImageIntoRect(surface.get(), src, dst, paint);
}

PaintWork Canvas::ImageWork(const RectF& src, const RectF& dst) const {
  const Matrix& m = states_.back().matrix;
  Path local;
  local.AddRect(dst);
  // One image pixel to one device pixel is copied; anything else is sampled through a filter.
  const bool filtered = !m.IsScaleTranslate() || double{src.Width()} != dst.Width() * m.sx ||
                        double{src.Height()} != dst.Height() * m.sy;
  return {RoundOut(DevicePath(local, m).Bounds()), filtered ? PaintCost::kFiltered : PaintCost::kPlain};
}

int64_t Canvas::ImageRectUnits(const RectF& src, const RectF& dst, const Paint& paint) const {
  const Matrix& m = states_.back().matrix;
  if (!Drawable() || !m.IsInvertible() || src.IsEmpty() || dst.IsEmpty()) return 0;
  const Rect clip = DeviceClipBounds();
  const PaintWork work = ImageWork(src, dst);
  return CompositeUnits(clip, work, PlanBlur(clip, work.reach, paint, m));
}

void Canvas::DrawImageIntoRect(cairo_surface_t* image, const RectF& src, const RectF& dst, const Paint& paint) {
  const Matrix& m = states_.back().matrix;
  if (!Drawable() || !m.IsInvertible() || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
  if (!Finite(src.left) || !Finite(src.top) || !Finite(src.Width()) || !Finite(src.Height())) return;
  Path local;
  local.AddRect(dst);
  const Path device = DevicePath(local, m);
  const Rect clip = DeviceClipBounds();
  if (clip.IsEmpty()) return;
  // Device → local → image pixels.
  const Matrix image_from_local = Matrix::Translate(src.left, src.top)
                                      .Concat(Matrix::Scale(src.Width() / dst.Width(), src.Height() / dst.Height()))
                                      .Concat(Matrix::Translate(-dst.left, -dst.top));
  cairo_matrix_t to_image = ToCairo(m);
  if (cairo_matrix_invert(&to_image) != CAIRO_STATUS_SUCCESS) return;
  const cairo_matrix_t local_to_image = ToCairo(image_from_local);
  cairo_matrix_multiply(&to_image, &to_image, &local_to_image);
  Composite(cairo_, clip, ImageWork(src, dst), paint, m, [&](cairo_t* cr, const Paint& p) {
    PatternPtr pattern(cairo_pattern_create_for_surface(image));
    cairo_pattern_set_matrix(pattern.get(), &to_image);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern.get(),
                             p.filter_quality == FilterQuality::kLow ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_save(cr);
    cairo_new_path(cr);
    AppendPath(cr, device);
    cairo_set_antialias(cr, CairoAntialias(p.anti_alias));
    cairo_clip(cr);
    cairo_set_source(cr, pattern.get());
    cairo_paint_with_alpha(cr, p.Alpha() / 255.0);
    cairo_restore(cr);
  });
}

void Canvas::DrawImageNine(const ImageView& image, const Rect& centre, const RectF& dst, const Paint& paint) {
  if (!image.pixels || image.width <= 0 || image.height <= 0 || dst.IsEmpty()) return;
  const Rect c = centre.Intersect({0, 0, image.width, image.height});
  if (c.IsEmpty()) {
    DrawImageRect(image, RectF::FromXYWH(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)), dst,
                  paint);
    return;
  }
  SurfacePtr surface(cairo_image_surface_create_for_data(const_cast<uint8_t*>(image.pixels), CAIRO_FORMAT_ARGB32,
                                                         image.width, image.height, image.stride));
  // Source cuts and destination cuts along one axis; fixed parts shrink alike when the
  // destination is smaller than they are.
  auto cuts = [](int32_t size, int32_t lo, int32_t hi, float d0, float d1) {
    const float fixed = static_cast<float>(lo + (size - hi));
    const float avail = d1 - d0;
    const float k = fixed > avail && fixed > 0 ? avail / fixed : 1.0f;
    const std::array<float, 4> s{0, static_cast<float>(lo), static_cast<float>(hi), static_cast<float>(size)};
    const std::array<float, 4> d{d0, d0 + lo * k, d1 - (size - hi) * k, d1};
    return std::pair{s, d};
  };
  const auto [sx, dx] = cuts(image.width, c.left, c.right, dst.left, dst.right);
  const auto [sy, dy] = cuts(image.height, c.top, c.bottom, dst.top, dst.bottom);
  std::vector<std::pair<RectF, RectF>> patches;  // source, destination
  int64_t units = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const RectF s{sx[col], sy[row], sx[col + 1], sy[row + 1]};
      const RectF d{dx[col], dy[row], dx[col + 1], dy[row + 1]};
      if (s.IsEmpty() || d.IsEmpty()) continue;
      patches.emplace_back(s, d);
      units += ImageRectUnits(s, d, paint);
    }
  }
  // All nine patches or none: the image is one operation.
  if (!PaintBudget::Charge(units)) return;
  const PaintBudget::Prepaid paid;
  for (const auto& [s, d] : patches) {
    // Each patch samples only its own part of the image.
    SurfacePtr part(cairo_surface_create_for_rectangle(surface.get(), s.left, s.top, s.Width(), s.Height()));
    DrawImageIntoRect(part.get(), RectF::FromXYWH(0, 0, s.Width(), s.Height()), d, paint);
  }
}

}  // namespace platform
