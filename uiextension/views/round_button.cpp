/*
 * Paints a button in the extension's way: attribute names are read into an extension record, a
 * per-state style and a few fields of its own, and every name still reaches CButtonUI. Each paint
 * step builds a fresh ExtendedPainter from the current state and falls back to the base step when
 * there is no canvas. The background step opens a shape clip that the border step closes, so the
 * steps between are drawn inside it. Background and border colour lists are picked per state, and
 * fall back to the normal lists when a state has nothing of its own.
 */
#include "uiextension/views/round_button.h"

#include <algorithm>
#include <cmath>

#include "controls/control_state.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "platform/system/number_text.h"
#include "platform/text/text_run.h"
#include "uiextension/views/canvas_registry.h"
#include "uiextension/views/decimal_value.h"
#include "uiextension/views/gdiplus_text.h"
#include "uiextension/views/gradient_direction.h"
#include "uiextension/views/gradient_lists.h"
#include "uiextension/views/skia_text.h"

namespace {

using platform::Rect;
using platform::RectF;
using ButtonState = ButtonExtensionStyle::ButtonState;

// The gradient text always uses this face, whatever the label's font says.
constexpr char kGradientTextFace[] = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";  // 微软雅黑

// MeasureText clears the centre and right bits and sets the calculate bit, so the vector layout
// measures left-aligned text into the rect instead of drawing.
constexpr uint32_t kCenter = 0x1, kRight = 0x2, kCalculateRect = 0x400;

// A single colour 0 stands for "nothing chosen": the normal gradient list replaces it.
ColorList OrNormalList(ColorList list, const ColorList& normal) {
  // Example: {0} with normal {A, B} gives {A, B}; {0} with an empty normal list gives an empty
  // list.
  if (list.size() == 1 && list[0] == 0) return normal;
  return list;
}

}  // namespace

// Touching the registry here makes it exist before this button paints.
CRoundButtonUI::CRoundButtonUI() : style_(this) { CanvasRegistry::GetInstance(); }

// Drops this button's blur entry so the registry keeps no pointer to a destroyed button.
CRoundButtonUI::~CRoundButtonUI() { CanvasRegistry::GetInstance().RemoveBackdropBlur(this); }

// --- Attributes ---

