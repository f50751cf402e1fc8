#pragma once
// A warm parent's fonts: it loads the fonts its renders asked for, once each, so that the
// renders it forks after find them matched, shaped and rasterised (most layouts a parent
// renders share their fonts).

#include <cstddef>
#include <vector>

#include "platform/text/font_description.h"

namespace platform {

class FontWarmth {
 public:
  // Warms each font not warmed yet, up to kMaxWarmedFonts in all.
  void Warm(const std::vector<FontDescription>& fonts);
  // Before a fork: no font thread may be running.
  void Settle();

  static constexpr size_t kMaxWarmedFonts = 256;

 private:
  std::vector<FontDescription> warmed_;
  bool unsettled_ = false;
};

}  // namespace platform
