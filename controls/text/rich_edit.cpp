/*
 * Reads the rich edit's markup attributes through a table, turns its style bits and fields into
 * properties for a platform rich-text service, and draws through that service. The service exists
 * once InitSelf runs with a manager, or from the first paint that finds it missing. InitSelf hands
 * over any text set earlier, and later SetText calls forward it. Attributes only change fields
 * here, so each paint first refreshes the service's font and properties, then draws the text over
 * item_ and, for an empty unfocused box, the hint on top.
 */
#include "controls/text/rich_edit.h"

#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/text_painter.h"
#include "platform/system/number_text.h"
#include "platform/text/text_style.h"

using namespace platform::text_style;

namespace {

constexpr uint32_t kAlignBits = CRichEditUI::kStyleCenter | CRichEditUI::kStyleRight;
// Style bits of the hint's alignment words.
constexpr uint32_t kHintLeft = kSingleLine;
constexpr uint32_t kHintCenter = kSingleLine | kCenter;
constexpr uint32_t kHintRight = kSingleLine | kRight;

// Most of the control's own attributes take only this exact value as true.
bool IsExactlyTrue(UiStringView value) { return value == u"true"; }

// A substring test, so align and tipvaluealign accept several words in one value, and each word
// found is applied in turn.
bool Contains(UiStringView text, UiStringView word) { return text.find(word) != UiStringView::npos; }

}  // namespace

// One attribute the control handles itself: exact_name picks a case-sensitive comparison over
// EqualsIgnoreCase, and apply only changes fields, which painting reads later.
struct CRichEditUI::Attribute {
  UiStringView name;
  bool exact_name;
  void (*apply)(CRichEditUI&, UiStringView);
  // The container reads the same name afterwards.
  bool also_container;
};

// In the order they are tested.
const CRichEditUI::Attribute CRichEditUI::kAttributes[] = {
    {u"vscrollbar", true,
     [](CRichEditUI& c, UiStringView v) {
       // Only true sets the bits; any other value leaves them as they were, so a later false does
       // not remove a scroll bar.
       if (IsExactlyTrue(v)) c.style_ |= kStyleVScroll | kStyleKeepScrollBars;
     },
     true},
    {u"autovscroll", true, [](CRichEditUI& c, UiStringView v) { if (IsExactlyTrue(v)) c.style_ |= kStyleAutoVScroll; },
     false},
    {u"hscrollbar", true,
     [](CRichEditUI& c, UiStringView v) {
       if (IsExactlyTrue(v)) c.style_ |= kStyleHScroll | kStyleKeepScrollBars;
     },
     true},
    {u"autohscroll", true, [](CRichEditUI& c, UiStringView v) { if (IsExactlyTrue(v)) c.style_ |= kStyleAutoHScroll; },
     false},
    {u"multiline", false, [](CRichEditUI& c, UiStringView v) { c.multi_line_ = IsExactlyTrue(v); }, false},
    {u"wanttab", true, [](CRichEditUI& c, UiStringView v) { c.want_tab_ = IsExactlyTrue(v); }, false},
    {u"wantreturn", true, [](CRichEditUI& c, UiStringView v) { c.want_return_ = IsExactlyTrue(v); }, false},
    {u"wantctrlreturn", true, [](CRichEditUI& c, UiStringView v) { c.want_ctrl_return_ = IsExactlyTrue(v); }, false},
    {u"transparent", true, [](CRichEditUI& c, UiStringView v) { c.transparent_ = IsExactlyTrue(v); }, false},
    {u"rich", true, [](CRichEditUI& c, UiStringView v) { c.rich_ = IsExactlyTrue(v); }, false},
    {u"readonly", true,
     [](CRichEditUI& c, UiStringView v) {
       // The style bit and read_only_ are set together; only read_only_ reaches the service,
       // through ServiceProperties.
       if (!IsExactlyTrue(v)) return;
       c.style_ |= kStyleReadOnly;
       c.read_only_ = true;
     },
     false},
    {u"password", true, [](CRichEditUI& c, UiStringView v) { if (IsExactlyTrue(v)) c.style_ |= kStylePassword; },
     false},
    {u"align", true,
     [](CRichEditUI& c, UiStringView v) {
       // Words are applied in the order left, center, right. For "left right", left clears both
       // bits and right then sets kStyleRight, so at most one of the two bits stays set.
       if (Contains(v, u"left")) c.style_ &= ~kAlignBits;
       if (Contains(v, u"center")) c.style_ = (c.style_ & ~kStyleRight) | kStyleCenter;
       if (Contains(v, u"right")) c.style_ = (c.style_ & ~kStyleCenter) | kStyleRight;
     },
     false},
    {u"font", true, [](CRichEditUI& c, UiStringView v) { c.font_ = platform::ReadInt(v); }, false},
    {u"textcolor", true, [](CRichEditUI& c, UiStringView v) { c.text_color_ = ParseColorValue(v); }, false},
    {u"maxchar", false, [](CRichEditUI& c, UiStringView v) { c.max_char_ = platform::ReadInt(v); }, false},
    {u"textpadding", false,
     [](CRichEditUI& c, UiStringView v) {
       // The four integers fill the Rect in the order written and stay unscaled; GetTextPadding
       // scales them on each read.
       const auto p = platform::ReadIntList<4>(v);
       c.text_padding_ = {p[0], p[1], p[2], p[3]};
     },
     false},
    {u"tipvalue", false, [](CRichEditUI& c, UiStringView v) { c.hint_ = v; }, false},
    {u"tipvaluecolor", false, [](CRichEditUI& c, UiStringView v) { c.hint_color_ = ParseColorValue(v); }, false},
    {u"tipvaluealign", false,
     [](CRichEditUI& c, UiStringView v) {
       // The last of left, center, right found in the value wins; a value with none of them keeps
       // the previous alignment.
       if (Contains(v, u"left")) c.hint_align_ = kHintLeft;
       if (Contains(v, u"center")) c.hint_align_ = kHintCenter;
       if (Contains(v, u"right")) c.hint_align_ = kHintRight;
     },
     false},
};