void CRoundButtonUI::SetAttribute(UiStringView name, UiStringView value) {
  using Store = void (*)(CRoundButtonUI&, UiStringView);
  struct Entry {
    UiStringView name;
    Store store;
  };
  // Names are matched without regard to case; each entry parses the value and stores it, mostly
  // into extension_.
  static constexpr Entry kOwn[] = {
      {u"roundcorner", [](CRoundButtonUI& b, UiStringView v) { b.extension_.corner_radius = platform::ReadInt(v); }},
      {u"shadowbkcolor", [](CRoundButtonUI& b, UiStringView v) { b.extension_.shadow_color = ParseColorValue(v); }},
      {u"shadowblursize", [](CRoundButtonUI& b, UiStringView v) { b.extension_.shadow_blur_size = platform::ReadInt(v); }},
      {u"innershadowcolor",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.inner_shadow_color = ParseColorValue(v); }},
      {u"innershadowblursize",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.inner_shadow_blur_size = platform::ReadInt(v); }},
      {u"innershadowspreadsize",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.inner_shadow_spread = platform::ReadInt(v); }},
      {u"gradientbordercolor",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.border_gradient_colors = ParseColorList(v); }},
      {u"gradienthotbordercolor",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.hot_border_gradient_colors = ParseColorList(v); }},
      {u"gradientdisabledbordercolor",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.disabled_border_gradient_colors = ParseColorList(v); }},
      {u"gradientpushedbordercolor",
       [](CRoundButtonUI& b, UiStringView v) { b.pushed_border_gradient_colors_ = ParseColorList(v); }},
      {u"shadowoffset",
       [](CRoundButtonUI& b, UiStringView v) {
         // Two integers, x then y, for the shadow's offset.
         const auto xy = platform::ReadIntList<2>(v);
         b.extension_.shadow_offset = {xy[0], xy[1]};
       }},
      {u"innershadowoffset",
       [](CRoundButtonUI& b, UiStringView v) {
         const auto xy = platform::ReadIntList<2>(v);
         b.extension_.inner_shadow_offset = {xy[0], xy[1]};
       }},
      {u"bordersize", [](CRoundButtonUI& b, UiStringView v) { b.extension_.border_width = ReadDecimal(v); }},
      {u"disabledforeimage", [](CRoundButtonUI& b, UiStringView v) { b.disabled_fore_image_ = UiString(v); }},
      {u"bkblur",
       [](CRoundButtonUI& b, UiStringView v) {
         // Blur radii in x and y; the registry gets the same pair, so both stay in step.
         const auto xy = ReadDecimalPair(v);
         b.extension_.backdrop_blur = {xy[0], xy[1]};
         CanvasRegistry::GetInstance().SetBackdropBlur(&b, xy[0], xy[1]);
       }},
      {u"skiatext", [](CRoundButtonUI& b, UiStringView v) { b.vector_text_ = platform::ReadBool(v); }},
      {u"gdiplustext", [](CRoundButtonUI& b, UiStringView v) { b.extension_.gdiplus_text = platform::ReadBool(v); }},
      {u"usegditext", [](CRoundButtonUI& b, UiStringView v) { b.extension_.use_gdi_text = platform::ReadBool(v); }},
      {u"dont_reverse_image_when_rtl",
       [](CRoundButtonUI& b, UiStringView v) { b.extension_.keep_images_unmirrored = platform::ReadBool(v); }},
      {u"gradientpos", [](CRoundButtonUI& b, UiStringView v) { b.extension_.bk_gradient_positions = ParseFloatList(v); }},
      {u"dashinterval", [](CRoundButtonUI& b, UiStringView v) { b.dash_intervals_ = ParseFloatList(v); }},
      {u"dashphase", [](CRoundButtonUI& b, UiStringView v) { b.dash_phase_ = ReadDecimal(v); }},
      {u"imgblur",
       [](CRoundButtonUI& b, UiStringView v) {
         const auto xy = ReadDecimalPair(v);
         b.extension_.image_blur = {xy[0], xy[1]};
       }},
      {u"textcolor2", [](CRoundButtonUI& b, UiStringView v) { b.text_color2_ = ParseColorValue(v); }},
      {u"textcolor3", [](CRoundButtonUI& b, UiStringView v) { b.text_color3_ = ParseColorValue(v); }},
      {u"textfont", [](CRoundButtonUI& b, UiStringView v) { b.gradient_text_size_ = platform::ReadInt(v); }},
      {u"textbordercolor", [](CRoundButtonUI& b, UiStringView v) { b.extension_.text_border_color = ParseColorValue(v); }},
      {u"textbordersize", [](CRoundButtonUI& b, UiStringView v) { b.extension_.text_border_size = ReadDecimal(v); }},
  };
  // "roundrect" and "opacity" return here, so CButtonUI never sees these two names.
  if (platform::EqualsIgnoreCase(name, u"roundrect")) {
    const auto r = platform::ReadIntList<4>(value);
    extension_.corner_radii = CornerRadii{r[0], r[1], r[2], r[3]};
    return;
  }
  if (platform::EqualsIgnoreCase(name, u"opacity")) {
    extension_.opacity = ReadDecimal(value);
    return;
  }
  // The first table entry whose name matches wins.
  const auto own = std::find_if(std::begin(kOwn), std::end(kOwn),
                                [name](const Entry& e) { return platform::EqualsIgnoreCase(name, e.name); });
  bool took = own != std::end(kOwn);
  if (took) {
    own->store(*this, value);
  } else {
    // Only when the table has no match does the style get the name.
    took = style_.SetAttribute(name, value);  // the per-state colours and gradient lists
  }
  // The guard lives across the base call, so the base learns whether this class or its style
  // already took the name.
  const TakenAbove taken(took);
  CButtonUI::SetAttribute(name, value);
}

// --- Values ---

Rect CRoundButtonUI::GetPaintExtent() const { return ExtendedPaintExtent(item_, extension_, manager_); }

// no_layer_ stands where an extended control passes its layer bitmap.
ExtendedPainter CRoundButtonUI::Painter() {
  return ExtendedPainter(*this, extension_, style_, state_, GetBkColor(), backdrop_copy_, no_layer_);
}

