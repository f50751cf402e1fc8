// Plain text: the formatted-text path, and the string-layout path of layered windows and
// windows that ask for it. Text extents.

#include <cairo.h>

#include "paint/icon_reference.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "paint/text_painter.h"
#include "platform/text/formatted_text.h"
#include "platform/text/string_layout.h"
#include "platform/text/text_style.h"
#include "skin/resource_index.h"

namespace {

using namespace platform::text_style;

// The formatted-text path has no alpha of its own: its text is opaque.
constexpr uint32_t Opaque(uint32_t color) { return color | 0xFF000000u; }
// The string-layout path always draws at alpha 254, whatever the colour says.
constexpr uint32_t StringLayoutColor(uint32_t color) { return (color & 0x00FFFFFFu) | 0xFE000000u; }

// Layered windows and windows with the text flag set take the string-layout path.
bool UsesStringLayout(const CPaintManagerUI& manager) { return manager.IsLayered() || manager.IsUseGdiplusText(); }

// The centre bit is tested first, so a style with both the centre and far bits is centred.
platform::StringAlignment AlignmentOf(uint32_t style, uint32_t center_bit, uint32_t far_bit) {
  if (style & center_bit) return platform::StringAlignment::kCenter;
  if (style & far_bit) return platform::StringAlignment::kFar;
  return platform::StringAlignment::kNear;
}

void PaintWithStringLayout(platform::DeviceContext& dc, const CPaintManagerUI& manager, const FontRecord& font,
                           platform::Rect& rect, UiStringView text, uint32_t color, uint32_t style) {
  const platform::LayoutRect box{static_cast<double>(rect.left), static_cast<double>(rect.top),
                                 static_cast<double>(rect.Width()), static_cast<double>(rect.Height())};
  const platform::StringLayout layout(*font.font, text, box, StringFormatOf(style));
  // Measuring draws nothing; it only grows the rectangle to the measured size plus one. The sums
  // are made in 64 bits and saturated. For example, left 10 and a width of 42.6 give right 10 + 42
  // + 1 = 53.
  if (style & kCalculateRect) {
    const platform::LayoutSize size = layout.Measure();
    rect.right = platform::Saturate(int64_t{rect.left} + static_cast<int64_t>(size.width) + 1);
    rect.bottom = platform::Saturate(int64_t{rect.top} + static_cast<int64_t>(size.height) + 1);
    return;
  }
  const platform::TextSmoothing smoothing = SmoothingOf(manager.GetGdiplusTextRenderingHint());
  dc.DrawWithCairo(platform::TextWork(rect, text.size()),
                   [&](cairo_t* cr) { layout.Draw(cr, StringLayoutColor(color), smoothing); });
}

void PaintWithFormattedText(platform::DeviceContext& dc, const FontRecord& font, platform::Rect& rect,
                            UiStringView text, uint32_t color, uint32_t style) {
  // The Arabic language forces right-to-left reading whatever style the caller passed.
  if (CResourceIndex::GetInstance().GetLanguage() == u"arabic") style |= kRightToLeftReading;
  // An icon reference draws its one character and nothing else of the text.
  const std::optional<char16_t> icon = IconCharacterReference(text);
  // The view points into icon, which lives until the function returns, so it stays valid through
  // the deferred draw.
  const UiStringView shown = icon ? UiStringView(&*icon, 1) : text;
  if (style & kCalculateRect) {
    // A null cairo context asks only for the rectangle to be computed.
    platform::DrawFormattedText(nullptr, *font.font, shown, rect, style, Opaque(color));
    return;
  }
  dc.DrawWithCairo(platform::TextWork(rect, shown.size()), [&](cairo_t* cr) {
    platform::DrawFormattedText(cr, *font.font, shown, rect, style, Opaque(color));
  });
}

}  // namespace

void PaintPlainText(platform::DeviceContext& dc, CPaintManagerUI* manager, platform::Rect& rect, UiStringView text,
                    uint32_t color, int32_t font, uint32_t style) {
  // With no manager nothing is drawn and rect keeps its value.
  if (!manager) return;
  // The dereference leans on FontRecordById falling back to the base font for unknown or negative
  // ids.
  const FontRecord& record = *manager->FontRecordById(font);
  if (UsesStringLayout(*manager)) {
    PaintWithStringLayout(dc, *manager, record, rect, text, color, style);
  } else {
    PaintWithFormattedText(dc, record, rect, text, color, style);
  }
}

// The device context is not used; the extent comes from the font alone.
platform::Size MeasureTextExtent(platform::DeviceContext& /*dc*/, CPaintManagerUI* manager, UiStringView text,
                                 int32_t font) {
  if (!manager) return {};
  return platform::MeasureTextExtent(*manager->FontRecordById(font)->font, text);
}

void PaintPlainTextOnColor(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& rect,
                           UiStringView text, uint32_t color, int32_t font, uint32_t style, uint32_t background) {
  // The background is filled first, so the text lies on top. An alpha-0 background fills nothing.
  CPainter::FillColor(dc, rect, background);
  // The text goes into a copy, so a measuring style cannot report its size back through the const
  // rectangle.
  platform::Rect text_rect = rect;
  PaintPlainText(dc, manager, text_rect, text, color, font, style);
}

platform::StringFormat StringFormatOf(uint32_t style) {
  platform::StringFormat format;
  format.alignment = AlignmentOf(style, kCenter, kRight);
  format.line_alignment = AlignmentOf(style, kVerticalCenter, kBottom);
  format.no_wrap = (style & kSingleLine) != 0;
  format.no_clip = (style & kNoClip) != 0;
  format.ellipsis = (style & kEndEllipsis) != 0;
  return format;
}

platform::TextSmoothing SmoothingOf(int32_t hint) {
  // Hints 1 and 2 are aliased; every other value, 0 included, gives antialiased text.
  return hint == 1 || hint == 2 ? platform::TextSmoothing::kAliased : platform::TextSmoothing::kAntialiased;
}
