#include "uiextension/views/gdiplus_text.h"

#include <cairo.h>

#include "paint/paint_manager.h"
#include "platform/string_layout.h"
#include "platform/text_style.h"
#include "uiextension/views/extended_painting.h"

namespace {

using namespace platform::text_style;

platform::StringAlignment AlignmentOf(uint32_t style, uint32_t centre_bit, uint32_t far_bit) {
  if (style & centre_bit) return platform::StringAlignment::kCenter;
  if (style & far_bit) return platform::StringAlignment::kFar;
  return platform::StringAlignment::kNear;
}

}  // namespace

void PaintGdiPlusText(platform::DeviceContext& dc, CLabelUI& label, const ExtensionAttributes& ext) {
  CPaintManagerUI* manager = label.GetManager();
  if (!manager) return;
  if (label.GetTextColor() == 0) label.SetTextColor(manager->GetDefaultColor(DefaultColor::kText));
  if (label.GetDisabledTextColor() == 0) {
    label.SetDisabledTextColor(manager->GetDefaultColor(DefaultColor::kDisabledText));
  }
  const platform::Rect rect = label.GetItemRect().Deflate(label.GetTextPadding());
  const UiString text = label.GetText();
  if (text.empty()) return;
  const uint32_t style = label.GetTextStyle();
  if (style & kCalculateRect) return;  // only measures
  const uint32_t color =
      ColorWithOpacity(label.IsEnabled() ? label.GetTextColor() : label.GetDisabledTextColor(), ext.opacity);

  platform::StringFormat format;
  format.alignment = AlignmentOf(style, kCenter, kRight);
  format.line_alignment = AlignmentOf(style, kVerticalCenter, kBottom);
  format.no_wrap = (style & kSingleLine) != 0;
  format.no_clip = (style & kNoClip) != 0;
  format.ellipsis = (style & kEndEllipsis) != 0;
  const platform::LayoutRect box{static_cast<double>(rect.left), static_cast<double>(rect.top),
                                 static_cast<double>(rect.Width()), static_cast<double>(rect.Height())};
  const platform::StringLayout layout(*manager->FontRecordById(label.GetFont())->font, text, box, format);
  const double outline_width =
      static_cast<double>(ext.text_border_size) * manager->GetDpiScaler().ScalePercent() / 100.0;
  dc.DrawWithCairo([&](cairo_t* cr) {
    if (ext.text_border_color != 0) {
      layout.DrawOutlined(cr, color, ext.text_border_color, outline_width);
    } else {
      layout.Draw(cr, color);
    }
  });
}
