/*
 * Parses colour text into 0xAARRGGBB, either as plain hex or as hex followed by an opacity
 * percentage that supplies the alpha byte.
 */
#include "paint/color_value.h"

#include <cstdio>

#include "platform/system/number_text.h"
#include "platform/system/warning_sink.h"

namespace {

UiStringView WithoutHash(UiStringView text) {
  if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
  return text;
}

}  // namespace

uint32_t ParseHexColor(UiStringView text) {
  const UiStringView hex = WithoutHash(text);
  size_t pos = 0;
  const uint32_t value = platform::ReadHex(hex, pos);
  // Warns only while an attribute is being read, and only when non-space text follows the digits.
  // The warning quotes the value that was used.
  if (platform::WarningSink::InAttribute() && !text.empty() && platform::TrimSpaces(hex.substr(pos)).size() != 0) {
    char used[12];
    std::snprintf(used, sizeof used, "#%08X", value);
    platform::ReportUnreadValue(text, "a colour (#AARRGGBB)", used);
  }
  return value;
}

uint32_t ParseColorValue(UiStringView text) {
  while (!text.empty() && text.front() <= 32) text.remove_prefix(1);
  // A '%' anywhere in the text selects the percentage form.
  if (text.find(u'%') == UiStringView::npos) return ParseHexColor(text);
  text = WithoutHash(text);

  // "%X %d%%": the percentage is read only behind a readable value; without one it is 100.
  size_t pos = 0;
  const uint32_t value = platform::ReadHex(text, pos);
  int32_t percent = 100;
  if (pos > 0) {
    size_t after = pos;
    const int32_t read = platform::ReadInt(text, after);
    if (after != pos) percent = read;
  }
  // For example, value 0xFF0000 with 50 gives 50 × 255 / 100 = 127 after truncation, so the result
  // is 0x7FFF0000.
  const auto alpha = static_cast<uint32_t>((int64_t{percent} * 255) / 100);
  return (alpha << 24) | value;
}
