/*
 * Builds image modifier text from rectangles, writing the four edges in decimal, joined by commas,
 * inside single quotes. For example, {1,2,30,40} gives dest='1,2,30,40'.
 */
#include "controls/image_modifier.h"

#include <string>

namespace {

UiString RectText(const platform::Rect& r) {
  return platform::AsciiToUi(std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                             "," + std::to_string(r.bottom));
}

}  // namespace

UiString DestModifier(const platform::Rect& dest) { return u"dest='" + RectText(dest) + u"'"; }

UiString SourceModifier(const platform::Rect& source) { return u"source='" + RectText(source) + u"'"; }

UiString DestSourceModifier(const platform::Rect& dest, const platform::Rect& source) {
  // The dest and source parts are joined by exactly one space.
  return DestModifier(dest) + u" " + SourceModifier(source);
}
