#pragma once
// Bounds on what one layout may make the builder do. No real layout comes near them; they
// keep includes that include themselves, huge repeat counts and deep nesting finite.

// Includes and child layouts within each other.
constexpr int kMaxIncludeDepth = 16;
// Included and child-layout documents loaded for one window's tree, all repetitions counted.
constexpr int kMaxIncludeLoads = 4096;
// Controls created while building one window's tree.
constexpr int kMaxControlsPerBuild = 100000;
