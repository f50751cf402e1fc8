#pragma once
// The values a variant switch of the batch or a query parameter of the preview server takes:
// they become parts of file names and answers, so only plain ones are accepted.

#include <cstdint>
#include <string_view>

constexpr int32_t kMinVariantDpi = 96;
constexpr int32_t kMaxVariantDpi = 192;

// A whole number of decimal digits only, in [low, high].
bool ReadWholeNumber(std::string_view text, long long low, long long high, long long& value);

// Letters, digits, '_' and '-', at least one and at most 32.
bool IsLanguageCode(std::string_view code);
