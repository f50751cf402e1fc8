/*
 * Case-folds UTF-8 names. ASCII text is lowercased directly and any other text goes through GLib's
 * Unicode folding. FoldsTo compares an ASCII name with an already folded string byte by byte,
 * without building the name's folded copy.
 */
#include "platform/system/case_fold.h"

#include <glib.h>

#include <memory>

namespace platform {
namespace {

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string CaseFolded(const std::string& utf8) {
  if (IsAscii(utf8)) {
    std::string lower = utf8;
    for (char& c : lower) c = g_ascii_tolower(c);
    return lower;
  }
  std::unique_ptr<gchar, decltype(&g_free)> folded(g_utf8_casefold(utf8.c_str(), static_cast<gssize>(utf8.size())),
                                                   &g_free);
  // If GLib returns no result, the text is kept unfolded.
  return folded ? std::string(folded.get()) : utf8;
}

bool FoldsTo(const char* name, const std::string& folded) {
  size_t length = 0;
  for (; name[length]; ++length) {
    // Any byte of 0x80 or above sends the whole name through full folding instead.
    if (static_cast<unsigned char>(name[length]) >= 0x80) return CaseFolded(name) == folded;
  }
  // ASCII lowercasing keeps the length, so a different length already rules out a match.
  if (length != folded.size()) return false;
  for (size_t i = 0; i < length; ++i) {
    if (g_ascii_tolower(name[i]) != folded[i]) return false;
  }
  return true;
}

}  // namespace platform
