#pragma once
// Read-only access to a zip archive on disk or in memory, entries found ignoring case.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/ui_string.h"

namespace platform {

struct MinizipFunctions;
struct ZipMemoryFile;

class ZipArchive {
 public:
  enum class EntryStatus { kOk, kNotFound, kEmpty, kTooLarge, kUnzipFailed };

  // Nothing when the file is missing or is no zip archive, or when minizip is missing. An
  // empty password means none.
  static std::unique_ptr<ZipArchive> OpenFile(UiStringView path, const std::string& password);
  // The archive reads from its own copy of the bytes.
  static std::unique_ptr<ZipArchive> OpenMemory(std::string_view bytes, const std::string& password);

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Inflates the entry named utf8_name ("/" separated, any case) if it holds 1…max_size bytes.
  EntryStatus ReadEntry(const std::string& utf8_name, size_t max_size, std::string& bytes);

 private:
  EntryStatus ReadEncryptedEntry(uint16_t flag, uint32_t crc, uint32_t dos_date, int method,
                                 size_t size, size_t max_size, std::string& bytes);
  ZipArchive(const MinizipFunctions& unzip, void* handle, std::unique_ptr<ZipMemoryFile> memory,
             std::string password);

  const MinizipFunctions& unzip_;
  void* handle_;
  std::unique_ptr<ZipMemoryFile> memory_;
  std::string password_;
};

}  // namespace platform
