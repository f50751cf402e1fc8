/*
 * Binds, by name, the four stb_image entry points the image loader calls, in one library object
 * built on the first call.
 */
#include "platform/decoders/stb_image_library.h"

namespace platform {

namespace {

bool Resolve(const LibraryExports& exports, StbImageFunctions& f) {
  // Resolution stops at the first missing name.
  return exports.Find("stbi_info_from_memory", f.info_from_memory) &&
         exports.Find("stbi_load_from_memory", f.load_from_memory) &&
         exports.Find("stbi_image_free", f.image_free) &&
         exports.Find("stbi_is_16_bit_from_memory", f.is_16_bit_from_memory);
}

}  // namespace

LazyLibrary<StbImageFunctions>& StbImageLibrary() {
  static LazyLibrary<StbImageFunctions> library("libstb.so.0", Resolve);
  return library;
}

}  // namespace platform