// Normal state example: no gradient list, bk A, bk2 0, bk3 C gives {A, C}. If all three are 0 the
// list is {0}, which becomes the still-empty normal list.
ColorList CRoundButtonUI::BackgroundColors() const {
  const ColorList& normal = style_.GetBkGradientColors();
  // An empty result means no hot, pushed or disabled state is chosen: the normal colours apply.
  const auto state = ButtonExtensionStyle::ChosenState(state_);
  if (!state) {
    if (!normal.empty()) return normal;
    ColorList list{GetBkColor()};
    for (uint32_t c : {GetBkColor2(), GetBkColor3()}) {
      if (c != 0) list.push_back(c);
    }
    return OrNormalList(std::move(list), normal);
  }
  const auto own = style_.ChosenStateGradientColors(state_);
  // A state's own gradient list wins outright.
  if (!own.empty()) return {own.begin(), own.end()};
  // Example: hot, hot bk colour 0, bk A, state bk2 B gives {A, B}.
  const uint32_t state_color = *state == ButtonState::kDisabled ? GetDisabledBkColor()
                               : *state == ButtonState::kPushed ? GetPushedBkColor()
                                                                : GetHotBkColor();
  ColorList list{state_color != 0 ? state_color : GetBkColor()};
  for (uint32_t c : {style_.StateBkColor2(state_), style_.StateBkColor3(state_)}) {
    if (c != 0) list.push_back(c);
  }
  return OrNormalList(std::move(list), normal);
}

ColorList CRoundButtonUI::BorderColors() const {
  const ColorList& normal = extension_.border_gradient_colors;
  uint32_t base = GetBorderColor();
  // A focused button with a non-zero focus border colour uses it as the base in every state.
  if (IsFocused() && GetFocusBorderColor() != 0) base = GetFocusBorderColor();
  const auto state = ButtonExtensionStyle::ChosenState(state_);
  // Base 0 with no gradient list gives an empty list, so PaintBorder strokes nothing.
  if (!state) return OrNormalList(normal.empty() ? ColorList{base} : normal, normal);
  const ColorList& own = *state == ButtonState::kDisabled ? extension_.disabled_border_gradient_colors
                         : *state == ButtonState::kPushed ? pushed_border_gradient_colors_
                                                          : extension_.hot_border_gradient_colors;
  // A state's own border gradient wins; otherwise the style's state colour, then the base colour.
  if (!own.empty()) return own;
  const uint32_t state_color = style_.StateBorderColor(state_);
  return OrNormalList({state_color != 0 ? state_color : base}, normal);
}

std::optional<platform::DashEffect> CRoundButtonUI::ScaledDashes() const {
  if (dash_intervals_.empty()) return std::nullopt;
  // The window's DPI percent scales intervals and phase; at 150 intervals {4, 2} become {6, 3} and
  // phase 1 becomes 1.5. Without a manager the scale is 1.
  const float scale = manager_ ? static_cast<float>(manager_->GetDpiScaler().ScalePercent()) / 100.0f : 1.0f;
  platform::DashEffect dash{dash_intervals_, dash_phase_ * scale};
  for (float& v : dash.intervals) v *= scale;
  return dash;
}

// --- Layers ---

void CRoundButtonUI::PaintBackgroundColor(platform::DeviceContext& dc) {
  ExtendedPainter painter = Painter();
  uint32_t shadow = extension_.shadow_color;
  // A non-zero state shadow colour overrides the base shadow colour.
  if (style_.StateShadowColor(state_) != 0) shadow = style_.StateShadowColor(state_);
  // The outer shadow is drawn before the canvas check, so it is drawn on both paths.
  painter.PaintOuterShadowIn(shadow);
  if (!painter.Canvas()) {
    CButtonUI::PaintBackgroundColor(dc);
    return;
  }
  // The clip opened here stays open through the image, foreground and text steps until PaintBorder
  // or EndClipScope ends it.
  painter.BeginShapeClip();
  // Blur is painted only when either radius is positive, and before the fill, so the fill lies
  // over it.
  if (extension_.backdrop_blur.x > 0 || extension_.backdrop_blur.y > 0) painter.PaintBackdropBlurInScope(dc);
  painter.FillColors(BackgroundColors(), GradientPositions());
}

void CRoundButtonUI::PaintBackgroundImage(platform::DeviceContext& dc) {
  if (GetBkImage().empty()) return;
  // When the painter cannot draw the image, CControlUI's plain drawing does.
  if (!Painter().PaintImageStep(dc, GetBkImage())) CControlUI::PaintBackgroundImage(dc);
}

