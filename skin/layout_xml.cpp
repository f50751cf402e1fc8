/*
 * Parses a layout document held as UTF-16 text into a flat table of elements, working in place.
 * Names, attribute values and element text are ended by NULs written into text_, and entities are
 * decoded over their own characters, so elements keep offsets into that one buffer. Loading runs
 * LoadFromFile, then LoadFromMem (mark and encoding), then LoadText (copy, padding, line ends),
 * then Parse and the recursive ParseLevel with ParseAttributes and DecodeInPlace. A parse failure
 * keeps a message, position and excerpt, is reported with line and column from line_ends_, and
 * drops the tables. Entry 0 of elements_ is a dummy, so index 0 means none in parent, child and
 * next links.
 */
#include "skin/layout_xml.h"

#include <algorithm>

#include "platform/system/warning_sink.h"
#include "skin/nesting_limit.h"
#include "skin/skin_location.h"

namespace {

// Extra NULs past the terminator keep lookaheads such as text_[pos + 1], made while pos is on the
// terminator, inside the buffer.
constexpr size_t kTextPadding = 2;
constexpr size_t kMaxLocationLength = 49;
constexpr size_t kMaxMessageLength = 99;

// NUL is excluded so skipping stops at the terminator and at ends written by parsing.
bool IsWhitespace(char16_t c) { return c >= 1 && c <= 32; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

struct Entity {
  std::u16string_view text;
  char16_t value;
};

// Only these five are decoded; numeric references such as &#65; are copied as they stand.
constexpr Entity kEntities[] = {
    {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''},
};

const char16_t* ReadStatusMessage(SkinReadStatus status, bool from_zip) {
  switch (status) {
    case SkinReadStatus::kOk: return u"";
    case SkinReadStatus::kOpenFailed: return u"Error opening file";
    case SkinReadStatus::kEmpty: return u"File is empty";
    case SkinReadStatus::kTooLarge: return u"File too large";
    case SkinReadStatus::kShortRead: return u"Could not read file";
    case SkinReadStatus::kZipOpenFailed: return u"Error opening zip file";
    case SkinReadStatus::kZipEntryNotFound: return u"Could not find ziped file";
    case SkinReadStatus::kUnzipFailed: return u"Could not unzip file";
    case SkinReadStatus::kNotAFile: return u"Not a regular file";
  }
  // Reached only for a status value outside the enum.
  return from_zip ? u"Could not unzip file" : u"Could not read file";
}

}  // namespace

bool CLayoutXml::Load(const char16_t* text) {
  // A null pointer loads as empty text.
  if (!text) return Load(UiStringView());
  return Load(UiStringView(text));
}

bool CLayoutXml::Load(UiStringView text) {
  source_file_ = platform::WarningSink::DocumentName();
  return LoadText(UiString(text));
}

bool CLayoutXml::LoadFromMem(const uint8_t* bytes, size_t length, Encoding encoding) {
  Release();
  last_text_length_ = 0;
  read_failed_ = false;
  const auto* chars = reinterpret_cast<const char*>(bytes);
  switch (encoding) {
    case Encoding::Utf8: {
      if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        chars += 3;
        length -= 3;
      }
      return LoadText(platform::Utf8ToUi(std::string_view(chars, length)));
    }
    case Encoding::Ansi:
      return LoadText(platform::AnsiToUi(std::string_view(chars, length)));
    case Encoding::Utf16: {
      const bool little = length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
      const bool big = length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
      if (!little && !big) return FailWithoutLocation(u"Missing byte-order mark");
      // The count leaves out the two-byte mark, and an odd last byte is dropped: length 7 gives 7
      // / 2 - 1 = 2 units from bytes 2 to 5.
      UiString text(length / 2 - 1, u'\0');
      for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t first = bytes[2 + 2 * i], second = bytes[3 + 2 * i];
        text[i] = little ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
      }
      return LoadText(std::move(text));
    }
  }
  // Reached only for an encoding value outside the enum.
  return false;
}

