#pragma once
// The fonts a process asked for, so that a warm parent process can load them once for the
// renders it forks next: matching a face and its fallbacks, shaping and rasterising glyphs
// are then done in the parent, and every child starts with them in its caches.

#include <vector>

#include "platform/text/font_description.h"

namespace platform {

// From now on, fonts asked for are noted. Only a process that reports them (a batch's render)
// asks for it; others pay nothing per font.
void StartNotingFontUse();

// Notes a font asked for (Font's constructor calls it), once noting has started; the first
// kMaxNotedFonts distinct descriptions are kept.
void NoteFontUse(const FontDescription& description);
inline constexpr size_t kMaxNotedFonts = 64;

// The fonts noted so far, in the order first asked for.
std::vector<FontDescription> FontsUsed();

// Loads the face the description resolves to with its fallbacks and metrics, and shapes and
// draws the printable ASCII characters with it (glyphs only up to kMaxWarmGlyphEm pixels),
// as text drawing would. What text later draws is unchanged; it only finds more in the caches.
// Font work may leave a thread running for a while: call SettleFontThreads before forking.
void WarmFont(const FontDescription& description);
inline constexpr int32_t kMaxWarmGlyphEm = 128;

}  // namespace platform
