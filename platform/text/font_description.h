#pragma once
// What a font is asked for: face, pixel em height, weight, slant, underline, character set.

#include <cstdint>

#include "platform/system/ui_string.h"

namespace platform {

// Character set codes a font description carries (the values layouts and language files use).
namespace charset {
inline constexpr uint8_t kAnsi = 0;
inline constexpr uint8_t kDefault = 1;
inline constexpr uint8_t kShiftJis = 128;
inline constexpr uint8_t kHangul = 129;
inline constexpr uint8_t kGb2312 = 134;
inline constexpr uint8_t kChineseBig5 = 136;
inline constexpr uint8_t kGreek = 161;
inline constexpr uint8_t kTurkish = 162;
inline constexpr uint8_t kVietnamese = 163;
inline constexpr uint8_t kHebrew = 177;
inline constexpr uint8_t kArabic = 178;
inline constexpr uint8_t kRussian = 204;
inline constexpr uint8_t kThai = 222;
}  // namespace charset

inline constexpr int32_t kNormalWeight = 400;
inline constexpr int32_t kBoldWeight = 700;
// Faces longer than this are cut, as the font table stores them.
inline constexpr size_t kMaxFaceLength = 32;

struct FontDescription {
  UiString face;
  int32_t em_pixels = 11;  // the em square in device pixels; 0 or less: 12; at most 1024
  int32_t weight = kNormalWeight;  // 100 … 1000; above 1000 counts as 1000, 0 as normal
  bool italic = false;
  bool underline = false;
  uint8_t character_set = charset::kDefault;

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The stock GUI font of this platform: "MS Shell Dlg", 11 pixels, normal weight.
FontDescription StockGuiFontDescription();

}  // namespace platform