bool CLayoutXml::LoadFromFile(UiStringView name, Encoding encoding) {
  Release();
  last_text_length_ = 0;
  auto& skin = SkinLocation::Instance();
  source_file_ = skin.DisplayPath(name);
  std::string bytes;
  const SkinReadStatus status = skin.Read(name, kMaxFileSize, bytes);
  // LoadFromMem and LoadText clear this again, so it stays set only after a failed read.
  read_failed_ = status != SkinReadStatus::kOk;
  if (status == SkinReadStatus::kTooLarge) {
    platform::ReportLimit("size of a layout file read from the skin (folder or zip entry)", kMaxFileSize >> 20, "MiB");
  }
  if (read_failed_) return FailWithoutLocation(ReadStatusMessage(status, skin.UsesZip()));
  return LoadFromMem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), encoding);
}

// The error fields are left alone, so the last failure can still be read after LoadText drops the
// tables.
void CLayoutXml::Release() {
  text_ = {};
  elements_ = {};
  line_ends_ = {};
  order_base_ = {};
}

platform::SourcePlace CLayoutXml::PlaceAt(uint32_t offset, std::string label) const {
  platform::SourcePlace place{source_file_, 0, 0, order_base_, std::move(label)};
  place.order.push_back(offset);
  // Without kept positions line_ends_ is empty and line and column stay 0.
  if (!platform::WarningSink::KeepsPositions()) return place;
  const auto before = std::lower_bound(line_ends_.begin(), line_ends_.end(), offset);
  place.line = static_cast<int>(before - line_ends_.begin()) + 1;
  place.column = static_cast<int>(before == line_ends_.begin() ? offset + 1 : offset - *std::prev(before));
  return place;
}

CLayoutXmlNode CLayoutXml::GetRoot() const {
  // Below two entries only the dummy exists: nothing parsed, or tables released.
  if (elements_.size() < 2) return CLayoutXmlNode();
  return CLayoutXmlNode(this, 1);
}

bool CLayoutXml::LoadText(UiString text) {
  Release();
  read_failed_ = false;
  // Cut at the first NUL, since a NUL is the parser's terminator.
  const size_t nul = text.find(u'\0');
  if (nul != UiString::npos) text.resize(nul);
  last_text_length_ = text.size();
  text_.reserve(text.size() + 1 + kTextPadding);
  text_.assign(text.begin(), text.end());
  text_.resize(text.size() + 1 + kTextPadding, u'\0');
  if (platform::WarningSink::KeepsPositions()) {
    // Parsing overwrites some line ends in place, so lines are counted in the text as written.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\n') line_ends_.push_back(static_cast<uint32_t>(i));
    }
    order_base_ = platform::WarningSink::CurrentOrder();
  }
  const bool parsed = Parse();
  if (!parsed) {
    // Failure positions can lie past the terminator (Fail(pos + 1) on it), so ReportParseError
    // clamps them to the text length.
    ReportParseError(text.size());
    Release();
  }
  return parsed;
}

void CLayoutXml::ReportParseError(size_t text_length) const {
  platform::WarningSink::ReportAt(
      platform::WarningCode::kParseError,
      [&] { return PlaceAt(static_cast<uint32_t>(std::min(error_pos_, text_length)), {}); },
      [&] { return "parse error: " + platform::UiToUtf8(error_message_); });
}

bool CLayoutXml::Parse() {
  elements_.clear();
  ReserveElement();  // entry 0 is the reserved dummy
  error_message_.clear();
  error_location_.clear();
  size_t pos = 0;
  return ParseLevel(pos, 0, 0);
}

uint32_t CLayoutXml::ReserveElement() {
  // Grows by half plus 500 once full: capacity 0 becomes 500, then 1250.
  if (elements_.size() == elements_.capacity()) {
    const size_t capacity = elements_.capacity();
    elements_.reserve(capacity + capacity / 2 + 500);
  }
  elements_.emplace_back();
  return static_cast<uint32_t>(elements_.size() - 1);
}

