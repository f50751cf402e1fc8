/*
 * Formats addresses as dotted decimal text and paints the two address controls. CIPAddressUI sets
 * its text from the address when built; CIPAddressExUI is read-only and paints three dots at
 * quarter marks, then the four fields from SetFields unless every field and the current field are
 * zero.
 */
#include "controls/input/ip_address.h"

#include <algorithm>
#include <cstdio>

#include "paint/text_painter.h"
#include "platform/files/host_address.h"
#include "platform/text/text_style.h"

using namespace platform::text_style;

namespace {

// The machine's address does not change during a render; it is looked up once.
uint32_t MachineAddress() {
  // A function-local static, filled on the first call, so every later control reuses that value.
  static const uint32_t address = platform::LocalHostIPv4Address();
  return address;
}

UiString Decimal(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return platform::AsciiToUi(text);
}

}  // namespace

UiString FormatIPv4(uint32_t address) {
  char text[20];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(address >> 24), static_cast<int>((address >> 16) & 0xFF),
                static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
  return platform::AsciiToUi(text);
}

// --- CIPAddressUI ---

CIPAddressUI::CIPAddressUI() : address_(MachineAddress()) { SetText(FormatIPv4(address_)); }

void* CIPAddressUI::AsInterface(UiStringView name) {
  if (name == u"IPAddress") return this;
  return CLabelUI::AsInterface(name);
}

// --- CIPAddressExUI ---

CIPAddressExUI::CIPAddressExUI() { SetReadOnly(true); }

void* CIPAddressExUI::AsInterface(UiStringView name) {
  if (name == u"IPAddressEx") return this;
  return CEditUI::AsInterface(name);
}

void CIPAddressExUI::SetFields(const std::array<int32_t, 4>& fields) {
  fields_ = fields;
  Invalidate();
}

void CIPAddressExUI::SetCurrentField(int32_t field) {
  current_field_ = field;
  Invalidate();
}

void CIPAddressExUI::PaintText(platform::DeviceContext& dc) {
  // The text gates the painting but is never drawn itself; an empty text leaves even the dots out.
  if (!manager_ || GetText().empty()) return;
  const uint32_t color = ColorForPaint();
  const uint32_t style = GetTextStyle() | kNoPrefix | kSingleLine;
  const platform::Rect box = item_.Deflate(GetTextPadding());
  // With a box 100 wide, quarter is 25: dots start 25, 50 and 75 from the left and fields 12, 37,
  // 62 and 87, each rect running to the box's right edge.
  const int32_t quarter = box.Width() / 4;
  const auto draw_at = [&](int64_t left, UiStringView text) {
    platform::Rect rect = platform::Rect::FromWide(left, box.top, box.right, box.bottom);
    PaintPlainText(dc, manager_, rect, text, color, GetFont(), style);
  };
  for (int i = 1; i <= 3; ++i) draw_at(int64_t{box.left} + int64_t{i} * quarter, u".");
  const bool any_value = current_field_ != 0 || std::any_of(fields_.begin(), fields_.end(), [](int32_t v) { return v != 0; });
  if (!any_value) return;
  // The current field is highlighted only while the control has the focus, which a
  // render never gives it.
  for (size_t i = 0; i < fields_.size(); ++i) {
    draw_at(int64_t{box.left} + box.Width() / 8 + static_cast<int64_t>(i) * quarter, Decimal(fields_[i]));
  }
}
