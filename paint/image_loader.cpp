/*
 * Reads image bytes and turns them into a LoadedImage holding a premultiplied BGRA bitmap.
 * ReadSkinBytes looks in the skin first and, when reads are not confined, tries a plain path,
 * warning when both fail. Raster bytes go through RasterImageSize, ReserveImage and DecodeRgba.
 * SVG bytes are rendered by librsvg into a cairo surface and converted back to straight RGBA. Both
 * paths end in ReservedImageFromRgba, and each image first takes its pixel count from the shared
 * ImagePixelReservation budget, which the LoadedImage then holds.
 */
#include "paint/image_loader.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "paint/decoder_guard.h"
#include "paint/dpi_scaler.h"
#include "paint/jpeg_decoder.h"
#include "paint/paint_manager.h"
#include "platform/decoders/stb_image_library.h"
#include "platform/decoders/svg_library.h"
#include "platform/files/file_system.h"
#include "platform/system/warning_sink.h"
#include "skin/resource_index.h"
#include "skin/skin_location.h"

namespace {

// Image files larger than this are not read at all.
constexpr size_t kMaxImageFileSize = 256u * 1024 * 1024;

// A side of zero or less is rejected silently; only a side above kMaxBitmapSide is reported as a
// limit.
bool DimensionsAllowed(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return false;
  if (width <= CPaintManagerUI::kMaxBitmapSide && height <= CPaintManagerUI::kMaxBitmapSide) return true;
  platform::ReportLimit("width or height of a decoded image or rasterised SVG", CPaintManagerUI::kMaxBitmapSide,
                        "pixels");
  return false;
}

// Images and font files are read alike; their warnings have codes of their own.
bool NamesImage(const char* what) { return std::string_view(what) == "image"; }

}  // namespace

// A skin entry that exists but is not a file stops the search here, because the skin has already
// warned. Otherwise the plain path is tried. When that fails too, a too-large result from either
// source is reported as the 256 MiB limit; any other failure is reported as not found.
std::optional<std::string> ReadSkinBytes(UiStringView name, const char* what) {
  std::string bytes;
  const SkinReadStatus skin_status = SkinLocation::Instance().Read(name, kMaxImageFileSize, bytes);
  if (skin_status == SkinReadStatus::kOk) return bytes;
  if (skin_status == SkinReadStatus::kNotAFile) return std::nullopt;  // told already
  // A path outside the skin (the working folder's, or absolute) is tried only when reads are not confined.
  const platform::FileReadStatus file_status = SkinLocation::Instance().Confined()
                                                   ? platform::FileReadStatus::kOpenFailed
                                                   : platform::ReadWholeFile(name, kMaxImageFileSize, bytes);
  if (file_status == platform::FileReadStatus::kOk) return bytes;
  if (file_status == platform::FileReadStatus::kNotAFile) {
    platform::ReportNotAFile(name);
    return std::nullopt;
  }
  if (skin_status == SkinReadStatus::kTooLarge || file_status == platform::FileReadStatus::kTooLarge) {
    platform::ReportLimit("size of an image file", kMaxImageFileSize >> 20, "MiB");
  } else {
    // The warning code depends only on whether what is exactly "image"; any other text counts as a
    // font file.
    platform::WarningSink::ReportNaming(
        NamesImage(what) ? platform::WarningCode::kMissingImage : platform::WarningCode::kMissingFontFile, name,
                                  [&] { return std::string(what) + " " + platform::Quoted(name) + " not found"; });
  }
  return std::nullopt;
}

void ReportUndecodable(const char* what, UiStringView name) {
  platform::WarningSink::ReportNaming(
      NamesImage(what) ? platform::WarningCode::kBadImage : platform::WarningCode::kBadFontFile, name, [&] {
    return std::string(what) + " " + platform::Quoted(name) + " could not be decoded";
  });
}

