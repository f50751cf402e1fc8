/*
 * Tests the two colour readers and the DPI arithmetic: ParseColorValue also accepts leading blanks
 * and a trailing percentage, while ParseHexColor does not. MulDiv rounds halves away from zero and
 * returns -1 on error. DpiScaler derives its percentage from the DPI and scales values, rectangles
 * and pairs with that rounding.
 */
#include <gtest/gtest.h>

#include "tests/support/print_geometry.h"

#include "paint/color_value.h"
#include "paint/dpi_scaler.h"

namespace {

struct ColorCase {
  const char16_t* text;
  uint32_t hex;    // ParseHexColor
  uint32_t value;  // ParseColorValue
};

TEST(ColorValue, BothReaders) {
  // For example, "FF0000 50%" takes 50% of 255, which is 127.5, and gives alpha 0x7F.
  const ColorCase cases[] = {
      {u"#FFFF0000", 0xFFFF0000, 0xFFFF0000},
      {u"#FF0000", 0x00FF0000, 0x00FF0000},
      {u"FF0000", 0x00FF0000, 0x00FF0000},
      {u"0x80112233", 0x80112233, 0x80112233},
      {u"#1FFFFFFFF", 0xFFFFFFFF, 0xFFFFFFFF},
      {u"zz", 0, 0},
      {u"", 0, 0},
      {u"  #FF00FF00", 0, 0xFF00FF00},
      {u"FF0000 50%", 0x00FF0000, 0x7FFF0000},
      {u"#FF0000 0%", 0x00FF0000, 0x00FF0000},
      {u"80FF0000 50%", 0x80FF0000, 0xFFFF0000},
      {u"FF0000 %", 0x00FF0000, 0xFFFF0000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHexColor(c.text), c.hex) << platform::UiToUtf8(c.text);
    EXPECT_EQ(ParseColorValue(c.text), c.value) << platform::UiToUtf8(c.text);
  }
}

TEST(DpiScaler, MulDivRoundsHalvesAwayFromZero) {
  // 3 × 150 / 100 is 4.5, which rounds to 5, and -4.5 rounds to -5. A zero divisor gives -1, as
  // does a result that overflows.
  EXPECT_EQ(MulDiv(3, 150, 100), 5);
  EXPECT_EQ(MulDiv(-3, 150, 100), -5);
  EXPECT_EQ(MulDiv(5, 150, 100), 8);
  EXPECT_EQ(MulDiv(1, 1, 3), 0);
  EXPECT_EQ(MulDiv(2, 1, 3), 1);
  EXPECT_EQ(MulDiv(7, 1, 0), -1);
  EXPECT_EQ(MulDiv(2000000000, 150, 100), -1) << "a result beyond 32 bits";
}

TEST(DpiScaler, ScalesAtMonitorDpi) {
  DpiScaler scaler;
  EXPECT_EQ(scaler.ScalePercent(), 100);
  EXPECT_EQ(scaler.ScaleValue(33), 33);
  // 144 DPI against the base 96 gives 150%, so 3 becomes 4.5, rounded to 5, and 600 unscales to
  // 400.
  scaler.SetDpi(144);
  EXPECT_EQ(scaler.ScalePercent(), 150);
  EXPECT_EQ(scaler.Dpi(), 144);
  EXPECT_EQ(scaler.ScaleValue(3), 5);
  EXPECT_EQ(scaler.UnscaleValue(600), 400);
  EXPECT_EQ(scaler.ScaleRect({1, 1, 2, 2}), (platform::Rect{2, 2, 4, 4}));
  EXPECT_EQ(scaler.ScalePair({400, 300}), (platform::Size{600, 450}));

  scaler.SetAwareness(DpiScaler::kSystemAware);
  scaler.SetDpi(192);
  EXPECT_EQ(scaler.ScalePercent(), 100) << "system awareness keeps the first scale, set at creation";
  scaler.SetAwareness(DpiScaler::kUnaware);
  EXPECT_EQ(scaler.ScaleValue(40), 40);
  EXPECT_EQ(scaler.Dpi(), 96);
}

}  // namespace