void CRoundButtonUI::PaintStateImages(platform::DeviceContext& dc) {
  // The state strip is never cut for a round button.
  DrawChosenStateImage(dc, [this](platform::DeviceContext& target, UiStringView image) {
    return Painter().PaintImageStep(target, image);
  });
}

void CRoundButtonUI::PaintForegroundColor(platform::DeviceContext& dc) {
  ExtendedPainter painter = Painter();
  if (!painter.Canvas()) {
    CControlUI::PaintForegroundColor(dc);
    return;
  }
  if (GetForeColor() != 0) painter.FillColors({GetForeColor()}, {});
}

void CRoundButtonUI::PaintForegroundImage(platform::DeviceContext& dc) {
  // No attribute sets a pushed foreground image, so the pushed state has none.
  const UiString* picked = nullptr;
  // Pushed is tested first, so a button both pushed and hot gets no hot image. It shows the normal
  // foreground image, as does any state whose image is empty or fails to draw.
  if (state_ & StatePushed) {
    picked = nullptr;
  } else if (state_ & StateHot) {
    picked = &GetHotForeImage();
  } else if (state_ & StateDisabled) {
    picked = &disabled_fore_image_;
  }
  ExtendedPainter painter = Painter();
  if (picked && !picked->empty() && painter.PaintImageStep(dc, *picked)) return;
  if (!GetForeImage().empty()) painter.PaintImageStep(dc, GetForeImage());
}

// --- Text ---

void CRoundButtonUI::PaintText(platform::DeviceContext& dc) {
  // For GDI text the window's layered flag is cleared around the base call and set again
  // afterwards.
  if (extension_.use_gdi_text) {
    const bool layered = manager_ && manager_->IsLayered();
    if (layered) manager_->SetLayered(false);
    CButtonUI::PaintText(dc);
    if (layered) manager_->SetLayered(true);
    return;
  }
  // Empty text draws nothing on every path but GDI.
  if (GetText().empty()) return;
  if (extension_.gdiplus_text) {
    PaintGdiPlusText(dc, *this, extension_);
  } else if (text_color2_ != 0 && GetGradient().empty()) {
    PaintGradientText(dc);
  } else if (vector_text_) {
    PaintVectorText();
  } else {
    CButtonUI::PaintText(dc);
  }
}

void CRoundButtonUI::PaintGradientText(platform::DeviceContext& dc) {
  platform::Canvas* canvas = Painter().Canvas();
  const auto typeface = platform::Typeface::MakeFromName(kGradientTextFace, 0);
  // Without a canvas, the face or a manager, the base text is drawn instead.
  if (!canvas || !typeface || !manager_) {
    CButtonUI::PaintText(dc);
    return;
  }
  // The deflating padding is scaled to the window before it is applied.
  const Rect box = item_.Deflate(ScaleRect(UnscaledTextPadding()));
  const uint32_t color = GetTextColor();
  std::vector<uint32_t> colors{color, text_color2_};
  std::vector<float> positions{0, 1};
  if (text_color3_ != 0) {
    // With a third colour there are four stops: the text colour, the same colour with its top four
    // bits set, then colours 2 and 3, at 0, 0.35, 0.45 and 1.
    colors = {color, color | 0xF0000000u, text_color2_, text_color3_};
    positions = {0, 0.35f, 0.45f, 1};
  }
  platform::Paint paint;
  paint.anti_alias = true;
  paint.style = platform::PaintStyle::kStrokeAndFill;
  // Both points lie on the top edge, so the gradient runs left to right across the item's full
  // width.
  paint.shader = platform::MakeLinearGradient({static_cast<float>(item_.left), static_cast<float>(item_.top)},
                                              {static_cast<float>(item_.right), static_cast<float>(item_.top)},
                                              colors, positions);
  const UiString text = GetText();
  // The size is the "textfont" value scaled to the window.
  const platform::TextRun run(*typeface, static_cast<float>(manager_->ScaleValue(gradient_text_size_)), text);
  const RectF ink = run.InkBounds(0, run.Length());
  // Centres the ink vertically: box top 10, height 40, ink top −12, bottom 2 gives baseline 10 +
  // (40 − 2 + 12) / 2 = 35, so the ink spans 23 to 37 around the box's centre 30.
  const float baseline =
      static_cast<float>(box.top) + (static_cast<float>(box.bottom - box.top) - ink.bottom - ink.top) / 2;
  // The run is drawn from the box's left edge whatever the text style's alignment.
  canvas->DrawText(run, 0, run.Length(), static_cast<float>(box.left), baseline, paint);
}

