/*
 * Binds, by name, the libjpeg entry points the JPEG decoder calls, in one library object shared by
 * the whole process.
 */
#include "platform/decoders/jpeg_library.h"

namespace platform {

namespace {

bool Resolve(const LibraryExports& exports, JpegFunctions& f) {
  // Resolution stops at the first name the library lacks, and all eight names must be found for it
  // to succeed.
  return exports.Find("jpeg_std_error", f.std_error) && exports.Find("jpeg_CreateDecompress", f.create_decompress) &&
         exports.Find("jpeg_mem_src", f.mem_src) && exports.Find("jpeg_read_header", f.read_header) &&
         exports.Find("jpeg_start_decompress", f.start_decompress) &&
         exports.Find("jpeg_read_scanlines", f.read_scanlines) &&
         exports.Find("jpeg_finish_decompress", f.finish_decompress) &&
         exports.Find("jpeg_destroy_decompress", f.destroy_decompress);
}

}  // namespace

// The function-local static is built on the first call and returned to every later caller.
LazyLibrary<JpegFunctions>& JpegLibrary() {
  // The run-time name of the version whose header we build with.
  static LazyLibrary<JpegFunctions> library("libjpeg.so.62", Resolve);
  return library;
}

}  // namespace platform
