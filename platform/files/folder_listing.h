#pragma once
// Folders' names kept by case-folded name, so that a name looked up ignoring case is found
// without reading the folder again. A warm parent process lists the folders its renders will
// look in (a batch's skin folders, which may hold thousands of layouts) once; each child it
// forks then finds names there in the listing instead of reading every entry per lookup.
//
// A listing is used only while the folder's modification time is the one it was taken at,
// and it is taken only from a folder unchanged for kSettledSeconds: a change made in the same
// clock tick as the listing could otherwise leave that time as it was.

#include <optional>
#include <string>

namespace platform {

inline constexpr int kSettledSeconds = 2;
inline constexpr size_t kMaxListedFolders = 64;
inline constexpr size_t kMaxListedNames = 1'000'000;

// Lists folder, unless its listing is kept and still current, it changed too recently, it
// holds more than kMaxListedNames names, or kMaxListedFolders folders are kept already.
void RememberFolderListing(const std::string& folder);

// Whether folder has a current listing; if so, the entry's name whose folded form is
// folded_name, or none. Nothing when there is no current listing (the caller reads the folder).
std::optional<std::optional<std::string>> FindInFolderListing(const std::string& folder,
                                                              const std::string& folded_name);

}  // namespace platform
