/*
 * Draws a label's or button's text with a laid-out string through cairo, either filled or stroked
 * with an outline first. Both public overloads only choose a colour and a font, then hand off to
 * PaintTextInLook. That shared helper deflates the item rect by the text padding, applies the
 * extension opacity, lays the text out in the manager's font for that id, and draws inside one
 * cairo call on the device context. The label overload writes the window's default colours back
 * into the label when its own are unset.
 */
#include "uiextension/views/gdiplus_text.h"

#include <cairo.h>

#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/text/string_layout.h"
#include "platform/text/text_style.h"
#include "uiextension/views/extended_painting.h"

namespace {

// The text of label in color (before opacity) and font; unset text colours have already
// taken the window's defaults.
void PaintTextInLook(platform::DeviceContext& dc, CLabelUI& label, uint32_t text_color, int32_t font,
                     const ExtensionAttributes& ext) {
  CPaintManagerUI* manager = label.GetManager();
  const platform::Rect rect = label.GetItemRect().Deflate(label.GetTextPadding());
  const UiString text = label.GetText();
  if (text.empty()) return;
  const uint32_t style = label.GetTextStyle();
  if (style & platform::text_style::kCalculateRect) return;  // only measures
  // Opacity is applied here, once, so both the fill and the outline use the faded colour.
  const uint32_t color = ColorWithOpacity(text_color, ext.opacity);

  const platform::LayoutRect box{static_cast<double>(rect.left), static_cast<double>(rect.top),
                                 static_cast<double>(rect.Width()), static_cast<double>(rect.Height())};
  const platform::StringLayout layout(*manager->FontRecordById(font)->font, text, box, StringFormatOf(style));
  const platform::TextSmoothing smoothing = SmoothingOf(manager->GetGdiplusTextRenderingHint());
  // The border size is given in unscaled units: at a 150 percent scale a size of 2 gives an
  // outline 3.0 units wide.
  const double outline_width =
      static_cast<double>(ext.text_border_size) * manager->GetDpiScaler().ScalePercent() / 100.0;
  dc.DrawWithCairo(platform::TextWork(rect, text.size()), [&](cairo_t* cr) {
    // A zero outline colour means no outline, so the text is only filled.
    if (ext.text_border_color != 0) {
      layout.DrawOutlined(cr, color, ext.text_border_color, outline_width, smoothing);
    } else {
      layout.Draw(cr, color, smoothing);
    }
  });
}

}  // namespace

void PaintGdiPlusText(platform::DeviceContext& dc, CLabelUI& label, const ExtensionAttributes& ext) {
  CPaintManagerUI* manager = label.GetManager();
  if (!manager) return;
  // Zero counts as unset; the default is stored in the label itself, so later paints and readers
  // see it as set.
  if (label.GetTextColor() == 0) label.SetTextColor(manager->GetDefaultColor(DefaultColor::kText));
  if (label.GetDisabledTextColor() == 0) {
    label.SetDisabledTextColor(manager->GetDefaultColor(DefaultColor::kDisabledText));
  }
  // The disabled colour is chosen only while the label is not enabled; it goes through the same
  // opacity and outline steps.
  const uint32_t color = label.IsEnabled() ? label.GetTextColor() : label.GetDisabledTextColor();
  PaintTextInLook(dc, label, color, label.GetFont(), ext);
}

void PaintGdiPlusText(platform::DeviceContext& dc, CButtonUI& button, const ExtensionAttributes& ext) {
  // Without a manager there is no font table or DPI scaler to draw with, so nothing is painted.
  if (!button.GetManager()) return;
  const CButtonUI::TextLook look = button.ChooseTextLook();
  PaintTextInLook(dc, button, look.color, look.font, ext);
}
