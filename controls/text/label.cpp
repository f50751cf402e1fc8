/*
 * Implements CLabelUI and CTextUI. The setters store text, style bits, colours, font and padding,
 * then either invalidate or mark the cached measurement stale. MeasureSizeInFont measures through
 * the text painters in calculate-only mode and caches the result against the available size and
 * font. CTextUI wraps text with padding, sizes its width by rewriting its fixed width, and records
 * link rectangles and texts while painting markup. LinkAt and GetLinkContent read only what the
 * most recent paint recorded.
 */
#include "controls/text/label.h"

#include <functional>
#include <span>
#include <unordered_map>

#include "controls/text_style_words.h"
#include "paint/color_value.h"
#include "paint/dpi_scaler.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/graphics/device_context.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

using namespace platform::text_style;

namespace {

constexpr uint32_t kLabelStyle = kVerticalCenter | kSingleLine | kNoPrefix;
constexpr uint32_t kTextStyle = kWordBreak;
constexpr platform::Rect kTextPadding{2, 0, 2, 0};
// Text is measured in a box this wide or tall when nothing else bounds it.
constexpr int32_t kUnbounded = 9999;
// Room a single-line label keeps around its font when it sizes its own height.
constexpr int32_t kSingleLineExtraHeight = 8;

constexpr StyleWord kAlignWords[] = {
    {u"left", kCenter | kRight, 0},
    {u"center", kRight, kCenter},
    {u"right", kCenter, kRight},
};

constexpr StyleWord kVerticalAlignWords[] = {
    {u"top", kVerticalCenter | kBottom | kWordBreak, kSingleLine},
    {u"vcenter", kBottom | kWordBreak, kVerticalCenter | kSingleLine},
    {u"bottom", kVerticalCenter | kBottom | kWordBreak | kSingleLine, kBottom | kSingleLine},
};

// Sets the bits when on is true, clears them otherwise.
uint32_t WithBits(uint32_t style, uint32_t bits, bool on) { return on ? style | bits : style & ~bits; }

}  // namespace

// --- CLabelUI ---

CLabelUI::CLabelUI() : CLabelUI(kLabelStyle, {}) {}

CLabelUI::CLabelUI(uint32_t text_style, const platform::Rect& text_padding)
    : text_padding_(text_padding), text_style_(text_style) {}

void* CLabelUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Label")) return this;
  return CControlUI::AsInterface(name);
}

void CLabelUI::SetText(UiStringView text) {
  CControlUI::SetText(text);
  measure_needed_ = true;
  // Only a label that sizes itself can change size with its text, so only then is the parent asked
  // to lay out again.
  if (auto_width_ || auto_height_) RequestParentUpdate();
}

void CLabelUI::SetTextStyle(uint32_t style) {
  text_style_ = style;
  Invalidate();
}

void CLabelUI::SetTextColor(uint32_t color) {
  text_color_ = color;
  Invalidate();
}

void CLabelUI::SetDisabledTextColor(uint32_t color) {
  disabled_text_color_ = color;
  Invalidate();
}

void CLabelUI::SetFont(int32_t font) {
  font_ = font;
  measure_needed_ = true;
  Invalidate();
}

void CLabelUI::SetTextPadding(const platform::Rect& padding) {
  text_padding_ = padding;
  measure_needed_ = true;
  Invalidate();
}

void CLabelUI::SetShowHtml(bool show_html) {
  // An unchanged flag returns early, skipping the remeasure and repaint.
  if (show_html == show_html_) return;
  show_html_ = show_html;
  measure_needed_ = true;
  Invalidate();
}

void CLabelUI::ApplyAlignWords(UiStringView value, bool vertical) {
  const std::span<const StyleWord> words = vertical ? std::span<const StyleWord>(kVerticalAlignWords)
                                                    : std::span<const StyleWord>(kAlignWords);
  // Goes through SetTextStyle so that the new alignment is repainted.
  SetTextStyle(ApplyStyleWords(text_style_, value, words));
}

