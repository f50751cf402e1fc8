#include "paint/icon_reference.h"

#include "platform/system/number_text.h"

std::optional<char16_t> IconCharacterReference(UiStringView text) {
  static constexpr UiStringView kMarker = u"&#x";
  const size_t found = text.find(kMarker);
  if (found == UiStringView::npos) return std::nullopt;
  UiStringView digits = text.substr(found + kMarker.size(), 4);
  if (!digits.empty() && digits.back() == u' ') digits.remove_suffix(1);
  if (!digits.empty() && digits.back() == u';') digits.remove_suffix(1);
  size_t pos = 0;
  // At most four digits are read, so the value fits one UTF-16 unit.
  return static_cast<char16_t>(platform::ReadHex(digits, pos));
}
