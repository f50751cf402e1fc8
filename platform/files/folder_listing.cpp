/*
 * Caches folder contents for lookups that ignore case: each listing maps the folded form of every
 * entry name to the first real name with that form, stamped with the folder's modification time.
 * RememberFolderListing takes or refreshes a listing. FindInFolderListing answers from it only
 * while that time is unchanged, so a folder changed since it was listed is read directly by the
 * caller.
 */
#include "platform/files/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/system/case_fold.h"

namespace platform {
namespace {

struct Listing {
  timespec modified{};
  std::unordered_map<std::string, std::string> by_folded_name;  // the first entry of each folded name
};

std::map<std::string, Listing>& Listings() {
  static std::map<std::string, Listing> listings;
  return listings;
}

// "a/b/" and "a/b" are one folder; "" is the working folder.
std::string FolderKey(const std::string& folder) {
  // lexically_normal turns a/./b/ into a/b/, and the loop strips the trailing slash; "/" itself is
  // kept.
  std::string key = std::filesystem::path(folder.empty() ? "." : folder).lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

std::optional<timespec> Modified(const std::string& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return st.st_mtim;
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::optional<Listing> List(const std::string& folder, const timespec& modified) {
  struct CloseDir {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  Listing listing{modified, {}};
  while (const dirent* entry = readdir(dir.get())) {
    // A folder with too many names gets no listing at all, never a partial one that would miss
    // names.
    if (listing.by_folded_name.size() >= kMaxListedNames) return std::nullopt;
    listing.by_folded_name.try_emplace(CaseFolded(entry->d_name), entry->d_name);
  }
  return listing;
}

}  // namespace

void RememberFolderListing(const std::string& folder) {
  const std::string key = FolderKey(folder);
  const std::optional<timespec> modified = Modified(key);
  auto& listings = Listings();
  const auto kept = listings.find(key);
  if (!modified || (kept != listings.end() && Same(kept->second.modified, *modified))) return;
  // Once the folder limit is reached, only folders already kept are refreshed.
  if (kept == listings.end() && listings.size() >= kMaxListedFolders) return;
  // A folder modified less than kSettledSeconds ago is not listed yet.
  if (std::time(nullptr) - modified->tv_sec < kSettledSeconds) return;
  std::optional<Listing> listing = List(key, *modified);
  if (!listing) {
    // A folder that can no longer be listed also loses its old listing.
    if (kept != listings.end()) listings.erase(kept);
    return;
  }
  listings.insert_or_assign(key, std::move(*listing));
}

// An empty outer value means there is no usable listing and the caller reads the folder; an empty
// inner value means the listing holds no such name.
std::optional<std::optional<std::string>> FindInFolderListing(const std::string& folder,
                                                              const std::string& folded_name) {
  auto& listings = Listings();
  if (listings.empty()) return std::nullopt;
  const std::string key = FolderKey(folder);
  const auto kept = listings.find(key);
  if (kept == listings.end()) return std::nullopt;
  const std::optional<timespec> modified = Modified(key);
  if (!modified || !Same(kept->second.modified, *modified)) return std::nullopt;
  const auto found = kept->second.by_folded_name.find(folded_name);
  if (found == kept->second.by_folded_name.end()) return std::optional<std::string>();
  return std::optional<std::string>(found->second);
}

}  // namespace platform
