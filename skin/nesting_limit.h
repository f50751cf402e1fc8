#pragma once
// The deepest element nesting a layout may have. The parser refuses deeper documents, and
// every pass that recurses over the control tree (building, layout, painting) stays within
// it, so the stack stays bounded whatever the input.
constexpr int kMaxElementDepth = 256;
