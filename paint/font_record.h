#pragma once
// One font of a paint manager's font table: the description it was registered with and its
// text metrics once measured.

#include <cstdint>

#include "platform/ui_string.h"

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
};

struct FontRecord {
  static constexpr size_t kMaxFaceLength = 32;

  UiString face;       // as given
  int32_t size = 0;    // pixel em height at 100 %, unscaled
  bool bold = false;
  bool underline = false;
  bool italic = false;
  // What the font is created with (from the stock font, the scale and the language).
  int32_t weight = 400;
  int32_t pixel_height = 0;
  int32_t charset = 1;
  TextMetrics metrics;  // all zero until measured
};
