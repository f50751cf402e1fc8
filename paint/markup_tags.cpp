/*
 * Recognises the pieces of marked-up text at a position and reads tag arguments. Predicates such
 * as OpeningTagAt, ClosingTagAt, EscapeAt and RawEndAt only look; readers take pos by reference
 * and leave it behind what they consumed, so callers thread one position through a tag and then
 * step over its closer with SkipPastTagEnd. Every lookahead goes through At, which gives '\0' past
 * the end, so tests near the end of the text fail instead of reading outside it.
 */
#include "paint/markup_tags.h"

#include <limits>

#include "platform/system/number_text.h"

namespace markup {
namespace {

constexpr bool IsOpener(char16_t c) { return c == u'<' || c == u'{'; }
constexpr bool IsCloser(char16_t c) { return c == u'>' || c == u'}'; }
constexpr bool IsTagLetter(char16_t c) { return c >= u'a' && c <= u'z'; }
// Only opening tags insist on lower case.
constexpr bool IsClosingTagLetter(char16_t c) { return IsTagLetter(c) || (c >= u'A' && c <= u'Z'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Zero is excluded so that the '\0' At returns past the end never counts as white space.
constexpr bool IsSpace(char16_t c) { return c > 0 && c <= u' '; }

// Lets predicates look several characters ahead with no bounds checks; none of them accepts '\0',
// so a short tail simply fails to match.
char16_t At(UiStringView text, size_t pos) { return pos < text.size() ? text[pos] : u'\0'; }

// Gives text.size() when there is no closer, which SkipPastTagEnd then clamps.
size_t FindCloser(UiStringView text, size_t pos) {
  const size_t found = text.find_first_of(u">}", pos);
  return found == UiStringView::npos ? text.size() : found;
}

struct Escape {
  UiStringView written;
  UiStringView shown;
};
// Each written form is three characters long, matching the three-character window EscapeAt
// compares.
constexpr Escape kEscapes[] = {{u"<{>", u"{"}, {u"<}>", u"}"}, {u"{<}", u"<"}, {u"{>}", u">"}};

}  // namespace

// The opener and closer need not be a pair, so "<b}" is accepted. "<c #FF0000>" gives 'c'; "<br>"
// gives nothing, because the character after the letter is 'r'.
std::optional<char16_t> OpeningTagAt(UiStringView text, size_t pos) {
  const char16_t letter = At(text, pos + 1), after = At(text, pos + 2);
  if (!IsOpener(At(text, pos)) || !IsTagLetter(letter)) return std::nullopt;
  if (after != u' ' && !IsCloser(after)) return std::nullopt;
  return letter;
}

// Only three characters are checked and no closer is required, so "</bold>" reports 'b'.
std::optional<char16_t> ClosingTagAt(UiStringView text, size_t pos) {
  if (!IsOpener(At(text, pos)) || At(text, pos + 1) != u'/' || !IsClosingTagLetter(At(text, pos + 2))) {
    return std::nullopt;
  }
  return At(text, pos + 2);
}

std::optional<UiStringView> EscapeAt(UiStringView text, size_t pos) {
  // std::min keeps substr from throwing when pos lies beyond the end; near the end the window is
  // shorter than three characters and matches no escape.
  const UiStringView here = text.substr(std::min(pos, text.size()), 3);
  for (const Escape& escape : kEscapes) {
    if (here == escape.written) return escape.shown;
  }
  return std::nullopt;
}

// Brackets of either kind may be mixed, as in "</r}"; only a lower-case r counts.
bool RawEndAt(UiStringView text, size_t pos) {
  return IsOpener(At(text, pos)) && At(text, pos + 1) == u'/' && At(text, pos + 2) == u'r' &&
         IsCloser(At(text, pos + 3));
}

// The +1 steps over the closer; when none was found, FindCloser gave size, and the min keeps the
// result at size instead of size + 1.
size_t SkipPastTagEnd(UiStringView text, size_t pos) { return std::min(FindCloser(text, pos) + 1, text.size()); }

// Outside raw text the search starts at pos + 1, so a bracket or line feed at pos stays in the
// run: for "<<b>" at 0 the run is "<" and ends at 1. In raw text the scan starts at pos, so a raw
// end or line feed at pos gives an empty run.
size_t TextRunEnd(UiStringView text, size_t pos, bool raw) {
  if (!raw) {
    const size_t found = text.find_first_of(u"<{\n", pos + 1);
    return found == UiStringView::npos ? text.size() : found;
  }
  for (size_t p = pos; p < text.size(); ++p) {
    if (text[p] == u'\n' || RawEndAt(text, p)) return p;
  }
  return text.size();
}

void SkipSpace(UiStringView text, size_t& pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

// Leading white space is skipped but trailing space before the closer stays in the link; pos is
// left on the closer, or at the end when there is none.
UiString ReadLinkText(UiStringView text, size_t& pos) {
  SkipSpace(text, pos);
  const size_t end = FindCloser(text, pos);
  UiString link(text.substr(pos, end - pos));
  pos = end;
  return link;
}

uint32_t ReadTagColor(UiStringView text, size_t& pos) {
  SkipSpace(text, pos);
  if (At(text, pos) == u'#') ++pos;
  SkipSpace(text, pos);
  const bool negative = At(text, pos) == u'-';
  if (negative || At(text, pos) == u'+') ++pos;
  // Unsigned magnitude first; the signed range then bounds it as a C long would.
  const uint64_t magnitude = platform::ReadHex(text, pos);
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  const int64_t value = negative ? -static_cast<int64_t>(std::min(magnitude, kMax + 1))
                                 : static_cast<int64_t>(std::min(magnitude, kMax));
  return static_cast<uint32_t>(value);
}

int32_t ReadTagNumber(UiStringView text, size_t& pos) { return platform::ReadInt(text, pos); }

FontRequest ReadFontRequest(UiStringView text, size_t& pos) {
  FontRequest request;
  SkipSpace(text, pos);
  // An id returns at once, so with "f 2 bold" the word bold is never read.
  if (IsDigit(At(text, pos))) {
    request.id = platform::ReadInt(text, pos);
    return request;
  }
  // A face ends at the first space or closer, so it cannot contain spaces.
  const size_t face_end = text.find_first_of(u" >}", pos);
  const size_t end = face_end == UiStringView::npos ? text.size() : face_end;
  request.face = text.substr(pos, end - pos);
  pos = end;
  SkipSpace(text, pos);
  if (IsDigit(At(text, pos))) request.size = platform::ReadInt(text, pos);
  const size_t words_end = FindCloser(text, pos);
  // The words are searched as substrings of everything up to the closer, after lowering ASCII
  // letters, so "Bold" and "boldface" both set bold.
  const UiString words = platform::AsciiLowered(text.substr(pos, words_end - pos));
  request.bold = words.find(u"bold") != UiString::npos;
  request.underline = words.find(u"underline") != UiString::npos;
  request.italic = words.find(u"italic") != UiString::npos;
  pos = words_end;
  return request;
}

}  // namespace markup
