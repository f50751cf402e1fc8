/*
 * Parses the arguments of an inline image tag into a request and draws one chosen frame of that
 * image. ReadInlineImage reads a name, a frame count and an index by position. When the tag text
 * holds file='…' or res='…', ReadImageKeys scans the quoted pairs, and their values replace the
 * name and set the resource type. BlitInlineImageFrame either blends the frame or copies it.
 */
#include "paint/inline_image.h"

#include "paint/markup_tags.h"

namespace {

// Every control character counts as blank, as does the space.
constexpr bool IsBlank(char16_t c) { return c <= u' '; }

struct ImageKeys {
  UiString name;
  UiString resource_type;
};

// key='value' pairs separated by one space, as image descriptors write them; only the keys
// that name the image matter here. The scan ends at the first pair that breaks the pattern.
void ReadImageKeys(UiStringView text, ImageKeys& keys) {
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    const size_t key_start = pos;
    while (pos < text.size() && text[pos] != u'=' && !IsBlank(text[pos])) ++pos;
    const UiStringView key = text.substr(key_start, pos - key_start);
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size() || text[pos++] != u'=') return;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size() || text[pos++] != u'\'') return;
    const size_t close = text.find(u'\'', pos);
    if (close == UiStringView::npos) return;
    const UiStringView value = text.substr(pos, close - pos);
    if (!value.empty()) {
      if (key == u"file" || key == u"res") keys.name = value;
      if (key == u"restype") keys.resource_type = value;
    }
    pos = close + 1;
    // A pair must be followed by exactly one space and more text. "file='a.png' restype='x'" goes
    // on, but "file='a.png'" ends here.
    if (pos + 1 >= text.size() || text[pos] != u' ') return;
    ++pos;
  }
}

}  // namespace

std::optional<InlineImageRequest> ReadInlineImage(UiStringView text, size_t& pos) {
  markup::SkipSpace(text, pos);
  // The tag runs to the first '>' or '}' or to the text's end; the name also stops at a space.
  const size_t tag_end = std::min(text.find_first_of(u">}", pos), text.size());
  const UiStringView tag = text.substr(pos, tag_end - pos);
  const size_t name_end = std::min(text.find_first_of(u" >}", pos), text.size());
  // An empty name means the tag has no arguments, and the caller then reads the tag as italic.
  if (name_end == pos) return std::nullopt;
  InlineImageRequest request;
  request.name = text.substr(pos, name_end - pos);
  pos = name_end;
  // A count below 1 becomes 1. An index outside 0 … count − 1 falls back to 0: count 3 with index
  // 5 gives 0.
  request.count = std::max(1, markup::ReadTagNumber(text, pos));
  request.index = markup::ReadTagNumber(text, pos);
  if (request.index < 0 || request.index >= request.count) request.index = 0;
  if (tag.find(u"file='") != UiStringView::npos || tag.find(u"res='") != UiStringView::npos) {
    ImageKeys keys;
    ReadImageKeys(tag, keys);
    // The keyed values always replace the name; if neither key had a value, the name becomes
    // empty.
    request.name = keys.name;
    request.resource_type = keys.resource_type;
  }
  return request;
}

void BlitInlineImageFrame(platform::DeviceContext& dc, const platform::Bitmap& image, const platform::Rect& source,
                          const platform::Rect& target, bool blend) {
  if (blend) {
    // A constant alpha of 255 leaves only the image's own alpha to blend.
    dc.BlendBitmap(image, source, target, 255);
  } else {
    dc.CopyBitmap(image, source, target);
  }
}
