/*
 * Paints a round button's border as a gradient stroke when a canvas is available, and otherwise
 * falls back to the round button's own border. SetAttribute stores the two gradient attributes and
 * then passes every attribute on to the base. While that base call runs, a TakenAbove object is
 * alive, built true for those two names. PaintBorder makes a stroke paint from the scaled width,
 * opacity, dashes and stop positions, then chooses a sweep or linear shader.
 */
#include "uiextension/views/gradient_border_view.h"

#include "uiextension/views/gradient_direction.h"

void CGradientBorderViewUI::SetAttribute(UiStringView name, UiStringView value) {
  // Any value other than the exact text "true" turns the sweep off.
  if (name == u"sweepGradient") sweep_ = value == u"true";
  if (name == u"gradientColors") border_colors_ = ParseColorList(value);
  const TakenAbove taken(name == u"sweepGradient" || name == u"gradientColors");
  CRoundButtonUI::SetAttribute(name, value);
}

void CGradientBorderViewUI::PaintBorder(platform::DeviceContext& dc) {
  ExtendedPainter painter = Painter();
  platform::Canvas* canvas = painter.Canvas();
  if (!canvas) {
    CRoundButtonUI::PaintBorder(dc);
    return;
  }
  const float width = painter.ScaleFloat(Extension().border_width);
  // A zero width or an empty colour list draws nothing, but the clip scope below still ends.
  if (width > 0 && !border_colors_.empty()) {
    platform::Paint paint;
    paint.anti_alias = true;
    paint.style = platform::PaintStyle::kStroke;
    paint.stroke_width = width;
    // Opacity 0.5 gives alpha 127, because the cast drops the .5 of 127.5.
    if (painter.Opacity() != 1.0f) paint.SetAlpha(static_cast<uint8_t>(255.0f * painter.Opacity()));
    paint.dash = ScaledDashes();
    // Stops are used only when there is one per colour; otherwise the colours are spread evenly.
    const auto positions = StopPositionsFor(border_colors_.size(), GradientPositions());
    const std::vector<float> stops{positions.begin(), positions.end()};
    if (sweep_) {
      // The item's centre in float: for left 0 and right 101, x is 50.5.
      const platform::PointF centre{(static_cast<float>(item_.left) + item_.right) / 2,
                                    (static_cast<float>(item_.top) + item_.bottom) / 2};
      // A gradient text without an angle leaves the sweep unrotated.
      const float rotation = static_cast<float>(SweepRotation(GetGradient()).value_or(0));
      paint.shader = platform::MakeSweepGradient(centre, border_colors_, stops, rotation);
    } else if (const auto line = GradientEndPoints(GetGradient(), item_, GradientVariant::kBorder)) {
      paint.shader = platform::MakeLinearGradient({line->start.x, line->start.y}, {line->end.x, line->end.y},
                                                  border_colors_, stops);
    } else {
      paint.SetAlpha(0);  // an angle without its number: no gradient border
    }
    painter.StrokeOutline(paint);
  }
  // Reached on every canvas path, whether or not a stroke was drawn; the canvas-less branch
  // returns before it.
  EndClipScope();
}
