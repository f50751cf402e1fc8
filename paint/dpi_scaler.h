#pragma once
// A window's DPI scale in percent (100 at 96 DPI) and the conversions between markup units
// and pixels.

#include <cstdint>

#include "platform/geometry/geometry.h"

// a × b / c with a 64-bit intermediate, rounded to nearest with halves away from zero;
// −1 when c is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

class DpiScaler {
 public:
  enum Awareness { kUnaware = 0, kSystemAware = 1, kPerMonitorAware = 2 };

  DpiScaler() { SetDpi(96); }

  void SetDpi(int32_t dpi);
  void SetAwareness(Awareness awareness) { awareness_ = awareness; }
  int32_t ScalePercent() const;
  int32_t Dpi() const;

  int32_t ScaleValue(int32_t value) const;
  int32_t UnscaleValue(int32_t value) const;
  platform::Rect ScaleRect(const platform::Rect& rect) const;
  platform::Rect UnscaleRect(const platform::Rect& rect) const;
  platform::Size ScalePair(const platform::Size& pair) const;

 private:
  int32_t scale_ = 100;
  int32_t first_scale_ = 0;
  Awareness awareness_ = kPerMonitorAware;
};
