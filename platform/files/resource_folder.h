#pragma once
// Where the data the program ships (the font configuration) is found, so that an installed,
// moved or packaged binary renders the same picture as the one in the build tree.

#include <string>

namespace platform {

// With a trailing slash: share/layout-render/ beside the bin/ folder of the executable (as
// installed), else the source tree's resources/ when the executable lies in the build tree
// it was built in. Empty when neither exists.
std::string ResourceFolder();

}  // namespace platform