// Compares without looking past the text's terminator.
bool CLayoutXml::TextStartsWith(size_t pos, UiStringView prefix) const {
  // The terminator differs from every prefix character, so the scan stops there at the latest.
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (text_[pos + i] != prefix[i]) return false;
  }
  return true;
}

void CLayoutXml::SkipWhitespace(size_t& pos) const {
  while (IsWhitespace(text_[pos])) ++pos;
}

void CLayoutXml::SkipName(size_t& pos) const {
  for (;;) {
    const char16_t c = text_[pos];
    if (c == u'_' || c == u':') {
      ++pos;
    } else if (IsHighSurrogate(c) && IsLowSurrogate(text_[pos + 1])) {
      // Joins the pair into one code point: D835 DC00 gives 0x1D400; a lone surrogate ends the
      // name.
      const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text_[pos + 1] - 0xDC00);
      if (!platform::IsLetterOrDigit(cp)) return;
      pos += 2;
    } else if (c != 0 && platform::IsLetterOrDigit(c)) {
      ++pos;
    } else {
      return;
    }
  }
}

// Decodes the five entities in place up to stop or the end of the text; pos ends on the stop
// character (or the terminator). Returns the end of the decoded result; the freed positions
// up to pos become spaces so the start tag can be scanned again.
size_t CLayoutXml::DecodeInPlace(size_t& pos, char16_t stop) {
  size_t out = pos;
  while (text_[pos] != 0 && text_[pos] != stop) {
    if (text_[pos] == u'&') {
      const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                       [&](const Entity& e) { return TextStartsWith(pos, e.text); });
      if (entity != std::end(kEntities)) {
        text_[out++] = entity->value;
        pos += entity->text.size();
        continue;
      }
    }
    text_[out++] = text_[pos++];
  }
  // out never passes pos, since each entity shrinks; "a&amp;b" becomes "a&b" followed by four
  // spaces.
  std::fill(text_.begin() + static_cast<std::ptrdiff_t>(out), text_.begin() + static_cast<std::ptrdiff_t>(pos), u' ');
  return out;
}

bool CLayoutXml::ParseLevel(size_t& pos, uint32_t parent, int depth) {
  uint32_t previous = 0;
  for (;;) {
    SkipWhitespace(pos);
    // End of text ends a level only at top level (parent 0) or among the children of element 1;
    // deeper it fails as a missing start tag.
    if (text_[pos] == 0 && parent <= 1) return true;
    if (text_[pos] != u'<') return Fail(u"Expected start tag", pos);
    if (text_[pos + 1] == u'/') return true;  // an end tag: the caller checks it
    // The NUL over '<' also ends whatever text stands before the tag.
    text_[pos++] = 0;
    SkipWhitespace(pos);

    if (text_[pos] == u'!' || text_[pos] == u'?') {
      const UiStringView closing = text_[pos] == u'!' ? u"->" : u"?>";
      while (text_[pos] != 0 && !TextStartsWith(pos, closing)) ++pos;
      if (text_[pos] != 0) pos += closing.size();
      continue;
    }

    if (depth >= kMaxElementDepth) {
      platform::ReportLimit("element nesting depth of a document", kMaxElementDepth);
      return Fail(u"Element nesting too deep", pos);
    }
    const uint32_t index = ReserveElement();
    // The first child is linked from its parent and each later sibling from the one before;
    // top-level siblings chain only through next.
    elements_[index].name = static_cast<uint32_t>(pos);
    elements_[index].parent = parent;
    if (previous != 0) {
      elements_[previous].next = index;
    } else if (parent != 0) {
      elements_[parent].child = index;
    }
    previous = index;

    SkipName(pos);
    if (text_[pos] == 0) return Fail(u"Error parsing element name", pos);
    const size_t name_end = pos;
    const size_t name_length = name_end - elements_[index].name;
    // The name's NUL is written at the end of each pass, because with no attributes its end is the
    // '>' or '/' still to be checked.
    if (!ParseAttributes(pos)) return false;
    SkipWhitespace(pos);

    if (text_[pos] == u'/' && text_[pos + 1] == u'>') {
      // The '/' becomes a NUL, so a self-closing element's text is empty.
      elements_[index].data = static_cast<uint32_t>(pos);
      text_[pos] = 0;
      pos += 2;
    } else {
      if (text_[pos] != u'>') return Fail(u"Expected start-tag closing", pos);
      elements_[index].data = static_cast<uint32_t>(++pos);
      const size_t text_end = DecodeInPlace(pos, u'<');
      // End of text inside an element's text is accepted where end of text ends a level; the name
      // is ended here since the loop's last line is skipped.
      if (text_[pos] == 0 && parent <= 1) {
        text_[name_end] = 0;
        return true;
      }
      if (text_[pos] != u'<') return Fail(u"Expected end-tag start", pos);
      // Children that ran to the end of text (allowed under element 1) leave no end tag below, and
      // the element stays open.
      if (text_[pos + 1] != u'/' && !ParseLevel(pos, index, depth + 1)) return false;
      if (text_[pos] == u'<' && text_[pos + 1] == u'/') {
        text_[text_end] = 0;
        text_[pos] = 0;
        pos += 2;
        SkipWhitespace(pos);
        const size_t name_start = elements_[index].name;
        // The start name has no NUL yet, so it is compared as written; "</ab>" after "<a>" fails
        // on 'b' standing where '>' should be.
        for (size_t i = 0; i < name_length; ++i) {
          if (text_[pos + i] != text_[name_start + i]) return Fail(u"Unmatched closing tag", pos);
        }
        pos += name_length;
        SkipWhitespace(pos);
        if (text_[pos] != u'>') return Fail(u"Unmatched closing tag", pos + 1);
        ++pos;
      }
    }
    text_[name_end] = 0;
  }
}

