// Skin zips from memory, with and without a password: the archive opened and the entries a
// skin uses read, plus one whose name comes before the archive bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/zip_archive.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr std::array<const char*, 4> kSkinEntries = {"font.xml", "layout.xml", "img/a.png", "language/fz.xml"};
// Layout files may hold this much; images more, which only costs the run time.
constexpr size_t kMaxEntrySize = 4194304;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t mode = TakeByte(bytes);
  const std::string name(TakePart(bytes, "\x01"));
  const std::string password = (mode & 1) ? "secret" : "";
  auto archive = platform::ZipArchive::OpenMemory(bytes, password);
  if (!archive) return 0;
  std::string entry;
  for (const char* skin_entry : kSkinEntries) (void)archive->ReadEntry(skin_entry, kMaxEntrySize, entry);
  (void)archive->ReadEntry(name, kMaxEntrySize, entry);
  return 0;
}
