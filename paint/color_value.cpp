#include "paint/color_value.h"

#include "platform/system/number_text.h"

namespace {

UiStringView WithoutHash(UiStringView text) {
  if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
  return text;
}

}  // namespace

uint32_t ParseHexColor(UiStringView text) {
  size_t pos = 0;
  return platform::ReadHex(WithoutHash(text), pos);
}

uint32_t ParseColorValue(UiStringView text) {
  while (!text.empty() && text.front() <= 32) text.remove_prefix(1);
  text = WithoutHash(text);
  if (text.find(u'%') == UiStringView::npos) return ParseHexColor(text);

  // "%X %d%%": the percentage is read only behind a readable value; without one it is 100.
  size_t pos = 0;
  const uint32_t value = platform::ReadHex(text, pos);
  int32_t percent = 100;
  if (pos > 0) {
    size_t after = pos;
    const int32_t read = platform::ReadInt(text, after);
    if (after != pos) percent = read;
  }
  const auto alpha = static_cast<uint32_t>((int64_t{percent} * 255) / 100);
  return (alpha << 24) | value;
}
