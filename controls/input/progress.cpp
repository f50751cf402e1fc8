/*
 * Keeps a value between a minimum and a maximum and turns it into a filled rectangle and a
 * percentage text. The setters store and repaint without checking the bounds against each other;
 * NormaliseRange repairs them in place before every computation, which leaves RangeSpan at least 1
 * so the divisions are defined. Only SetValue refreshes the text.
 */
#include "controls/input/progress.h"

#include <cstdio>
#include <limits>

#include "controls/image_modifier.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

namespace {

using namespace platform::text_style;

constexpr int32_t kDefaultHeight = 12;

}  // namespace

// Single-line, centred text and a fixed height of 12.
CProgressUI::CProgressUI() : CLabelUI(kSingleLine | kCenter, {}) { SetFixedHeight(kDefaultHeight); }

void* CProgressUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Progress")) return this;
  return CLabelUI::AsInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal) {
  if (horizontal == horizontal_) return;
  horizontal_ = horizontal;
  Invalidate();
}

void CProgressUI::SetMinValue(int32_t min) {
  min_ = min;
  Invalidate();
}

void CProgressUI::SetMaxValue(int32_t max) {
  max_ = max;
  Invalidate();
}

void CProgressUI::SetValue(int32_t value) {
  if (value == value_ || value < min_ || value > max_) return;
  value_ = value;
  Invalidate();
  UpdateValueText();
}

void CProgressUI::SetStretchForeground(bool stretch) {
  if (stretch == stretch_fore_) return;
  stretch_fore_ = stretch;
  Invalidate();
}

void CProgressUI::SetAttribute(UiStringView name, UiStringView value) {
  // Names are lowered, so any letter case works. Attributes apply in order: value 150 given before
  // max 200 meets the default maximum of 100 and is dropped.
  const UiString lower = platform::AsciiLowered(name);
  if (lower == u"hor") {
    SetHorizontal(platform::ReadBool(value));
  } else if (lower == u"min") {
    SetMinValue(platform::ReadInt(value));
  } else if (lower == u"max") {
    SetMaxValue(platform::ReadInt(value));
  } else if (lower == u"value") {
    SetValue(platform::ReadInt(value));
  } else if (lower == u"isstretchfore") {
    SetStretchForeground(platform::ReadBool(value));
  } else {
    CLabelUI::SetAttribute(name, value);
  }
}

void CProgressUI::UpdateValueText() {
  if (!show_text_) return;
  NormaliseRange();
  char text[32];
  // With range 0 to 200 and value 50, 50 × 100 / 200 gives 25%; the division is in double and
  // rounds to a whole number.
  std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(ValueSpan()) * 100.0 / static_cast<double>(RangeSpan()));
  SetText(platform::AsciiToUi(text));
}

void CProgressUI::NormaliseRange() {
  // Equal or reversed bounds keep the minimum: 10 and 5 become 10 and 11.
  if (min_ >= max_) {
    // The largest minimum has no room above it: the range then ends where it can.
    if (min_ == std::numeric_limits<int32_t>::max()) --min_;
    max_ = min_ + 1;
  }
  if (value_ > max_) value_ = max_;
  if (value_ < min_) value_ = min_;
}

platform::Rect CProgressUI::FilledRect() {
  NormaliseRange();
  platform::Rect filled = item_;
  if (horizontal_) {
    // The product is taken in 64 bits and saturated back: width 200, range 0 to 100 and value 30
    // give a right edge 60 past the left.
    filled.right = platform::Saturate(int64_t{item_.left} + int64_t{item_.Width()} * ValueSpan() / RangeSpan());
  } else {
    // Vertically the top drops by the empty share, so the fill grows from the bottom: value 30 of
    // 100 moves it down 70% of the height.
    filled.top =
        platform::Saturate(int64_t{item_.top} + int64_t{item_.Height()} * (int64_t{max_} - value_) / RangeSpan());
  }
  return filled;
}

void CProgressUI::PaintForegroundColor(platform::DeviceContext& dc) {
  // A foreground colour of 0 paints nothing.
  if (GetForeColor() == 0) return;
  CPainter::FillColor(dc, FilledRect(), AdjustColor(GetForeColor()));
}

void CProgressUI::PaintForegroundImage(platform::DeviceContext& dc) {
  if (GetForeImage().empty()) return;
  NormaliseRange();
  const int64_t width = item_.Width(), height = item_.Height();
  // The other dimension stays full: the whole width for a vertical bar, no empty band for a
  // horizontal one.
  float filled_width = static_cast<float>(width), empty_height = 0;
  if (horizontal_) {
    filled_width = static_cast<float>(static_cast<double>(ValueSpan()) * static_cast<double>(width) /
                                      static_cast<double>(RangeSpan()));
  } else {
    empty_height = static_cast<float>(static_cast<double>(height) * static_cast<double>(int64_t{max_} - value_) /
                                      static_cast<double>(RangeSpan()));
  }
  const auto unscale = [this](double v) {
    const int32_t pixels = platform::Saturate(static_cast<int64_t>(v));
    return manager_ ? manager_->GetDpiScaler().UnscaleValue(pixels) : pixels;
  };
  const int32_t top = unscale(empty_height);
  // The part lies relative to the control's own corner, taken back through the DPI scaler when
  // there is a manager.
  const platform::Rect part{0, top, unscale(filled_width),
                            platform::Saturate(int64_t{unscale(static_cast<double>(height) - empty_height)} + top)};
  // Without stretching, the same rectangle of the image is shown at its natural size.
  DrawImage(dc, GetForeImage(), stretch_fore_ ? DestModifier(part) : DestSourceModifier(part, part));
}