void CLabelUI::SetAttribute(UiStringView name, UiStringView value) {
  using Handler = std::function<void(CLabelUI&, UiStringView)>;
  // Built once for all labels. Names are matched after ASCII lowering, so any case works.
  static const std::unordered_map<UiString, Handler> kHandlers = {
      {u"align", [](CLabelUI& c, UiStringView v) { c.ApplyAlignWords(v, false); }},
      {u"valign", [](CLabelUI& c, UiStringView v) { c.ApplyAlignWords(v, true); }},
      {u"endellipsis",
       [](CLabelUI& c, UiStringView v) { c.SetTextStyle(WithBits(c.text_style_, kEndEllipsis, platform::ReadBool(v))); }},
      {u"wordbreak",
       [](CLabelUI& c, UiStringView v) {
         const bool on = platform::ReadBool(v);
         // Turning word break on sets kWordBreak and kEditControl and clears kSingleLine; turning
         // it off does the reverse.
         c.SetTextStyle(WithBits(WithBits(c.text_style_, kWordBreak | kEditControl, on), kSingleLine, !on));
       }},
      {u"noprefix",
       [](CLabelUI& c, UiStringView v) { c.SetTextStyle(WithBits(c.text_style_, kNoPrefix, platform::ReadBool(v))); }},
      {u"font", [](CLabelUI& c, UiStringView v) { c.SetFont(platform::ReadInt(v)); }},
      {u"textcolor", [](CLabelUI& c, UiStringView v) { c.SetTextColor(ParseColorValue(v)); }},
      {u"disabledtextcolor", [](CLabelUI& c, UiStringView v) { c.SetDisabledTextColor(ParseColorValue(v)); }},
      {u"textpadding",
       [](CLabelUI& c, UiStringView v) {
         // The four numbers are passed in left, top, right, bottom order.
         const auto p = platform::ReadIntList<4>(v);
         c.SetTextPadding({p[0], p[1], p[2], p[3]});
       }},
      {u"showhtml", [](CLabelUI& c, UiStringView v) { c.SetShowHtml(platform::ReadBool(v)); }},
      {u"autocalcwidth", [](CLabelUI& c, UiStringView v) { c.SetAutoWidth(platform::ReadBool(v)); }},
      {u"autocalcheight", [](CLabelUI& c, UiStringView v) { c.SetAutoHeight(platform::ReadBool(v)); }},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CControlUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
  }
}

uint32_t CLabelUI::ColorForPaint() {
  // A colour of 0 counts as unset and is replaced, permanently, by the manager's default. A text
  // colour of exactly 0 therefore cannot be kept. Callers must have a manager.
  if (text_color_ == 0) text_color_ = manager_->GetDefaultColor(DefaultColor::kText);
  if (disabled_text_color_ == 0) disabled_text_color_ = manager_->GetDefaultColor(DefaultColor::kDisabledText);
  return IsEnabled() ? text_color_ : disabled_text_color_;
}

platform::Rect CLabelUI::MeasureText(const platform::Rect& rect, uint32_t style, uint32_t color, int32_t font) {
  platform::DeviceContext dc;  // measuring draws nothing
  platform::Rect measured = rect;
  const UiString text = GetText();
  if (show_html_) {
    // The kCalculateRect bit makes the painter write the text's bounds into measured instead of
    // drawing.
    PaintMarkupText(dc, manager_, measured, text, color, nullptr, font, style | kCalculateRect);
  } else {
    PaintPlainText(dc, manager_, measured, text, color, font, style | kCalculateRect);
  }
  return measured;
}

platform::Size CLabelUI::MeasureSize(platform::Size available) { return MeasureSizeInFont(available, font_); }

platform::Size CLabelUI::MeasureSizeInFont(platform::Size available, int32_t font) {
  const platform::Size fixed = GetFixedSize();
  // A label fixed in both directions, or one without a manager, reports its fixed size without
  // measuring or touching the cache.
  if ((fixed.cx > 0 && fixed.cy > 0) || !manager_) return fixed;
  // The cached size is reused only when the available size and font match the last call and no
  // setter marked it stale.
  if (available == last_available_ && font == measured_font_ && !measure_needed_) return measured_;
  last_available_ = available;
  measured_font_ = font;
  measure_needed_ = false;
  const platform::Rect padding = GetTextPadding();
  int32_t width = fixed.cx, height = fixed.cy;
  if (text_style_ & kSingleLine) {
    if (height == 0) {
      const int32_t font_height = manager_->FontRecordById(font)->Metrics().height;
      // Example: a font 14 high with no vertical padding gives a height of 14 + 8 = 22.
      height = platform::Saturate(int64_t{padding.top} + font_height + padding.bottom + kSingleLineExtraHeight);
    }
    if (width == 0 && auto_width_) {
      // Alignment bits are cleared so the text is measured from the left edge of the unbounded
      // box.
      const uint32_t style = text_style_ & ~(kCenter | kRight);
      const platform::Rect text = MeasureText({0, 0, kUnbounded, height}, style, 0, font);
      const int32_t padding_sum = platform::Saturate(int64_t{text_padding_.left} + text_padding_.right);
      // The width is the text's measured width plus the left and right text padding passed through
      // Scale.
      width = platform::Saturate(int64_t{Scale(padding_sum)} + text.Width());
    }
  } else if (height == 0 && auto_height_) {
    // Without a width of its own the text is measured unwrapped rather than in no room.
    const int32_t right = width > 0 ? width - padding.right : kUnbounded;
    const platform::Rect text = MeasureText({padding.left, 0, right, kUnbounded}, text_style_, 0, font);
    // The height spans the measured text plus top and bottom padding. Example: text from 0 to 40
    // with padding 4 and 4 gives 48.
    height = platform::Saturate(int64_t{text.bottom} + padding.bottom + padding.top - text.top);
  }
  measured_ = {width, height};
  return measured_;
}

void CLabelUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  const uint32_t color = ColorForPaint();
  // The text is drawn inside the control's rectangle shrunk by the padding.
  platform::Rect rect = item_.Deflate(GetTextPadding());
  const UiString text = GetText();
  // Empty text paints nothing. The default colours are still filled in just before this check.
  if (text.empty()) return;
  if (show_html_) {
    PaintMarkupText(dc, manager_, rect, text, color, nullptr, font_, text_style_);
  } else {
    PaintPlainText(dc, manager_, rect, text, color, font_, text_style_);
  }
}

// --- CTextUI ---

CTextUI::CTextUI() : CLabelUI(kTextStyle, kTextPadding) {}

void* CTextUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Text")) return this;
  return CLabelUI::AsInterface(name);
}

platform::Size CTextUI::MeasureSize(platform::Size available) {
  // Only a text that sizes its width needs measuring; its height is always the fixed one.
  if (manager_ && IsAutoWidth()) {
    const platform::Rect padding = GetTextPadding();
    // The box starts at the left padding and is effectively unbounded, so the text is measured
    // unwrapped.
    const platform::Rect box{padding.left, 0, kUnbounded - padding.right, kUnbounded};
    const platform::Rect text = MeasureText(box, GetTextStyle(), GetTextColor(), GetFont());
    const int64_t width = int64_t{padding.right} + padding.left + text.Width();
    // Stored at 100 %, so that the next layout scales it back.
    SetFixedWidth(manager_->GetDpiScaler().UnscaleValue(platform::Saturate(width)));
  }
  return CControlUI::MeasureSize(available);
}

void CTextUI::PaintText(platform::DeviceContext& dc) {
  const UiString text = GetText();
  if (text.empty() || !manager_) {
    // With nothing painted, no links are recorded, so LinkAt finds none.
    link_count_ = 0;
    return;
  }
  const uint32_t color = ColorForPaint();
  // kMaxLinks is passed to the painter as the capacity; the markup path replaces it with the
  // number of links actually found.
  link_count_ = kMaxLinks;
  // The padding is applied as written, unscaled.
  platform::Rect rect = item_.Deflate(UnscaledTextPadding());
  // With an end ellipsis, the edit-control bit is added to the stored style and stays set
  // afterwards.
  if (GetTextStyle() & kEndEllipsis) SetTextStyle(GetTextStyle() | kEditControl);
  if (IsShowHtml()) {
    MarkupLinks links{link_rects_, link_texts_, link_count_};
    PaintMarkupText(dc, manager_, rect, text, color, &links, GetFont(), GetTextStyle());
    link_count_ = links.count;
  } else {
    PaintPlainText(dc, manager_, rect, text, color, GetFont(), GetTextStyle());
  }
}

UiString CTextUI::GetLinkContent(int32_t index) const {
  // An index outside the recorded links yields an empty string.
  return index >= 0 && index < link_count_ ? link_texts_[static_cast<size_t>(index)] : UiString();
}

int32_t CTextUI::LinkAt(platform::Point point) const {
  // Rectangles are checked in index order, so where links overlap the lower index wins; −1 means
  // no link contains the point.
  for (int32_t i = 0; i < link_count_; ++i) {
    if (link_rects_[static_cast<size_t>(i)].Contains(point)) return i;
  }
  return -1;
}
