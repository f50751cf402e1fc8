/*
 * Builds and paints the colour chooser. DrawPictures fills a fixed-size working bitmap with the
 * hue and lightness field in rows 0 to 199 and the saturation bar from row 210 down.
 * SharedPictures hands one bitmap to every palette asking for the colour it last drew, as long as
 * any of them still holds it. PaintStateImages stretches the two regions onto PaletteRect and
 * BarRect, then centres the thumb image on the point PlaceThumb computed. InitSelf or the first
 * SetPosition makes the pictures; the attributes handled here only invalidate.
 */
#include "controls/decorative/color_palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "paint/image_painting.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/graphics/device_context.h"
#include "platform/system/number_text.h"

// q and p are the upper and lower channel bounds, and each channel reads the hue shifted by a
// third of the circle. Example: hue 0, saturation 1, lightness 0.5 gives q 1 and p 0. Red reads t
// 1/3, which gives q and so 255. Green reads t 0, which gives p and so 0. Blue reads t -1/3,
// wrapped to 2/3, which stays p and so 0. The result is 0xFFFF0000.
uint32_t HslToArgb(double hue, double saturation, double lightness) {
  const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const double p = 2 * lightness - q;
  const auto channel = [p, q](double t) {
    // Wraps t into [0,1), so hues shifted below 0 or past 1 come back around the circle.
    t -= std::floor(t);
    double v = p;
    if (t < 1.0 / 6) {
      v = p + (q - p) * 6 * t;
    } else if (t < 1.0 / 2) {
      v = q;
    } else if (t < 2.0 / 3) {
      v = p + (q - p) * (2.0 / 3 - t) * 6;
    }
    // Clamping keeps out-of-range inputs from giving channel values outside 0 to 255 before the
    // cast.
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return 0xFF000000u | channel(hue + 1.0 / 3) << 16 | channel(hue) << 8 | channel(hue - 1.0 / 3);
}

namespace {

// Rows of the working bitmap: the palette field, a gap, then the bar.
constexpr int32_t kPaletteRows = 200;
// Rows 200 to 209 are never written.
constexpr int32_t kBarTop = 210;
constexpr int32_t kMaxHue = 360;
constexpr int32_t kMaxLevel = 200;  // of saturation and lightness

// The offset is row-major, (y·width + x)·4, in size_t so the product cannot overflow int. Bytes go
// in B, G, R, A order. x and y must lie inside the bitmap; nothing here checks them.
void PutPixel(platform::Bitmap& bitmap, int32_t x, int32_t y, uint32_t argb) {
  // Opaque, so the premultiplied bytes are the colour's own.
  uint8_t* px = bitmap.Pixels() + (static_cast<size_t>(y) * static_cast<size_t>(bitmap.Width()) + static_cast<size_t>(x)) * 4;
  const uint8_t bgra[4] = {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16),
                           static_cast<uint8_t>(argb >> 24)};
  std::memcpy(px, bgra, 4);
}

// The key SharedPictures compares to decide whether a cached bitmap can be reused; the defaulted
// == compares all three fields.
struct PaletteColor {
  int32_t hue;
  int32_t saturation;
  int32_t lightness;
  friend bool operator==(const PaletteColor&, const PaletteColor&) = default;
};

// Column x has hue x/400. In the field, row y has lightness (200−y)/200 at the current saturation,
// so row 0 is white and row 199 has lightness 0.005. The bar gives column x saturation x/400 at
// the current hue and lightness, so it runs from grey on the left; all its rows are alike.
std::shared_ptr<const platform::Bitmap> DrawPictures(const PaletteColor& color) {
  constexpr int32_t kWidth = CColorPaletteUI::kWorkWidth, kHeight = CColorPaletteUI::kWorkHeight;
  auto work = std::make_shared<platform::Bitmap>(kWidth, kHeight);
  const double saturation = static_cast<double>(color.saturation) / kMaxLevel;
  const double lightness = static_cast<double>(color.lightness) / kMaxLevel;
  const double hue = static_cast<double>(color.hue) / kMaxHue;
  for (int32_t x = 0; x < kWidth; ++x) {
    const double column_hue = static_cast<double>(x) / kWidth;
    for (int32_t y = 0; y < kPaletteRows; ++y) {
      const double row_lightness = static_cast<double>(kPaletteRows - y) / kPaletteRows;
      PutPixel(*work, x, y, HslToArgb(column_hue, saturation, row_lightness));
    }
    const uint32_t bar = HslToArgb(hue, static_cast<double>(x) / kWidth, lightness);
    for (int32_t y = kBarTop; y < kHeight; ++y) PutPixel(*work, x, y, bar);
  }
  return work;
}

// The pictures last made, while a palette still holds them.
std::shared_ptr<const platform::Bitmap> SharedPictures(const PaletteColor& color) {
  static PaletteColor last_color{};
  static std::weak_ptr<const platform::Bitmap> last;
  // Reuses the bitmap only if some palette still owns it and the colour matches. Otherwise it
  // draws afresh and remembers the new one, so only one colour is cached at a time.
  if (auto pictures = last.lock(); pictures && last_color == color) return pictures;
  auto pictures = DrawPictures(color);
  last_color = color;
  last = pictures;
  return pictures;
}

}  // namespace

