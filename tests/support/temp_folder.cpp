/*
 * Makes a uniquely named folder under the system temporary folder, writes files below it, and
 * deletes the whole tree on destruction. WriteZip builds a zip archive of deflated entries through
 * minizip.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <zip.h>

#include <fstream>
#include <stdexcept>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "layout-render-XXXXXX").string();
  // mkdtemp replaces the six X's in place, which is why pattern is a writable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, std::string_view bytes) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

void WriteZip(const std::filesystem::path& zip_path, std::span<const std::pair<std::string, std::string>> entries) {
  zipFile zip = zipOpen64(zip_path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw std::runtime_error("zipOpen failed");
  for (const auto& [name, content] : entries) {
    zip_fileinfo info{};
    // Each entry is opened, written and closed in turn, since minizip writes one entry at a time.
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}
