/*
 * Tests how gradient direction text becomes geometry. GradientEndPoints turns text and a rectangle
 * into a start and end point for fill or border gradients. Angles follow CSS gradient-line
 * directions, named directions depend on the variant, and an angle with no number gives no
 * gradient. SweepRotation reads an angle for sweep gradients, and StopPositionsFor keeps stop
 * positions only when there is one per colour.
 */
#include "uiextension/views/gradient_direction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// 100 wide and 50 tall, so angled lines have unequal sides to work from.
constexpr platform::Rect kBox{0, 0, 100, 50};

struct LineCase {
  const char16_t* direction;
  GradientPoint start;
  GradientPoint end;
};

// A failed ASSERT returns from this helper only, so the caller's loop goes on to the next case.
void ExpectLine(const std::optional<GradientLine>& line, const LineCase& c) {
  const std::string label = platform::UiToUtf8(c.direction);
  ASSERT_TRUE(line.has_value()) << label;
  EXPECT_NEAR(line->start.x, c.start.x, 0.01) << label;
  EXPECT_NEAR(line->start.y, c.start.y, 0.01) << label;
  EXPECT_NEAR(line->end.x, c.end.x, 0.01) << label;
  EXPECT_NEAR(line->end.y, c.end.y, 0.01) << label;
}

TEST(GradientDirection, AnglesRunLikeCssGradientLines) {
  // 0deg runs bottom to top on the left edge, and 90deg left to right along the top. For 45deg the
  // line starts at the bottom-left corner (0, 50) with length 100 x sin 45 + 50 x cos 45, about
  // 106.07. It ends 75 right and 75 up, at (75, -25). Angles wrap by 360, so 405deg matches 45deg
  // and -45deg matches 315deg. "xdeg" reads as 0deg.
  const LineCase cases[] = {
      {u"0deg", {0, 50}, {0, 0}},        {u"90deg", {0, 0}, {100, 0}},
      {u"180deg", {100, 0}, {100, 50}},  {u"270deg", {100, 50}, {0, 50}},
      {u"45deg", {0, 50}, {75, -25}},    {u"405deg", {0, 50}, {75, -25}},
      {u"-45deg", {100, 50}, {25, -25}}, {u"315deg", {100, 50}, {25, -25}},
      {u"-90deg", {100, 50}, {0, 50}},   {u"450deg", {0, 0}, {100, 0}},
      {u"135deg", {0, 0}, {75, 75}},     {u"225deg", {100, 0}, {25, 75}},
      {u"xdeg", {0, 50}, {0, 0}},        {u" 90 deg", {0, 0}, {100, 0}},
      // "deg" in another case is still an angle; the number is read from the whole text.
      {u"90DEG", {0, 0}, {100, 0}},
  };
  for (const auto& c : cases) {
    ExpectLine(GradientEndPoints(c.direction, kBox, GradientVariant::kFill), c);
    ExpectLine(GradientEndPoints(c.direction, kBox, GradientVariant::kBorder), c);
  }
}

TEST(GradientDirection, AngleLineIsPlacedOnTheRectangle) {
  const LineCase moved{u"90deg", {10, 20}, {110, 20}};
  // Shifting the box by (10, 20) shifts both end points by the same amount.
  ExpectLine(GradientEndPoints(u"90deg", {10, 20, 110, 70}, GradientVariant::kFill), moved);
}

TEST(GradientDirection, NamedDirectionsByVariant) {
  struct Case {
    LineCase fill;
    LineCase border;
  } cases[] = {
      {{u"hor", {0, 0}, {100, 0}}, {u"hor", {0, 0}, {100, 0}}},
      {{u"HoR", {0, 0}, {100, 0}}, {u"HoR", {0, 0}, {100, 0}}},
      {{u"leftbottom", {100, 0}, {0, 50}}, {u"leftbottom", {0, 0}, {0, 50}}},
      {{u"RightBottom", {0, 0}, {100, 50}}, {u"RightBottom", {0, 0}, {0, 50}}},
      {{u"horizontal", {0, 0}, {0, 50}}, {u"horizontal", {0, 0}, {0, 50}}},
      {{u"", {0, 0}, {0, 50}}, {u"", {0, 0}, {0, 50}}},
  };
  for (const auto& c : cases) {
    ExpectLine(GradientEndPoints(c.fill.direction, kBox, GradientVariant::kFill), c.fill);
    ExpectLine(GradientEndPoints(c.border.direction, kBox, GradientVariant::kBorder), c.border);
  }
}

TEST(GradientDirection, AngleWithoutNumberMakesNoGradient) {
  EXPECT_FALSE(GradientEndPoints(u"deg", kBox, GradientVariant::kFill).has_value());
  EXPECT_FALSE(GradientEndPoints(u"deg", kBox, GradientVariant::kBorder).has_value());
}

TEST(GradientDirection, SweepRotation) {
  // The result is the number before "deg"; bare "deg" gives 0, and text that is not an angle gives
  // no value.
  EXPECT_EQ(SweepRotation(u"45deg"), 45);
  EXPECT_EQ(SweepRotation(u"-30deg"), -30);
  EXPECT_EQ(SweepRotation(u"deg"), 0);
  EXPECT_EQ(SweepRotation(u"hor"), std::nullopt);
  EXPECT_EQ(SweepRotation(u""), std::nullopt);
}

TEST(GradientDirection, PositionsCountOnlyWithOnePerColour) {
  const float positions[] = {0.0f, 0.4f, 1.0f};
  // Positions count only when there are exactly as many as colours, so too few, too many or none
  // all give an empty list.
  EXPECT_EQ(StopPositionsFor(3, positions).size(), 3u);
  EXPECT_TRUE(StopPositionsFor(2, positions).empty());
  EXPECT_TRUE(StopPositionsFor(4, positions).empty());
  EXPECT_TRUE(StopPositionsFor(3, {}).empty());
}

}  // namespace
