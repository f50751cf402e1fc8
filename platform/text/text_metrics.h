#pragma once
// Vertical and width metrics of a font in whole pixels. height = ascent + descent; the
// internal leading is the part of height above the em square (height − em size); the external
// leading is the extra gap the font designer wants between lines.

#include <cstdint>

namespace platform {

struct TextMetrics {
  int32_t height = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internal_leading = 0;
  int32_t external_leading = 0;
  int32_t average_char_width = 0;
  int32_t max_char_width = 0;
  int32_t weight = 0;
  bool italic = false;
  bool underlined = false;
  uint8_t character_set = 0;

  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

}  // namespace platform