namespace {

// The budget's share for a width × height image; none when the size is not allowed or the
// budget cannot take it.
std::optional<ImagePixelReservation> ReserveImage(int64_t width, int64_t height) {
  if (!DimensionsAllowed(width, height)) return std::nullopt;
  // Both sides are at most kMaxBitmapSide here, so their product fits in 64 bits.
  auto reservation = ImagePixelReservation::Reserve(width * height);
  if (!reservation) {
    platform::ReportLimit("pixels of all decoded images and rasterised SVGs held at once",
                          ImagePixelReservation::kMaxTotalPixels, "pixels");
  }
  return reservation;
}

// The image of width × height RGBA pixels, its bitmap paid for by reservation.
std::unique_ptr<LoadedImage> ReservedImageFromRgba(const uint8_t* rgba, int32_t width, int32_t height, uint32_t mask,
                                                   ImagePixelReservation reservation) {
  // Each RGBA input pixel becomes B, G, R, A, with the colours premultiplied by truncating
  // division: alpha 128 and red 200 give 200 × 128 / 255 = 100. has_alpha turns on as soon as any
  // pixel is not fully opaque or matches the mask.
  auto image = std::make_unique<LoadedImage>();
  image->reservation = std::move(reservation);
  image->bitmap = std::make_unique<platform::Bitmap>(width, height);
  image->width = width;
  image->height = height;
  image->mask = mask;
  uint8_t* out = image->bitmap->Pixels();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* in = rgba + 4 * i;
    uint8_t* px = out + 4 * i;
    const uint32_t a = in[3];
    const auto premultiply = [a](uint8_t c) { return static_cast<uint8_t>(a == 255 ? c : c * a / 255); };
    px[0] = premultiply(in[2]);
    px[1] = premultiply(in[1]);
    px[2] = premultiply(in[0]);
    px[3] = static_cast<uint8_t>(a);
    if (a != 255) image->has_alpha = true;
    uint32_t word;
    // The mask is compared with the finished premultiplied pixel, read as a 32-bit word in native
    // byte order. A matching pixel becomes all zero, fully transparent.
    std::memcpy(&word, px, 4);
    if (word == mask) {
      std::memset(px, 0, 4);
      image->has_alpha = true;
    }
  }
  return image;
}

}  // namespace

std::unique_ptr<LoadedImage> ImageFromRgba(const uint8_t* rgba, int32_t width, int32_t height, uint32_t mask) {
  auto reservation = ReserveImage(width, height);
  return reservation ? ReservedImageFromRgba(rgba, width, height, mask, std::move(*reservation)) : nullptr;
}

std::unique_ptr<LoadedImage> DecodeImageFile(UiStringView name, uint32_t mask) {
  UiString path(name);
  // An alias from the resource index replaces the name, and the warnings then name the resolved
  // path.
  if (auto alias = CResourceIndex::GetInstance().GetImagePath(path)) path = *alias;
  const auto bytes = ReadSkinBytes(path, "image");
  if (!bytes) return nullptr;
  auto image = DecodeImageBytes(*bytes, mask);
  if (!image) ReportUndecodable("image", path);
  return image;
}

std::optional<platform::Size> RasterImageSize(std::string_view bytes) {
  // JPEG headers are read by the JPEG decoder; everything else goes to stb_image. stb_image takes
  // the length as an int, so larger buffers are refused before it is called, and no size is given
  // when the library is unavailable.
  if (IsJpeg(bytes)) return JpegImageSize(bytes);
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const platform::StbImageFunctions* stb = platform::StbImageLibrary().Get();
  if (!stb || !DecoderMayRead(bytes)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  if (!stb->info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                             &height, &channels)) {
    return std::nullopt;
  }
  // A BMP stored top row first reports a negative height; its size is the magnitude.
  if (height < 0) height = height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -height;
  return platform::Size{width, height};
}

namespace {

using RgbaPixels = std::unique_ptr<uint8_t, void (*)(void*)>;

// Straight RGBA of the size the header gave (and the budget took), or none.
RgbaPixels DecodeRgba(std::string_view bytes, platform::Size size) {
  if (IsJpeg(bytes)) {
    // The buffer is sized from the reserved header size and released with free, so the JPEG buffer
    // and stb's buffers share the RgbaPixels type.
    RgbaPixels rgba(static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy) * 4)),
                    std::free);
    if (!rgba || !DecodeJpeg(bytes, size, rgba.get())) return RgbaPixels(nullptr, std::free);
    return rgba;
  }
  const platform::StbImageFunctions* stb = platform::StbImageLibrary().Get();
  if (!stb) return RgbaPixels(nullptr, std::free);
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes stb_image return RGBA whatever the file holds; channels receives
  // the file's own count and is not used afterwards.
  RgbaPixels rgba(stb->load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &width, &height, &channels, 4),
                  stb->image_free);
  // The decoder reports the size its header gave, which was reserved.
  if (width != size.cx || height != size.cy) rgba.reset();
  return rgba;
}

}  // namespace

