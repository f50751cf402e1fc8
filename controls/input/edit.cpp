/*
 * An edit box drawn as a label with its own text style, padding and background colour. Attributes
 * set input flags, password masking, hint text and state images. PaintText shows the text, its
 * mask or the hint, in the colour chosen for the state. MeasureSize gives one font line plus fixed
 * room when no height is fixed.
 */
#include "controls/input/edit.h"

#include <unordered_map>

#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/password_mask.h"
#include "platform/text/text_style.h"
#include "skin/resource_index.h"

using namespace platform::text_style;

namespace {

constexpr uint32_t kEditTextStyle = kVerticalCenter | kSingleLine | kNoPrefix;
constexpr platform::Rect kEditTextPadding{4, 3, 4, 3};
// Room an edit keeps around its font when it sizes its own height.
constexpr int32_t kEditExtraHeight = 6;

using AttributeHandler = void (*)(CEditUI&, UiStringView);

}  // namespace

CEditUI::CEditUI() : CLabelUI(kEditTextStyle, kEditTextPadding) { SetBkColor(0, 0xFFFFFFFF); }

void* CEditUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Edit")) return this;
  return CLabelUI::AsInterface(name);
}

void CEditUI::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  Invalidate();
}

void CEditUI::SetAttribute(UiStringView name, UiStringView value) {
  // Only this spelling, and only the exact value "true", turns select-all on.
  if (name == u"autoselall") {
    auto_select_all_ = value == u"true";
    return;
  }
  // State image attributes are tried before the table; a name they take reaches neither the
  // handlers nor the label.
  if (images_.SetFromAttribute(name, value, false)) {
    Invalidate();
    return;
  }
  static const std::unordered_map<UiString, AttributeHandler> kHandlers = {
      {u"readonly", [](CEditUI& c, UiStringView v) { c.SetReadOnly(platform::ReadBool(v)); }},
      {u"numberonly", [](CEditUI& c, UiStringView v) { c.number_only_ = platform::ReadBool(v); }},
      {u"password",
       [](CEditUI& c, UiStringView v) {
         c.password_ = platform::ReadBool(v);
         c.Invalidate();
       }},
      {u"passwordchar",
       [](CEditUI& c, UiStringView v) {
         // Only the first code unit is kept; an empty value leaves the mask character unchanged.
         if (!v.empty()) c.password_char_ = v.front();
       }},
      {u"maxchar", [](CEditUI& c, UiStringView v) { c.max_char_ = platform::ReadInt(v); }},
      {u"tipvalue", [](CEditUI& c, UiStringView v) { c.hint_ = v; }},
      {u"tipvaluecolor", [](CEditUI& c, UiStringView v) { c.hint_color_ = ParseColorValue(v); }},
      {u"nativetextcolor", [](CEditUI& c, UiStringView v) { c.native_text_color_ = ParseColorValue(v); }},
      {u"nativebkcolor", [](CEditUI& c, UiStringView v) { c.native_bk_color_ = ParseColorValue(v); }},
  };
  // Names are lowered before lookup, so ReadOnly and READONLY reach the same handler; unknown
  // names go to the label.
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CLabelUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
  }
}

platform::Size CEditUI::MeasureSize(platform::Size /*available*/) {
  // A positive fixed height wins. Without a manager no font can be measured, so the fixed size is
  // returned then as well.
  if (GetFixedHeight() > 0 || !manager_) return GetFixedSize();
  // The width is handed on as written, unscaled.
  const int32_t font_height = manager_->FontRecordById(GetFont())->Metrics().height;
  // The edit's own font sets the height; for example, 16 pixels gives 22.
  return {StoredFixedSize().cx, platform::Saturate(int64_t{font_height} + kEditExtraHeight)};
}

void CEditUI::PaintStateImages(platform::DeviceContext& dc) {
  PaintStateImagesWith(dc, [this](platform::DeviceContext& target, UiStringView image) {
    return DrawImage(target, image);
  });
}

void CEditUI::PaintStateImagesWith(platform::DeviceContext& dc, const InputStateImages::Drawer& draw) {
  state_ = WithFocusAndEnabled(state_, IsFocused(), IsEnabled());
  images_.Paint(dc, state_, draw);
}

UiString CEditUI::HintText() const {
  // With resource text on, the hint attribute is a key looked up in the resource index; otherwise
  // it is shown as written.
  return IsResourceText() ? CResourceIndex::GetInstance().GetText(hint_) : hint_;
}

void CEditUI::PaintText(platform::DeviceContext& dc) {
  if (!manager_) return;
  ColorForPaint();  // unset colours take the window's defaults for good
  const UiString text = GetText();
  const UiString hint = HintText();
  // Text equal to the hint counts as no text, so it shows in the hint colour and is never masked.
  const bool showing_hint = text.empty() || text == hint;
  UiString shown;
  uint32_t color = GetTextColor();
  if (showing_hint) {
    shown = hint;
    color = hint_color_;
  } else {
    shown = password_ ? platform::MaskCharacters(text, password_char_) : text;
  }
  // Disabled overrides both the text colour and the hint colour.
  if (!IsEnabled()) color = GetDisabledTextColor();
  if (shown.empty()) return;
  platform::Rect rect = item_.Deflate(UnscaledTextPadding());
  // It is drawn as one line whatever the label's own style says.
  PaintPlainText(dc, manager_, rect, shown, color, GetFont(), GetTextStyle() | kSingleLine);
}
