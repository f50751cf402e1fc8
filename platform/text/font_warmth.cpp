/*
 * Warms each new font once, and records that font threads need settling; Settle waits for them
 * only when something was warmed since the last settle.
 */
#include "platform/text/font_warmth.h"

#include <algorithm>

#include "platform/text/font_setup.h"
#include "platform/text/font_warm_up.h"

namespace platform {

void FontWarmth::Warm(const std::vector<FontDescription>& fonts) {
  for (const FontDescription& font : fonts) {
    // The cap is checked before the linear search, so after kMaxWarmedFonts no further fonts are
    // searched or warmed.
    if (warmed_.size() >= kMaxWarmedFonts || std::find(warmed_.begin(), warmed_.end(), font) != warmed_.end()) continue;
    WarmFont(font);
    warmed_.push_back(font);
    unsettled_ = true;
  }
}

void FontWarmth::Settle() {
  if (unsettled_) SettleFontThreads();
  unsettled_ = false;
}

}  // namespace platform