std::unique_ptr<LoadedImage> DecodeImageBytes(std::string_view bytes, uint32_t mask) {
  // The header's size is checked before anything is allocated for the pixels.
  const auto size = RasterImageSize(bytes);
  auto reservation = size ? ReserveImage(size->cx, size->cy) : std::nullopt;
  if (!reservation) return nullptr;
  // If decoding fails after the reservation, the optional holding it is dropped on return and its
  // pixels go back to the budget.
  const RgbaPixels rgba = DecodeRgba(bytes, *size);
  return rgba ? ReservedImageFromRgba(rgba.get(), size->cx, size->cy, mask, std::move(*reservation)) : nullptr;
}

namespace {

struct RsvgHandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// The rendered surface holds premultiplied BGRA; the decoder expects straight RGBA.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface, int32_t width, int32_t height) {
  // Undoes premultiplication and swaps B and R back: alpha 128 with a stored 100 gives 100 × 255 /
  // 128 = 199. Alpha 0 gives 0, and results are capped at 255. Rows are read by the surface
  // stride, not by 4 × width.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* px = data + static_cast<size_t>(y) * static_cast<size_t>(stride) + 4 * static_cast<size_t>(x);
      uint8_t* out = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      const uint32_t a = px[3];
      const auto straight = [a](uint8_t c) { return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(c * 255 / a, 255)); };
      out[0] = straight(px[2]);
      out[1] = straight(px[1]);
      out[2] = straight(px[0]);
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return rgba;
}

}  // namespace

std::unique_ptr<LoadedImage> RasteriseSvgFile(UiStringView name, int32_t width, int32_t height, int32_t scale_percent,
                                              uint32_t mask) {
  const auto bytes = ReadSkinBytes(name, "image");
  return bytes ? RasteriseSvgBytes(*bytes, width, height, scale_percent, mask, name) : nullptr;
}

std::unique_ptr<LoadedImage> RasteriseSvgBytes(std::string_view bytes, int32_t width, int32_t height,
                                               int32_t scale_percent, uint32_t mask, UiStringView name) {
  const platform::SvgFunctions* rsvg = platform::SvgLibrary().Get();
  if (!rsvg) {
    platform::WarningSink::Report(platform::WarningCode::kSvgUnavailable, [] { return std::string("SVG images are not drawn: librsvg could not be loaded"); });
    return nullptr;
  }
  std::unique_ptr<RsvgHandle, RsvgHandleDeleter> handle(rsvg->new_from_data(
      reinterpret_cast<const guint8*>(bytes.data()), static_cast<gsize>(bytes.size()), nullptr));
  if (!handle) {
    ReportUndecodable("image", name);
    return nullptr;
  }
  double doc_width = 0, doc_height = 0;
  // The document's own size is its intrinsic size in pixels or, failing that, the logical
  // rectangle of the whole document; if both fail it stays 0.
  if (!rsvg->intrinsic_size_in_pixels(handle.get(), &doc_width, &doc_height)) {
    RsvgRectangle ink{}, logical{};
    if (rsvg->geometry_for_element(handle.get(), nullptr, &ink, &logical, nullptr)) {
      doc_width = logical.width;
      doc_height = logical.height;
    }
  }
  // Sizes that are not positive or that reach kMaxBitmapSide become 0, and fractions are dropped.
  // A 24.7 px wide document at 150 % gives MulDiv(24, 150, 100) = 36 px. A resulting 0 makes
  // ReserveImage refuse the image.
  const auto truncated = [](double v) {
    return v > 0 && v < CPaintManagerUI::kMaxBitmapSide ? static_cast<int32_t>(v) : 0;
  };
  if (width == 0) width = MulDiv(truncated(doc_width), scale_percent, 100);
  if (height == 0) height = MulDiv(truncated(doc_height), scale_percent, 100);
  auto reservation = ReserveImage(width, height);
  if (!reservation) return nullptr;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // The document is stretched to the box on each axis alone, not fitted into it with its
  // aspect ratio kept: a box of another shape is filled, as the layout asked.
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // With a known document size, the context is scaled per axis and the viewport is the document's
  // own box, so the render lands exactly on width × height. Without one, the viewport is the box
  // itself and nothing is scaled.
  if (doc_width > 0 && doc_height > 0) {
    cairo_scale(cr, width / doc_width, height / doc_height);
    viewport.width = doc_width;
    viewport.height = doc_height;
  }
  const bool rendered = rsvg->render_document(handle.get(), cr, &viewport, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::unique_ptr<LoadedImage> image;
  // When rendering fails, the reservation is not moved into an image and goes back to the budget
  // when the function returns.
  if (rendered) {
    const auto rgba = StraightRgba(surface, width, height);
    image = ReservedImageFromRgba(rgba.data(), width, height, mask, std::move(*reservation));
  }
  cairo_surface_destroy(surface);
  return image;
}
