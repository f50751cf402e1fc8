/*
 * Reads skin files into a byte string from the folder or from a zip archive on disk or in memory,
 * and turns each platform status into a SkinReadStatus. A cached archive is opened when the zip is
 * set and reused for each read; otherwise every read opens and closes its own. When confined, a
 * folder read is first checked by its name alone and then resolved through a confined folder
 * opened once per folder, and a zip entry with a ".." part is refused; either refusal warns and
 * reports not found.
 */
#include "skin/skin_location.h"

#include <algorithm>

#include "platform/files/file_system.h"
#include "platform/system/warning_sink.h"

namespace {

constexpr size_t kMaxZipEntryNameBytes = 260;
// OpenZip reads memory only while zip_name_ equals this name and bytes are held; with no bytes,
// the name is opened as a file in the folder like any other.
constexpr char16_t kMemoryZipName[] = u"membuffer";

SkinReadStatus FromFileStatus(platform::FileReadStatus status) {
  switch (status) {
    case platform::FileReadStatus::kOk: return SkinReadStatus::kOk;
    case platform::FileReadStatus::kOpenFailed: return SkinReadStatus::kOpenFailed;
    case platform::FileReadStatus::kEmpty: return SkinReadStatus::kEmpty;
    case platform::FileReadStatus::kTooLarge: return SkinReadStatus::kTooLarge;
    case platform::FileReadStatus::kShortRead: return SkinReadStatus::kShortRead;
    case platform::FileReadStatus::kNotAFile: return SkinReadStatus::kNotAFile;
    // An outside read maps to the same status as a missing file, so the caller cannot tell the two
    // apart.
    case platform::FileReadStatus::kOutside: return SkinReadStatus::kOpenFailed;
  }
  return SkinReadStatus::kOpenFailed;
}

SkinReadStatus FromEntryStatus(platform::ZipArchive::EntryStatus status) {
  using Entry = platform::ZipArchive::EntryStatus;
  switch (status) {
    case Entry::kOk: return SkinReadStatus::kOk;
    case Entry::kNotFound: return SkinReadStatus::kZipEntryNotFound;
    case Entry::kEmpty: return SkinReadStatus::kEmpty;
    case Entry::kTooLarge: return SkinReadStatus::kTooLarge;
    case Entry::kUnzipFailed: return SkinReadStatus::kUnzipFailed;
  }
  return SkinReadStatus::kUnzipFailed;
}

std::string ZipEntryName(UiStringView name) {
  UiString slashed(name);
  for (auto& c : slashed) {
    if (c == u'\\') c = u'/';
  }
  std::string utf8 = platform::UiToUtf8(slashed);
  // Backslashes become slashes, so "img\a.png" gives "img/a.png", and the UTF-8 name is cut to
  // kMaxZipEntryNameBytes bytes.
  if (utf8.size() > kMaxZipEntryNameBytes) utf8.resize(kMaxZipEntryNameBytes);
  return utf8;
}

// A zip entry's name that climbs out with "..": archives made to unpack outside their folder
// hold such names, and a confined read takes none of them.
bool ClimbsOut(const std::string& entry) {
  if (entry.starts_with('/')) return true;
  size_t start = 0;
  for (;;) {
    const size_t slash = entry.find('/', start);
    // Any part equal to ".." counts, even one that would stay inside: "a/../b" is refused, "a/..b"
    // is not.
    if (entry.compare(start, slash == std::string::npos ? std::string::npos : slash - start, "..") == 0) return true;
    if (slash == std::string::npos) return false;
    start = slash + 1;
  }
}

// Whether a name written in a layout leaves the folder it is read from by its text alone: an
// absolute name, or more ".." parts than folders before them. Decided without looking at the
// disk, so that the answer tells nothing about the files outside.
bool LeavesByName(UiStringView name) {
  if (!name.empty() && (name.front() == u'/' || name.front() == u'\\')) return true;
  if (name.size() > 1 && name[1] == u':') return true;  // a drive letter
  int depth = 0;
  size_t start = 0;
  // Running until start passes the size also checks the last part; "a/../b" goes 1, 0, 1 and
  // stays, while "a/../../b" drops to -1 and leaves.
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"/\\", start);
    if (end == UiStringView::npos) end = name.size();
    const UiStringView part = name.substr(start, end - start);
    if (part == u"..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != u".") {
      ++depth;
    }
    start = end + 1;
  }
  return false;
}

void ReportOutside(UiStringView name) {
  // The message names only the name that was asked for, so it reads the same whether or not such a
  // file exists.
  platform::WarningSink::Report(platform::WarningCode::kOutsideSkin, [&] { return "file " + platform::Quoted(name) + " lies outside the skin folder; not read"; });
}

}  // namespace

