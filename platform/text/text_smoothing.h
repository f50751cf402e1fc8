#pragma once
// How glyph edges meet the pixel grid when text is drawn.

namespace platform {

enum class TextSmoothing {
  kAntialiased,  // grey-scale coverage along the edges
  kAliased,      // every pixel wholly covered or untouched: one bit per pixel
};

}  // namespace platform