void CRoundButtonUI::PaintVectorText() {
  platform::ShaderRef shader;
  if (text_color2_ != 0) {
    // With no end points for the gradient value, no shader is made and the text takes its plain
    // colour.
    const auto line = GradientEndPoints(GetGradient(), item_, GradientVariant::kBorder);
    std::vector<uint32_t> colors{GetTextColor(), text_color2_};
    if (text_color3_ != 0) colors.push_back(text_color3_);
    // Stop positions are fitted to the two or three colours from the "gradientpos" list.
    const auto positions = StopPositionsFor(colors.size(), GradientPositions());
    if (line) {
      shader = platform::MakeLinearGradient({line->start.x, line->start.y}, {line->end.x, line->end.y}, colors,
                                            {positions.begin(), positions.end()});
    }
  }
  const TextLook look = ChooseTextLook();
  const UiString text = GetText();
  if (text.empty()) return;
  Rect rect = item_.Deflate(GetTextPadding());
  // The chosen colour is scaled by the button's opacity before drawing.
  DrawSkiaText(manager_, text, rect, ColorWithOpacity(look.color, extension_.opacity), look.font, GetTextStyle(),
               shader);
}

Rect CRoundButtonUI::MeasureText(const Rect& rect, uint32_t style, uint32_t color, int32_t font) {
  if (!vector_text_) return CButtonUI::MeasureText(rect, style, color, font);
  // Markup cannot be measured by the vector text layout; it is measured as plain text.
  Rect measured = rect;
  // Colour 0: the call only measures, leaving the result in measured.
  DrawSkiaText(manager_, GetText(), measured, 0, font, (GetTextStyle() & ~(kCenter | kRight)) | kCalculateRect);
  return measured;
}

// --- Border ---

void CRoundButtonUI::EndClipScope() { Painter().EndShapeClip(); }

void CRoundButtonUI::PaintBorder(platform::DeviceContext& dc) {
  ExtendedPainter painter = Painter();
  uint32_t inner = extension_.inner_shadow_color;
  // A non-zero state inner shadow colour overrides the base one; it is drawn before the canvas
  // check.
  if (style_.StateInnerShadowColor(state_) != 0) inner = style_.StateInnerShadowColor(state_);
  painter.PaintInnerShadowIn(inner);
  platform::Canvas* canvas = painter.Canvas();
  if (!canvas) {
    CControlUI::PaintBorder(dc);
    return;
  }
  // The border width is scaled to the window before use.
  const float width = painter.ScaleFloat(extension_.border_width);
  const bool rounded = extension_.corner_radius > 0 || extension_.corner_radii.has_value();
  // With no width or no rounded corners the clip is closed first, then the base draws a square
  // border.
  if (!(width > 0) || !rounded) {
    painter.EndShapeClip();
    CControlUI::PaintBorder(dc);
    return;
  }
  const ColorList list = BorderColors();
  if (!list.empty()) {
    platform::Paint paint;
    paint.anti_alias = true;
    paint.style = platform::PaintStyle::kStroke;
    paint.stroke_width = width;
    // One colour is stroked solid, with the painter's opacity applied to it.
    if (list.size() == 1) {
      paint.color = painter.WithOpacity(list[0]);
    } else if (const auto line = GradientEndPoints(GetGradient(), item_, GradientVariant::kBorder)) {
      const auto positions = StopPositionsFor(list.size(), GradientPositions());
      paint.shader = platform::MakeLinearGradient({line->start.x, line->start.y}, {line->end.x, line->end.y}, list,
                                                  {positions.begin(), positions.end()});
      // Opacity also fades a gradient stroke: 0.5 gives alpha 127 (255 × 0.5 = 127.5, truncated).
      if (painter.Opacity() != 1.0f) paint.SetAlpha(static_cast<uint8_t>(255.0f * painter.Opacity()));
    } else {
      paint.color = 0;  // an angle without its number: no gradient border
    }
    // Without "dashinterval" the effect is empty and the stroke is solid.
    paint.dash = ScaledDashes();
    painter.StrokeOutline(paint);
  }
  // Closes the clip that PaintBackgroundColor opened, on this path and on the square-border path
  // above.
  painter.EndShapeClip();
}