std::string SkinLocation::DisplayPath(UiStringView name) const {
  // Folder "skin\" with "img\a.png" gives "skin/img/a.png"; archive "s.zip" with "a.png" gives
  // "s.zip/a.png".
  std::string path = platform::UiToUtf8(UsesZip() ? zip_name_ + u"/" + UiString(name) : folder_ + UiString(name));
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

SkinLocation& SkinLocation::Instance() {
  static SkinLocation instance;
  return instance;
}

void SkinLocation::SetFolder(UiStringView folder) {
  folder_ = folder;
  // Dropping the confined folder makes the next confined read open the new folder.
  confined_folder_.reset();
  if (!folder_.empty() && folder_.back() != u'\\' && folder_.back() != u'/') folder_.push_back(u'\\');
}

void SkinLocation::SetZip(UiStringView name, bool cached, UiStringView password) {
  zip_name_ = name;
  zip_password_ = password;
  zip_cached_ = cached;
  zip_memory_.clear();
  open_zip_.reset();
  // Without cached, open_zip_ stays empty and each Read opens the archive for itself.
  if (cached && UsesZip()) open_zip_ = OpenZip();
}

void SkinLocation::SetZipMemory(std::string_view bytes, UiStringView password) {
  zip_name_ = kMemoryZipName;
  zip_password_ = password;
  zip_cached_ = true;
  // The bytes are copied, so the caller's buffer need not outlive this call.
  zip_memory_.assign(bytes);
  open_zip_ = OpenZip();
}

void SkinLocation::Reset() {
  folder_.clear();
  confined_folder_.reset();
  zip_name_.clear();
  zip_password_.clear();
  zip_cached_ = true;
  confined_ = false;
  zip_memory_.clear();
  open_zip_.reset();
}

std::unique_ptr<platform::ZipArchive> SkinLocation::OpenZip() const {
  const std::string password = platform::UiToUtf8(zip_password_);
  if (zip_name_ == kMemoryZipName && !zip_memory_.empty()) {
    return platform::ZipArchive::OpenMemory(zip_memory_, password);
  }
  // An absolute name (one a user typed) does not lie in the folder.
  const bool absolute = zip_name_.starts_with(u'/');
  return platform::ZipArchive::OpenFile(absolute ? zip_name_ : folder_ + zip_name_, password);
}

SkinReadStatus SkinLocation::Read(UiStringView name, size_t max_size, std::string& bytes) {
  bytes.clear();
  if (!UsesZip()) return ReadFolderFile(name, max_size, bytes);
  std::unique_ptr<platform::ZipArchive> opened_for_this_read;
  platform::ZipArchive* zip = open_zip_.get();
  // A cached archive that failed to open is tried again here, for this read alone.
  if (!zip_cached_ || !zip) {
    opened_for_this_read = OpenZip();
    zip = opened_for_this_read.get();
  }
  if (!zip) return SkinReadStatus::kZipOpenFailed;
  const std::string entry = ZipEntryName(name);
  // The check runs on the converted entry name after the archive is open, and an outside entry
  // reports the same status as a missing one.
  if (confined_ && ClimbsOut(entry)) {
    ReportOutside(name);
    return SkinReadStatus::kZipEntryNotFound;
  }
  return FromEntryStatus(zip->ReadEntry(entry, max_size, bytes));
}

const platform::ConfinedFolder* SkinLocation::OpenConfinedFolder() const {
  // A failed open leaves the optional empty, so the next confined read tries again.
  if (!confined_folder_) confined_folder_ = platform::ConfinedFolder::Open(folder_);
  return confined_folder_ ? &*confined_folder_ : nullptr;
}

SkinReadStatus SkinLocation::ReadFolderFile(UiStringView name, size_t max_size, std::string& bytes) const {
  platform::FileReadStatus status = platform::FileReadStatus::kOpenFailed;
  // Unconfined, the name is joined to the folder with no check at all.
  if (!confined_) {
    status = platform::ReadWholeFile(folder_ + UiString(name), max_size, bytes);
  } else if (LeavesByName(name)) {
    status = platform::FileReadStatus::kOutside;
  } else if (const platform::ConfinedFolder* folder = OpenConfinedFolder()) {
    status = folder->Read(name, max_size, bytes);
  }
  if (status == platform::FileReadStatus::kOutside) ReportOutside(name);
  if (status == platform::FileReadStatus::kNotAFile) platform::ReportNotAFile(name);
  return FromFileStatus(status);
}
