#pragma once
// Where skin files come from: a folder, or a zip archive in that folder or in memory.
// One process-wide instance; the paint manager's skin setters write it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/confined_folder.h"
#include "platform/files/zip_archive.h"
#include "platform/system/ui_string.h"

enum class SkinReadStatus {
  kOk,
  kOpenFailed,
  kEmpty,
  kTooLarge,
  kShortRead,
  kZipOpenFailed,
  kZipEntryNotFound,
  kUnzipFailed,
  kNotAFile,  // a FIFO, device or socket, refused with a warning
};

class SkinLocation {
 public:
  static SkinLocation& Instance();

  // A non-empty folder without a trailing separator gets a backslash appended.
  void SetFolder(UiStringView folder);
  const UiString& Folder() const { return folder_; }

  // The archive named, in the folder unless the name is absolute; empty reads the folder.
  // With cached set, the archive is opened now and kept open for every later read.
  void SetZip(UiStringView name, bool cached, UiStringView password);
  // A zip held in memory; its name reads as "membuffer".
  void SetZipMemory(std::string_view bytes, UiStringView password);
  const UiString& ZipName() const { return zip_name_; }
  const UiString& ZipPassword() const { return zip_password_; }
  bool ZipCached() const { return zip_cached_; }
  bool UsesZip() const { return !zip_name_.empty(); }

  // Confined, a read is resolved beneath the skin folder by the kernel and takes only a file
  // inside it (a zip entry: a name without a ".." part); anything else is not found, with a
  // warning that is the same whether or not something exists outside. For layouts from people
  // the host does not trust.
  void SetConfined(bool confined) { confined_ = confined; }
  bool Confined() const { return confined_; }

  // Reads skin folder + name, or the zip entry of that name, when it holds 1…max_size bytes.
  SkinReadStatus Read(UiStringView name, size_t max_size, std::string& bytes);

  // What a person or a tool calls the file name read: the folder and the name with slashes,
  // or the archive and the entry.
  std::string DisplayPath(UiStringView name) const;

  // Back to plain files in the current folder (used by tests).
  void Reset();

 private:
  std::unique_ptr<platform::ZipArchive> OpenZip() const;
  SkinReadStatus ReadFolderFile(UiStringView name, size_t max_size, std::string& bytes) const;
  // The folder every confined read is resolved beneath: opened at the first such read after
  // the folder is set, not again per file.
  const platform::ConfinedFolder* OpenConfinedFolder() const;

  UiString folder_;
  mutable std::optional<platform::ConfinedFolder> confined_folder_;
  UiString zip_name_;
  UiString zip_password_;
  bool zip_cached_ = true;
  bool confined_ = false;
  std::string zip_memory_;
  std::unique_ptr<platform::ZipArchive> open_zip_;
};
