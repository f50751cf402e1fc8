#include "paint/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <memory>

#include "platform/decoders/jpeg_library.h"
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

// Everything libjpeg works on. It lives on the heap, owned by the C++ caller: objects in the
// frame that sets the jump would be indeterminate after libjpeg jumps back into it, and no
// destructor may be skipped by the jump. libjpeg's structures start zeroed.
struct JpegSession {
  explicit JpegSession(const platform::JpegFunctions& library) : jpeg(library) {}
  const platform::JpegFunctions& jpeg;
  jpeg_decompress_struct info{};
  struct Trap {
    jpeg_error_mgr manager;  // first: libjpeg hands back this address
    std::jmp_buf jump;
  } trap{};
  struct Progress {
    jpeg_progress_mgr manager;  // first: libjpeg hands back this address
    int max_scans;
  } progress{};
  JpegLimits limits;
};

[[noreturn]] void Escape(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegSession::Trap*>(info->err)->jump, 1);
}

// Warnings after which the picture would be incomplete or wrong end the decoding: a
// truncated or corrupt file gives no image rather than a partly grey one. The other warnings
// concern metadata only.
bool SpoilsPicture(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    default:
      return false;
  }
}

void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && SpoilsPicture(info->err->msg_code)) Escape(info);
}

void Silence(j_common_ptr) {}

// Called while libjpeg consumes the input of a file with several scans.
void CountScans(j_common_ptr info) {
  const int max_scans = reinterpret_cast<JpegSession::Progress*>(info->progress)->max_scans;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > max_scans) Escape(info);
}

// Must precede the jump's setting: it calls nothing that can fail.
void InstallTrap(JpegSession& s) {
  s.info.err = s.jpeg.std_error(&s.trap.manager);
  s.trap.manager.error_exit = Escape;
  s.trap.manager.emit_message = OnMessage;
  s.trap.manager.output_message = Silence;
}

// The bytes from the last marker prefix before the start-of-image code: fill bytes before it
// are tolerated, though libjpeg would refuse them. Bytes of no JPEG stay as they are, for
// libjpeg to refuse.
std::string_view FromStartOfImage(std::string_view bytes) {
  return IsJpeg(bytes) ? bytes.substr(bytes.find_first_not_of('\xFF') - 1) : bytes;
}

// Creates the decompressor, bounds it and reads the header; a failure jumps to the trap.
void OpenAndReadHeader(JpegSession& s, std::string_view bytes) {
  s.jpeg.create_decompress(&s.info, JPEG_LIB_VERSION, sizeof(s.info));  // what jpeg_create_decompress does
  s.info.mem->max_memory_to_use = s.limits.max_working_bytes;
  s.progress.manager.progress_monitor = CountScans;
  s.progress.max_scans = s.limits.max_scans;
  s.info.progress = &s.progress.manager;
  const std::string_view jpeg = FromStartOfImage(bytes);
  s.jpeg.mem_src(&s.info, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
  s.jpeg.read_header(&s.info, TRUE);
}

bool ChooseOutput(jpeg_decompress_struct& info) {
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      info.out_color_space = JCS_EXT_RGBA;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      info.out_color_space = JCS_CMYK;  // libjpeg has no conversion from ink to RGB
      return true;
    default:
      return false;
  }
}

// Adobe writes CMYK inverted (255 is no ink), so each channel is its value times black's.
void InvertedCmykToRgba(uint8_t* pixels, size_t count) {
  for (uint8_t* px = pixels; px != pixels + 4 * count; px += 4) {
    const unsigned black = px[3];
    for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>((px[i] * black + 127) / 255);
    px[3] = 255;
  }
}

void ReadPixels(JpegSession& s, platform::Size size, uint8_t* rgba) {
  jpeg_decompress_struct& info = s.info;
  s.jpeg.start_decompress(&info);
  if (info.output_width != static_cast<JDIMENSION>(size.cx) ||
      info.output_height != static_cast<JDIMENSION>(size.cy) || info.output_components != 4) {
    Escape(reinterpret_cast<j_common_ptr>(&info));
  }
  const size_t stride = static_cast<size_t>(size.cx) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgba + info.output_scanline * stride;
    s.jpeg.read_scanlines(&info, &row, 1);
  }
  s.jpeg.finish_decompress(&info);
  if (info.out_color_space == JCS_CMYK) {
    InvertedCmykToRgba(rgba, static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
  }
}

bool HeaderGives(const jpeg_decompress_struct& info, platform::Size size) {
  return info.image_width == static_cast<JDIMENSION>(size.cx) && info.image_height == static_cast<JDIMENSION>(size.cy);
}

// The two functions that set the jump hold nothing but what they were passed.

bool ReadSize(JpegSession& s, std::string_view bytes, platform::Size& size) {
  InstallTrap(s);
  if (setjmp(s.trap.jump)) {
    s.jpeg.destroy_decompress(&s.info);
    return false;
  }
  OpenAndReadHeader(s, bytes);
  // libjpeg refuses sides beyond 65,500.
  size = platform::Size{static_cast<int32_t>(s.info.image_width), static_cast<int32_t>(s.info.image_height)};
  s.jpeg.destroy_decompress(&s.info);
  return true;
}

bool DecodeInto(JpegSession& s, std::string_view bytes, platform::Size size, uint8_t* rgba) {
  InstallTrap(s);
  if (setjmp(s.trap.jump)) {
    s.jpeg.destroy_decompress(&s.info);
    return false;
  }
  OpenAndReadHeader(s, bytes);
  const bool decodable = HeaderGives(s.info, size) && ChooseOutput(s.info);
  if (decodable) ReadPixels(s, size, rgba);
  s.jpeg.destroy_decompress(&s.info);
  return decodable;
}

}  // namespace

bool IsJpeg(std::string_view bytes) {
  const size_t start = bytes.find_first_not_of('\xFF');
  return start != 0 && start != std::string_view::npos && bytes[start] == '\xD8';
}

std::optional<platform::Size> JpegImageSize(std::string_view bytes) {
  const platform::JpegFunctions* jpeg = platform::JpegLibrary().Get();
  if (!jpeg) return std::nullopt;
  const auto session = std::make_unique<JpegSession>(*jpeg);
  platform::Size size;
  if (!ReadSize(*session, bytes, size)) return std::nullopt;
  return size;
}

bool DecodeJpeg(std::string_view bytes, platform::Size size, uint8_t* rgba, const JpegLimits& limits) {
  const platform::JpegFunctions* jpeg = platform::JpegLibrary().Get();
  if (!jpeg) return false;
  const auto session = std::make_unique<JpegSession>(*jpeg);
  session->limits = limits;
  return DecodeInto(*session, bytes, size, rgba);
}
