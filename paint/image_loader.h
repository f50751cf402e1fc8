#pragma once
// Image names → decoded images: the bytes come from the skin folder, the skin zip or a plain
// path; JPEG files are decoded with libjpeg, other raster formats with stb_image, SVG documents
// rasterised with librsvg.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paint/loaded_image.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

// Skin folder + name (or the zip entry), then name as a plain path. what names the file in
// the warning when it cannot be read ("image", "font file").
std::optional<std::string> ReadSkinBytes(UiStringView name, const char* what);

// Warns that the named file was read but could not be decoded.
void ReportUndecodable(const char* what, UiStringView name);

// name may be an image alias of the resource index. None when nothing decodes.
std::unique_ptr<LoadedImage> DecodeImageFile(UiStringView name, uint32_t mask);

// Raster bytes of JPEG or any format stb_image reads (of a GIF, its first frame). The size in the
// header is checked before the pixels are decoded.
std::unique_ptr<LoadedImage> DecodeImageBytes(std::string_view bytes, uint32_t mask);
// The size a raster image's header gives, without decoding its pixels; none when the bytes
// are no image the decoder takes.
std::optional<platform::Size> RasterImageSize(std::string_view bytes);

// From RGBA bytes (not premultiplied): premultiplies (truncating) and clears mask pixels.
std::unique_ptr<LoadedImage> ImageFromRgba(const uint8_t* rgba, int32_t width, int32_t height, uint32_t mask);

// A width or height of 0 is the document's own size scaled by scale_percent. None when
// librsvg cannot be loaded, as for a document that does not parse.
std::unique_ptr<LoadedImage> RasteriseSvgFile(UiStringView name, int32_t width, int32_t height,
                                              int32_t scale_percent, uint32_t mask);
// The same for the bytes of an SVG document; name is what warnings call it.
std::unique_ptr<LoadedImage> RasteriseSvgBytes(std::string_view bytes, int32_t width, int32_t height,
                                               int32_t scale_percent, uint32_t mask, UiStringView name = {});
