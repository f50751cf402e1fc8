/*
 * Compresses caller-supplied samples into an in-memory JPEG with libjpeg. It sets a memory
 * destination, takes defaults from the input colour space, overrides them with the stored space,
 * quality and an optional progression or scan script, then writes one row per call.
 */
#include "tests/support/jpeg_file.h"

#include <cstdlib>

std::string JpegOf(int width, int height, const std::vector<uint8_t>& samples, const JpegWriting& writing) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // fixtures are well-formed: a failure exits with libjpeg's message
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.in_color_space = writing.input;
  info.input_components = writing.input == JCS_GRAYSCALE ? 1 : writing.input == JCS_CMYK ? 4 : 3;
  // jpeg_set_defaults reads in_color_space and input_components, so both must be set before it.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, writing.stored);
  jpeg_set_quality(&info, writing.quality, TRUE);
  if (writing.progressive) jpeg_simple_progression(&info);
  if (!writing.scans.empty()) {
    info.scan_info = writing.scans.data();
    info.num_scans = static_cast<int>(writing.scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(info.input_components);
  while (info.next_scanline < info.image_height) {
    // Rows lie stride bytes apart: for width 10 RGB the stride is 30, so scanline 2 starts at byte
    // 60.
    JSAMPROW row = const_cast<uint8_t*>(samples.data()) + info.next_scanline * stride;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // libjpeg allocated buffer with malloc, so it is copied out and then freed with free.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}
