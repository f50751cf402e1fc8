#pragma once
// Start-up of the font machinery: the program's own fontconfig configuration (shipped in
// resources/fonts/fonts.conf) maps the Windows face names layouts use onto installed families,
// so pictures do not depend on the user's font settings.

#include <string>
#include <vector>

#include "platform/system/ui_string.h"

namespace platform {

// Loads the configuration and builds the font map once; later calls only return the first
// result. False when the configuration file could not be loaded: text then still draws,
// with fontconfig's own default configuration. Every text service calls it on first use,
// so calling it at start-up only moves the cost there.
bool InitializeFonts();

// Waits until the font machinery's own threads (Pango reads its configuration on one) have
// finished and ended, for at most a few seconds. A process forked before that would wait in
// every child for a thread that only the parent has.
void SettleFontThreads();

// The configuration file: fonts/fonts.conf in the resource folder (platform/files/resource_folder.h);
// empty when there is none.
std::string FontConfigurationPath();

// Every folder and file the font machinery may read from: font folders, configuration files
// and folders, caches (for a sandbox's rules).
std::vector<std::string> FontFilePlaces();

// Family (UTF-8) of the font that a face name resolves to, e.g.
// "Microsoft YaHei" → "Noto Sans CJK SC". Empty when nothing resolves.
std::string ResolvedFamily(UiStringView face);

}  // namespace platform
