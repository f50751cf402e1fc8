#include "skin/skin_location.h"

#include "platform/file_system.h"

namespace {

constexpr size_t kMaxZipEntryNameBytes = 260;
constexpr char16_t kMemoryZipName[] = u"membuffer";

SkinReadStatus FromFileStatus(platform::FileReadStatus status) {
  switch (status) {
    case platform::FileReadStatus::kOk: return SkinReadStatus::kOk;
    case platform::FileReadStatus::kOpenFailed: return SkinReadStatus::kOpenFailed;
    case platform::FileReadStatus::kEmpty: return SkinReadStatus::kEmpty;
    case platform::FileReadStatus::kTooLarge: return SkinReadStatus::kTooLarge;
    case platform::FileReadStatus::kShortRead: return SkinReadStatus::kShortRead;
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
  if (utf8.size() > kMaxZipEntryNameBytes) utf8.resize(kMaxZipEntryNameBytes);
  return utf8;
}

}  // namespace

SkinLocation& SkinLocation::Instance() {
  static SkinLocation instance;
  return instance;
}

void SkinLocation::SetFolder(UiStringView folder) {
  folder_ = folder;
  if (!folder_.empty() && folder_.back() != u'\\' && folder_.back() != u'/') folder_.push_back(u'\\');
}

void SkinLocation::SetZip(UiStringView name, bool cached, UiStringView password) {
  zip_name_ = name;
  zip_password_ = password;
  zip_cached_ = cached;
  zip_memory_.clear();
  open_zip_.reset();
  if (cached && UsesZip()) open_zip_ = OpenZip();
}

void SkinLocation::SetZipMemory(std::string_view bytes, UiStringView password) {
  zip_name_ = kMemoryZipName;
  zip_password_ = password;
  zip_cached_ = true;
  zip_memory_.assign(bytes);
  open_zip_ = OpenZip();
}

void SkinLocation::Reset() {
  folder_.clear();
  zip_name_.clear();
  zip_password_.clear();
  zip_cached_ = true;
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
  if (!UsesZip()) {
    return FromFileStatus(platform::ReadWholeFile(folder_ + UiString(name), max_size, bytes));
  }
  std::unique_ptr<platform::ZipArchive> opened_for_this_read;
  platform::ZipArchive* zip = open_zip_.get();
  if (!zip_cached_ || !zip) {
    opened_for_this_read = OpenZip();
    zip = opened_for_this_read.get();
  }
  if (!zip) return SkinReadStatus::kZipOpenFailed;
  return FromEntryStatus(zip->ReadEntry(ZipEntryName(name), max_size, bytes));
}
