#pragma once
// Names compared ignoring case, as the layouts' file names are: Unicode case folding.

#include <string>

namespace platform {

// The folded form of UTF-8 text (its lower case for ASCII).
std::string CaseFolded(const std::string& utf8);

// Whether a NUL-terminated name folds to folded (itself folded), without making its folded
// form when the name is ASCII: a folder may hold many thousands of names to compare.
bool FoldsTo(const char* name, const std::string& folded);

}  // namespace platform
