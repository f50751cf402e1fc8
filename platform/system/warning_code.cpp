/*
 * Holds one table that gives each WarningCode its stable text id and one-line help, and looks
 * codes up in both directions. Rows stand in enumeration order, and a compile-time check enforces
 * that. WarningCodeId can therefore index the table directly by the enum value, while
 * WarningCodeById scans it comparing ids. WarningCodes hands out the whole table as a span.
 */
#include "platform/system/warning_code.h"

#include <algorithm>

namespace platform {

namespace {

// A new enumerator needs its row at the same position, or the static_assert below fails; ids
// should be distinct, since WarningCodeById returns the first row that matches.
constexpr WarningCodeInfo kCodes[] = {
    {WarningCode::kParseError, "parse-error", "The markup is not well formed; the document is not rendered."},
    {WarningCode::kUnknownClass, "unknown-class", "No control class has this element's name; the element and what is inside it are left out."},
    {WarningCode::kUnknownAttribute, "unknown-attribute", "No class of the control reads this attribute; it is kept as a custom attribute and changes nothing drawn."},
    {WarningCode::kBadValue, "bad-value", "A value does not read whole as what the attribute takes (a number, a list of numbers, true or false, a colour); the message says what was used instead."},
    {WarningCode::kUndefinedStyle, "undefined-style", "The style named is defined neither in the layout nor shared; nothing is applied."},
    {WarningCode::kMissingImage, "missing-image", "The image file named is not in the skin; nothing is drawn in its place."},
    {WarningCode::kBadImage, "bad-image", "The image file was read but could not be decoded; nothing is drawn in its place."},
    {WarningCode::kMissingInclude, "missing-include", "The included layout could not be read; its controls are left out."},
    {WarningCode::kMissingChildLayout, "missing-child-layout", "The child layout's file could not be read; the child layout stays empty."},
    {WarningCode::kMissingFontFile, "missing-font-file", "The font file an Import names is not in the skin; its faces are not available."},
    {WarningCode::kBadFontFile, "bad-font-file", "The font file an Import names could not be read as a font; its faces are not available."},
    {WarningCode::kUndefinedFont, "undefined-font", "The font id is not defined by any Font element; the base font is used."},
    {WarningCode::kMissingLanguageFile, "missing-language-file", "The language file asked for was not found; the layout's own texts are kept."},
    {WarningCode::kMissingFontTable, "missing-font-table", "The skin's font table could not be read; the language's fonts are left out."},
    {WarningCode::kMissingFontConfiguration, "missing-font-configuration", "The font configuration shipped with the program was not loaded; the system's fonts are chosen."},
    {WarningCode::kNotContainer, "not-container", "The element stands inside a control that holds no children; it is left out with the elements after it."},
    {WarningCode::kExtraRoot, "extra-root", "A second top-level control: only the first control of the document is painted."},
    {WarningCode::kNoControl, "no-control", "The document yields no control; the built-in fallback layout is rendered."},
    {WarningCode::kOutsideSkin, "outside-skin", "The file named lies outside the skin folder of a confined render; it is not read."},
    {WarningCode::kNotAFile, "not-a-file", "The file named is a FIFO, device or socket, which could block the render; it is not read."},
    {WarningCode::kSvgUnavailable, "svg-unavailable", "SVG images cannot be drawn because librsvg could not be loaded."},
    {WarningCode::kDuplicateName, "duplicate-name", "Two controls of one window have the same name; a look-up by name finds only the first."},
    {WarningCode::kLimitReached, "limit-reached", "A bound on the work or memory of one render was reached; what lies beyond it is left out."},
    {WarningCode::kRenderFailed, "render-failed", "The check could not render the layout at all (empty, crashed, out of memory); the message says why."},
};

// Row i must hold code i, so a swapped row or one missing in the middle stops the build.
constexpr bool InEnumerationOrder() {
  for (size_t i = 0; i < std::size(kCodes); ++i) {
    if (static_cast<size_t>(kCodes[i].code) != i) return false;
  }
  return true;
}
static_assert(InEnumerationOrder(), "WarningCodeId indexes the table by the code");

}  // namespace

std::span<const WarningCodeInfo> WarningCodes() { return kCodes; }

// code must be one of the enumerators; its value is used directly as the row index.
std::string_view WarningCodeId(WarningCode code) { return kCodes[static_cast<size_t>(code)].id; }

std::optional<WarningCode> WarningCodeById(std::string_view id) {
  // The comparison is exact and case-sensitive: "Missing-Image" finds no code.
  const auto* found = std::find_if(std::begin(kCodes), std::end(kCodes), [&](const auto& info) { return info.id == id; });
  if (found == std::end(kCodes)) return std::nullopt;
  return found->code;
}

}  // namespace platform
