/*
 * Turns an image descriptor and its modifier into an ImageDrawSpec. ScanPairs walks the
 * key='value' pairs and hands each one to the matching handler in kKeys, and rectangles are scaled
 * on the way when a DpiScaler is given. ParseDrawSpec then settles which file to load. A name
 * ending in .svg switches on SVG drawing, and a nodpi source goes back to unscaled pixels. At a
 * scale other than 100 % the name becomes its DPI variant through TakesDpiFileName and
 * DpiFileName.
 */
#include "paint/image_draw_spec.h"

#include <array>
#include <string>

#include "paint/color_value.h"
#include "platform/system/number_text.h"

namespace {

using platform::ReadBool;

// Reads left, top, right, bottom from the value and passes them through the scaler's ScaleRect
// when there is one; without a scaler the numbers stay as written.
platform::Rect ReadRect(UiStringView value, const DpiScaler* scaler) {
  const auto v = platform::ReadIntList<4>(value);
  const platform::Rect rect{v[0], v[1], v[2], v[3]};
  return scaler ? scaler->ScaleRect(rect) : rect;
}

using PairHandler = void (*)(ImageDrawSpec&, UiStringView, const DpiScaler*);

// One row of kKeys: the key text, whether letter case is ignored for it, and the handler that
// stores the value in the spec.
struct DescriptorKey {
  UiStringView key;
  bool any_case;
  PairHandler apply;
};

// Keys are lower case and compared exactly; usesvgsrcsize alone is taken in any letter case.
constexpr std::array<DescriptorKey, 18> kKeys{{
    {u"file", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.image_name = v; }},
    {u"res", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.image_name = v; }},
    {u"restype", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.resource_type = v; }},
    {u"dest", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler* d) { s.destination = ReadRect(v, d); }},
    {u"source", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler* d) { s.source = ReadRect(v, d); }},
    {u"corner", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler* d) { s.corners = ReadRect(v, d); }},
    {u"mask", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.mask = ParseHexColor(v); }},
    {u"fade", false,
     [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.fade = static_cast<uint8_t>(platform::ReadInt(v)); }},
    {u"hole", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.hole = ReadBool(v); }},
    {u"xtiled", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.tile_x = ReadBool(v); }},
    {u"ytiled", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.tile_y = ReadBool(v); }},
    {u"hsl", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.hsl = ReadBool(v); }},
    {u"size", false,
     [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) {
       const auto pair = platform::ReadIntList<2>(v);
       s.size = {pair[0], pair[1]};
     }},
    {u"align", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.align = v; }},
    {u"usesvg", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.use_svg = ReadBool(v); }},
    {u"usesvgsrcsize", true, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.svg_source_size = ReadBool(v); }},
    {u"nodpi", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler*) { s.no_dpi = ReadBool(v); }},
    {u"padding", false, [](ImageDrawSpec& s, UiStringView v, const DpiScaler* d) { s.padding = ReadRect(v, d); }},
}};

// Searches kKeys in order and applies only the first row whose key matches. A key in no row is
// ignored, so an unknown pair changes nothing. Both file and res write image_name, so whichever
// comes later in the text decides it.
void ApplyPair(ImageDrawSpec& spec, UiStringView key, UiStringView value, const DpiScaler* scaler) {
  for (const DescriptorKey& entry : kKeys) {
    if (entry.any_case ? platform::EqualsIgnoreCase(key, entry.key) : key == entry.key) {
      entry.apply(spec, value, scaler);
      return;
    }
  }
}

// Every control character and the space count as blank.
constexpr bool IsBlank(char16_t c) { return c <= 32; }

// key='value' pairs, each separated from the next by exactly one space; the first break in
// the syntax ends the scan.
void ScanPairs(UiStringView text, ImageDrawSpec& spec, const DpiScaler* scaler) {
  size_t pos = 0;
  const auto skip_blanks = [&] {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
  };
  for (;;) {
    skip_blanks();
    const size_t key_start = pos;
    while (pos < text.size() && text[pos] != u'=' && !IsBlank(text[pos])) ++pos;
    const UiStringView key = text.substr(key_start, pos - key_start);
    skip_blanks();
    // A word with no '=' after it ends the scan. This is how a plain descriptor such as bk.png
    // leaves image_name as the whole text.
    if (pos >= text.size() || text[pos] != u'=') return;
    ++pos;
    skip_blanks();
    if (pos >= text.size() || text[pos] != u'\'') return;
    // The value runs to the next quote, so it may hold spaces but never a quote; an unclosed quote
    // drops this last pair.
    const size_t close = text.find(u'\'', pos + 1);
    if (close == UiStringView::npos) return;
    const UiStringView value = text.substr(pos + 1, close - pos - 1);
    // An empty value ('') is skipped, leaving the field as an earlier pair or the default left it.
    if (!value.empty()) ApplyPair(spec, key, value, scaler);
    pos = close + 1;
    // The closing quote must be followed by a space and at least one more character, or the scan
    // stops; a tab or newline there also stops it. Further blanks after that space are skipped at
    // the top of the loop.
    if (pos + 1 >= text.size() || text[pos] != u' ') return;
    ++pos;
  }
}

}  // namespace

// Rebuilds the name one character at a time, putting the marker in place of each dot. A name
// without a dot comes back unchanged, so btn at 150 stays btn.
UiString DpiFileName(UiStringView name, int32_t percent) {
  // Appended piece by piece: "@" + std::to_string(...) trips a false overlap warning in
  // GCC 12's inlined string copy at -O3.
  UiString marker = u"@";
  marker += platform::AsciiToUi(std::to_string(percent));
  marker += u'.';
  UiString renamed;
  for (const char16_t c : name) {
    if (c == u'.') {
      renamed += marker;
    } else {
      renamed += c;
    }
  }
  return renamed;
}

// At 100 % no variant is needed, so the plain name is kept.
bool TakesDpiFileName(const ImageDrawSpec& spec, int32_t percent) {
  return percent != 100 && !spec.no_dpi && !spec.use_svg;
}

ImageDrawSpec ParseDrawSpec(UiStringView descriptor, UiStringView modifier, const DpiScaler* scaler) {
  ImageDrawSpec spec;
  spec.descriptor = descriptor;
  spec.modifier = modifier;
  // Before scanning, the whole descriptor is the image name; a file or res pair replaces it, and
  // the modifier is scanned second so its keys override the descriptor's.
  spec.image_name = descriptor;
  ScanPairs(descriptor, spec, scaler);
  ScanPairs(modifier, spec, scaler);

  // The suffix test is case-sensitive and looks at the name after both scans. It runs before the
  // DPI rename, so an .svg name is never rewritten.
  if (spec.image_name.ends_with(u".svg")) spec.use_svg = true;
  if (!scaler) return spec;
  // nodpi draws the plain file, whose pixels match the source as written.
  if (spec.no_dpi && spec.source.Width() > 0 && spec.source.Height() > 0) {
    spec.source = scaler->UnscaleRect(spec.source);
  }
  const int32_t percent = scaler->ScalePercent();
  if (TakesDpiFileName(spec, percent)) spec.image_name = DpiFileName(spec.image_name, percent);
  return spec;
}
