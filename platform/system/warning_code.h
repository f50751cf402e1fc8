#pragma once
// The stable code of each kind of warning: what a tool filters on (check --ignore, the rules
// of a SARIF report) and what the documentation lists, one line each.

#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class WarningCode {
  kParseError,
  kUnknownClass,
  kUnknownAttribute,
  kBadValue,
  kUndefinedStyle,
  kMissingImage,
  kBadImage,
  kMissingInclude,
  kMissingChildLayout,
  kMissingFontFile,
  kBadFontFile,
  kUndefinedFont,
  kMissingLanguageFile,
  kMissingFontTable,
  kMissingFontConfiguration,
  kNotContainer,
  kExtraRoot,
  kNoControl,
  kOutsideSkin,
  kNotAFile,
  kSvgUnavailable,
  kDuplicateName,
  kLimitReached,
  kRenderFailed,
};

struct WarningCodeInfo {
  WarningCode code;
  std::string_view id;    // "missing-image"
  std::string_view help;  // one sentence: what it means and what the render did instead
};

// Every code, in the order of the enumeration.
std::span<const WarningCodeInfo> WarningCodes();
std::string_view WarningCodeId(WarningCode code);
std::optional<WarningCode> WarningCodeById(std::string_view id);

}  // namespace platform
