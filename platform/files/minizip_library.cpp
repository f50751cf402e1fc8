/*
 * Gives the process one lazily opened minizip. Resolve fills each entry of MinizipFunctions by its
 * exported name, and one missing export makes the whole library count as absent.
 */
#include "platform/files/minizip_library.h"

namespace platform {

namespace {

bool Resolve(const LibraryExports& exports, MinizipFunctions& f) {
  return exports.Find("unzOpen64", f.open) && exports.Find("unzOpen2_64", f.open_with_functions) &&
         exports.Find("unzClose", f.close) && exports.Find("unzLocateFile", f.locate_file) &&
         exports.Find("unzGetCurrentFileInfo64", f.current_file_info) &&
         exports.Find("unzOpenCurrentFile", f.open_current_file) &&
         exports.Find("unzOpenCurrentFile2", f.open_current_file_raw) &&
         exports.Find("unzReadCurrentFile", f.read_current_file) &&
         exports.Find("unzCloseCurrentFile", f.close_current_file);
}

}  // namespace

LazyLibrary<MinizipFunctions>& MinizipLibrary() {
  // The static is built on the first call, but the library itself opens only at the first Get.
  static LazyLibrary<MinizipFunctions> library("libminizip.so.1", Resolve);
  return library;
}

}  // namespace platform
