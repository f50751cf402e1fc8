/*
 * Checks that a font registered from bytes in memory can be found by its family name for as long
 * as any registration of it is alive, and that bytes which are not a font are refused. The helper
 * builds such a face: fontconfig finds the file of an installed family, and every copy of the
 * family name in that file is overwritten. The second test registers the face twice, then releases
 * the registrations one at a time, including through a move. After each step it asks
 * ResolvedFamily which face the name now gives.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text/font_setup.h"
#include "platform/text/private_font.h"

namespace {

using platform::PrivateFont;
using platform::ResolvedFamily;

// The bytes of an installed font with its family renamed (same length, so no table offset
// moves), giving a face that exists nowhere but in memory.
std::string RenamedFontFile(const std::string& family, const std::string& new_family) {
  // The program's font setup runs first, because the fontconfig calls below use the current
  // default configuration (the nullptr arguments).
  platform::InitializeFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  // Config and default substitution fill in the pattern before FcFontMatch. Matching a bare parsed
  // name skips that step.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  std::string path;
  // With no match, or a match without a file, path stays empty, the stream fails to open and the
  // bytes come back empty. The caller's size assertion catches that.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto replace_all = [&bytes](const std::string& from, const std::string& to) {
    // The search resumes after the inserted text so a replacement is never matched again. Both
    // names have the same length, so the offsets of everything after it are unchanged.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
      bytes.replace(at, from.size(), to);
  };
  const auto utf16be = [](const std::string& ascii) {
    std::string out;
    // Each ASCII character becomes a zero byte followed by the character. This is the big-endian
    // UTF-16 form that font name records may also use, so both encodings of the family are
    // replaced.
    for (char c : ascii) out += std::string{'\0', c};
    return out;
  };
  replace_all(family, new_family);
  replace_all(utf16be(family), utf16be(new_family));
  return bytes;
}

// Empty input, plain text and 4096 zero bytes each give an empty optional.
TEST(PrivateFont, RefusesBytesThatAreNoFont) {
  EXPECT_FALSE(PrivateFont::Register(""));
  EXPECT_FALSE(PrivateFont::Register("this is not a font file at all"));
  EXPECT_FALSE(PrivateFont::Register(std::string(4096, '\0')));
}

TEST(PrivateFont, FaceIsFoundByNameWhileRegistered) {
  const std::string bytes = RenamedFontFile("Liberation Sans", "Privatefnt Sans");
  ASSERT_GT(bytes.size(), 10000u);
  // Before registration the unknown name resolves to another family. This confirms that the later
  // matches come from the registration itself.
  ASSERT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Liberation Sans") << "unknown faces fall back";
  {
    std::optional<PrivateFont> font = PrivateFont::Register(bytes);
    ASSERT_TRUE(font);
    EXPECT_NE(std::find(font->Families().begin(), font->Families().end(), "Privatefnt Sans"), font->Families().end());
    EXPECT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Privatefnt Sans");

    // The same file registered twice stays until both registrations are gone.
    std::optional<PrivateFont> again = PrivateFont::Register(bytes);
    ASSERT_TRUE(again);
    // Only the first registration is released; the second still keeps the face resolvable.
    font.reset();
    EXPECT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Privatefnt Sans");
    // Moving the registration into a new object must keep it alive. Resetting the moved-from
    // optional afterwards must not unregister the face.
    PrivateFont moved = std::move(*again);
    again.reset();
    EXPECT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Privatefnt Sans");
  }
  // Here the block has ended and `moved` is destroyed, so the last registration is gone and the
  // name falls back again.
  EXPECT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Liberation Sans");
  // Registering the same bytes after a full release works a second time.
  std::optional<PrivateFont> back = PrivateFont::Register(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(ResolvedFamily(u"Privatefnt Sans"), "Privatefnt Sans");
}

}  // namespace