CRichEditUI::CRichEditUI() : hint_align_(kHintLeft) {}

CRichEditUI::~CRichEditUI() = default;

void* CRichEditUI::AsInterface(UiStringView name) {
  if (name == u"RichEdit") return this;
  return CContainerUI::AsInterface(name);
}

// The container keeps the text, and the service, when it exists, is given GetText, so both hold
// the same text.
void CRichEditUI::SetText(UiStringView text) {
  CContainerUI::SetText(text);
  if (service_) service_->SetText(GetText());
}

// Image attributes are tried first and end the call. Otherwise the first table entry whose name
// matches applies and invalidates; the scroll bar entries also pass the attribute on to the
// container. Names matching no entry go to the container alone.
void CRichEditUI::SetAttribute(UiStringView name, UiStringView value) {
  if (images_.SetFromAttribute(name, value, false)) {
    Invalidate();
    return;
  }
  for (const Attribute& attribute : kAttributes) {
    const bool match = attribute.exact_name ? name == attribute.name : platform::EqualsIgnoreCase(name, attribute.name);
    if (!match) continue;
    attribute.apply(*this, value);
    Invalidate();
    if (attribute.also_container) CContainerUI::SetAttribute(name, value);
    return;
  }
  CContainerUI::SetAttribute(name, value);
}

platform::RichTextProperties CRichEditUI::ServiceProperties() {
  // An unset colour (0) takes the window's default text colour and keeps it, so later changes to
  // that default do not reach this control.
  if (text_color_ == 0) text_color_ = manager_->GetDefaultColor(DefaultColor::kText);
  platform::RichTextProperties properties;
  if (style_ & kStyleCenter) properties.alignment = platform::RichTextAlignment::kCenter;
  if (style_ & kStyleRight) properties.alignment = platform::RichTextAlignment::kRight;
  properties.multi_line = multi_line_;
  // Lines wrap unless the box scrolls sideways.
  properties.word_wrap = !(style_ & (kStyleAutoHScroll | kStyleHScroll));
  properties.read_only = read_only_;
  properties.password_char = (style_ & kStylePassword) ? u'*' : 0;
  properties.color = text_color_;
  properties.padding = GetTextPadding();
  return properties;
}

void CRichEditUI::InitSelf() {
  if (!manager_) return;
  service_ = std::make_unique<platform::RichTextService>(*manager_->FontRecordById(font_)->font, ServiceProperties());
  service_->SetText(GetText());
}

void CRichEditUI::PaintStateImages(platform::DeviceContext& dc) {
  PaintStateImagesWith(dc, [this](platform::DeviceContext& target, UiStringView image) {
    return DrawImage(target, image);
  });
}

void CRichEditUI::PaintStateImagesWith(platform::DeviceContext& dc, const InputStateImages::Drawer& draw) {
  // Focus and enabled bits are folded into state_ before the image is chosen, so the state image
  // follows the current focus and enabled state; GetButtonState reports the value from the last
  // paint.
  state_ = WithFocusAndEnabled(state_, IsFocused(), IsEnabled());
  images_.Paint(dc, state_, draw);
}

void CRichEditUI::PaintBeforeChildren(platform::DeviceContext& dc) {
  if (!manager_) return;
  // A control that was never initialised (the root of a tree) gets its service now.
  if (!service_) InitSelf();
  // Fonts and padding follow the window's DPI, which may have changed since.
  service_->SetFont(*manager_->FontRecordById(font_)->font);
  service_->SetProperties(ServiceProperties());
  service_->Draw(dc, item_);
  // The hint is drawn after the service's output, so it lies over it, and only while the text is
  // empty and the box has no focus.
  if (GetText().empty() && !IsFocused()) PaintHint(dc);
}

void CRichEditUI::PaintHint(platform::DeviceContext& dc) {
  if (hint_.empty()) return;
  uint32_t style = hint_align_ | kVerticalCenter;
  // For a multi-line box, single-line is turned off and word breaking and edit-control layout are
  // turned on, while vertical centring stays. A right-aligned hint becomes kRight |
  // kVerticalCenter | kWordBreak | kEditControl.
  if (multi_line_) style = (style & ~kSingleLine) | kWordBreak | kEditControl;
  platform::Rect rect = item_.Deflate(GetTextPadding());
  PaintPlainText(dc, manager_, rect, hint_, hint_color_, font_, style);
}
