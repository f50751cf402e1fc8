#pragma once

#include <cstdint>
// Bounds on what one layout may make the builder do. No real layout comes near them; they
// keep includes that include themselves, huge repeat counts and deep nesting finite.

// Includes and child layouts within each other.
constexpr int kMaxIncludeDepth = 16;
// Included and child-layout documents loaded for one window's tree, all repetitions counted.
constexpr int kMaxIncludeLoads = 4096;
// Text of those documents, in code units: each may be 4 MiB, so the count alone would let
// one layout parse 16 GiB of markup.
constexpr int64_t kMaxIncludeText = int64_t{64} << 20;
// Controls created while building one window's tree.
constexpr int kMaxControlsPerBuild = 100000;