bool CLayoutXml::ParseAttributes(size_t& pos) {
  // The name is followed directly by the tag's end: the caller ends the name after checking it.
  if (text_[pos] == u'>' || (text_[pos] == u'/' && text_[pos + 1] == u'>')) return true;
  text_[pos++] = 0;  // ends the element name, whatever character stood there
  for (;;) {
    SkipWhitespace(pos);
    if (text_[pos] == 0 || text_[pos] == u'/' || text_[pos] == u'>') return true;
    SkipName(pos);
    const size_t name_end = pos;
    SkipWhitespace(pos);
    if (text_[pos] != u'=') return Fail(u"Error while parsing attributes", pos);
    // The '=' becomes a space; only double-quoted values are accepted, so a single quote fails
    // below.
    text_[pos] = u' ';
    text_[name_end] = 0;
    ++pos;
    SkipWhitespace(pos);
    const char16_t quote = text_[pos];
    if (quote != u'"') return Fail(u"Expected attribute value", quote == 0 ? pos : pos + 1);
    ++pos;
    const size_t value_end = DecodeInPlace(pos, u'"');
    if (text_[pos] == 0) return Fail(u"Error while parsing attribute string", pos);
    text_[value_end] = 0;
    // Without entities the value's end is the closing quote itself, which the NUL already
    // replaced; otherwise the quote becomes a space.
    if (value_end != pos) text_[pos] = u' ';
    ++pos;
  }
}

bool CLayoutXml::Fail(const char16_t* message, size_t pos) {
  error_pos_ = pos;
  error_message_ = UiStringView(message).substr(0, kMaxMessageLength);
  error_location_.clear();
  // Past-end positions clamp to the final padding NUL and give an empty excerpt; the excerpt stops
  // at the first NUL, at most 49 characters.
  for (size_t i = std::min(pos, text_.size() - 1); text_[i] != 0 && error_location_.size() < kMaxLocationLength; ++i) {
    error_location_.push_back(text_[i]);
  }
  return false;
}

bool CLayoutXml::FailWithoutLocation(const char16_t* message) {
  // The tables are dropped here and nothing is reported; error_pos_ keeps its previous value.
  Release();
  error_message_ = UiStringView(message).substr(0, kMaxMessageLength);
  error_location_.clear();
  return false;
}
