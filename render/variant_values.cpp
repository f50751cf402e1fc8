/*
 * Checks values before they become parts of file names or answers: plain bounded decimal numbers
 * and short codes made only of letters, digits, '_' and '-'.
 */
#include "render/variant_values.h"

#include <charconv>

bool ReadWholeNumber(std::string_view text, long long low, long long high, long long& value) {
  // At most 12 digits, so from_chars cannot overflow a long long. Signs and spaces are refused,
  // but leading zeros pass, so "096" reads as 96.
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= low && value <= high;
}

bool IsLanguageCode(std::string_view code) {
  return !code.empty() && code.size() <= 32 &&
         code.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
             std::string_view::npos;
}