CColorPaletteUI::CColorPaletteUI() = default;
CColorPaletteUI::~CColorPaletteUI() = default;

void* CColorPaletteUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ColorPalette")) return this;
  return CControlUI::AsInterface(name);
}

// Names here are compared exactly, not ignoring case. The bar height is capped at 150 because the
// bitmap has only 360−210 bar rows. Only the attributes handled here invalidate at the end.
void CColorPaletteUI::SetAttribute(UiStringView name, UiStringView value) {
  if (name == u"palletheight") {
    palette_height_ = platform::ReadInt(value);
  } else if (name == u"barheight") {
    bar_height_ = std::min(platform::ReadInt(value), kMaxBarHeight);
  } else if (name == u"thumbimage") {
    thumb_image_ = value;
  } else {
    CControlUI::SetAttribute(name, value);
    return;
  }
  Invalidate();
}

// The defaults 180, 200 and 100 become 0.5, 1 and 0.5, giving 0xFF00FFFF.
uint32_t CColorPaletteUI::GetSelectColor() const {
  return HslToArgb(static_cast<double>(hue_) / kMaxHue, static_cast<double>(saturation_) / kMaxLevel,
                   static_cast<double>(lightness_) / kMaxLevel);
}

void CColorPaletteUI::InitSelf() { MakePictures(); }

void CColorPaletteUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  PlaceThumb();
  // The pictures depend on the colour alone, which a layout pass leaves as it is.
  if (!work_) MakePictures();
}

void CColorPaletteUI::MakePictures() { work_ = SharedPictures({hue_, saturation_, lightness_}); }

// x moves across the width by hue, and y moves down the scaled palette height by 200 minus
// lightness. This matches the field, where lightness L sits at row 200−L. Example: left 0, width
// 400, hue 180 gives x 200. Top 0, with Scale giving 200, and lightness 100 gives y 100.
void CColorPaletteUI::PlaceThumb() {
  const int64_t x = int64_t{item_.left} + int64_t{item_.Width()} * hue_ / kMaxHue;
  const int64_t y = int64_t{item_.top} + int64_t{kMaxLevel - lightness_} * Scale(palette_height_) / kMaxLevel;
  thumb_ = {platform::Saturate(x), platform::Saturate(y)};
}

platform::Rect CColorPaletteUI::PaletteRect() const {
  // A strip along the top, of the scaled palette height.
  return platform::Rect::FromWide(item_.left, item_.top, item_.right, int64_t{item_.top} + Scale(palette_height_));
}

platform::Rect CColorPaletteUI::BarRect() const {
  // A strip along the bottom, of the scaled bar height.
  return platform::Rect::FromWide(item_.left, int64_t{item_.bottom} - Scale(bar_height_), item_.right, item_.bottom);
}

// The clip keeps the stretched strips inside the item rectangle. The source rows are clamped to 1
// through 150, so a zero or negative bar height still copies one row from inside the bitmap, while
// BarRect uses the height unclamped.
void CColorPaletteUI::PaintStateImages(platform::DeviceContext& dc) {
  if (!work_) return;
  PaintClip clip(dc, item_);
  dc.CopyBitmap(*work_, {0, 0, kWorkWidth, kPaletteRows}, PaletteRect());
  const int32_t bar_rows = std::clamp(bar_height_, 1, kMaxBarHeight);
  dc.CopyBitmap(*work_, {0, kBarTop, kWorkWidth, kBarTop + bar_rows}, BarRect());
  PaintThumb(dc);
}

// Draws nothing without a thumb image, a manager, a draw spec or a loaded image.
void CColorPaletteUI::PaintThumb(platform::DeviceContext& dc) {
  if (thumb_image_.empty() || !manager_) return;
  const ImageDrawSpec* spec = manager_->DrawSpecFor(thumb_image_, {});
  if (!spec) return;
  const LoadedImage* image = manager_->AcquireImage(spec->image_name, spec->resource_type, spec->mask, false);
  if (!image) return;
  // The image's own size, centred on the thumb's point.
  const int64_t left = int64_t{thumb_.x} - image->width / 2, top = int64_t{thumb_.y} - image->height / 2;
  // The halves truncate: a 15-pixel-wide image at x 100 spans 93 to 108.
  const platform::Rect place = platform::Rect::FromWide(left, top, left + image->width, top + image->height);
  PaintImageDescriptor(dc, manager_, place, GetPaintRect(), thumb_image_, {});
}
