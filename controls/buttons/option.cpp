/*
 * Adds option and check box behaviour to the button. The selected flag is mirrored in the
 * StateSelected bit. Group membership is registered with the manager stored in group_manager_, and
 * SetSelected keeps a group exclusive by deselecting its other selected members. Painting switches
 * to the selected image set, colours and font while selected, and the selected strip is cut on
 * first paint. Attributes go through a table keyed by lowercase names and fall back to the
 * button's.
 */
#include "controls/buttons/option.h"

#include <unordered_map>

#include "controls/buttons/state_image_strip.h"
#include "controls/control_state.h"
#include "paint/color_value.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"

using platform::ReadInt;

namespace {

// The selected strip's cells: selected, hot and pushed, pushed. It has no disabled cell.
constexpr int32_t kSelectedStripCells = 3;

using AttributeHandler = void (*)(COptionUI&, UiStringView);

}  // namespace

// Unregisters from the manager it joined, if any, before destruction.
COptionUI::~COptionUI() { LeaveGroup(); }

void* COptionUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Option")) return this;
  return CButtonUI::AsInterface(name);
}

void COptionUI::SetEnabled(bool enabled) {
  CButtonUI::SetEnabled(enabled);
  // Re-enabling resets the state to exactly the selected bit or 0, which drops the hot, pushed and
  // focused bits. Disabling keeps the button's disabled state.
  if (enabled) state_ = selected_ ? uint32_t{StateSelected} : 0u;
}

// --- Groups and selection ---

void COptionUI::JoinGroup(CPaintManagerUI* manager) {
  // A different manager means leaving the old one's group first. Joining the same manager again
  // re-adds without leaving.
  if (group_manager_ != manager) LeaveGroup();
  manager->AddOptionGroup(group_, this, selected_);
  group_manager_ = manager;
}

void COptionUI::LeaveGroup() {
  if (group_manager_) group_manager_->RemoveOptionGroup(group_, this);
  group_manager_ = nullptr;
}

// Drops the pointer to a manager that is going away, without touching its group table.
void COptionUI::ForgetManager(const CPaintManagerUI* manager) {
  if (group_manager_ == manager) group_manager_ = nullptr;
}

void COptionUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  CButtonUI::SetManager(manager, parent, init);
  // Only an initialising attach joins; a plain reattach keeps the current membership.
  if (init && manager && !group_.empty()) JoinGroup(manager);
}

void COptionUI::SetGroup(UiStringView group) {
  // The same group is a no-op, so membership is not dropped and rejoined.
  if (group == group_) return;
  LeaveGroup();
  group_ = group;
  // Without a manager yet, joining waits for SetManager with init.
  if (!group_.empty() && manager_) JoinGroup(manager_);
}

void COptionUI::SetSelected(bool selected, bool) {
  // The deselecting calls below pass false, so they never reach the group loop again.
  if (selected == selected_) return;
  selected_ = selected;
  state_ = selected ? state_ | StateSelected : state_ & ~StateSelected;
  if (group_manager_) group_manager_->MarkOptionSelected(group_, this, selected);
  if (manager_ && selected && !group_.empty()) {
    // Only options join groups; the group knows which of them are selected.
    for (ManagedControl* member : manager_->GetOptionGroup(group_).SelectedOthers(this)) {
      static_cast<COptionUI*>(static_cast<CControlUI*>(member))->SetSelected(false, true);
    }
  }
  // This window has no listeners, so no notification is sent.
  Invalidate();
}

// --- Attributes ---

void COptionUI::SetSelectedStateImage(UiStringView image) {
  selected_state_image_ = image;
  selected_image_.clear();
  Invalidate();
}

void COptionUI::SetAttribute(UiStringView name, UiStringView value) {
  // The table is built once for all options. Because the name is lowered before lookup, attribute
  // names match in any case.
  static const std::unordered_map<UiString, AttributeHandler> kHandlers = {
      {u"group", [](COptionUI& c, UiStringView v) { c.SetGroup(v); }},
      {u"selected", [](COptionUI& c, UiStringView v) { c.SetSelected(platform::ReadBool(v), true); }},
      {u"selectedimage", [](COptionUI& c, UiStringView v) { c.selected_image_ = v; }},
      {u"selectedhotimage", [](COptionUI& c, UiStringView v) { c.selected_hot_image_ = v; }},
      {u"selectedpushedimage", [](COptionUI& c, UiStringView v) { c.selected_pushed_image_ = v; }},
      {u"selectedforeimage", [](COptionUI& c, UiStringView v) { c.selected_fore_image_ = v; }},
      {u"selecteddisimage", [](COptionUI& c, UiStringView v) { c.selected_disabled_image_ = v; }},
      {u"selectedstateimage", [](COptionUI& c, UiStringView v) { c.SetSelectedStateImage(v); }},
      {u"selectedstatecount", [](COptionUI& c, UiStringView v) { c.selected_state_count_ = ReadInt(v); }},
      {u"selectedbkcolor", [](COptionUI& c, UiStringView v) { c.selected_bk_color_ = ParseColorValue(v); }},
      {u"selectedtextcolor", [](COptionUI& c, UiStringView v) { c.selected_text_color_ = ParseColorValue(v); }},
      {u"selectedfont", [](COptionUI& c, UiStringView v) { c.selected_font_ = ReadInt(v); }},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CButtonUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
    // The handlers write fields directly, so every handled attribute repaints here.
    Invalidate();
  }
}

platform::Size COptionUI::MeasureSize(platform::Size available) {
  // -1 means no selected font; the font only applies while selected.
  if (selected_ && selected_font_ != -1) return MeasureSizeInFont(available, selected_font_);
  return CButtonUI::MeasureSize(available);
}

// --- Painting ---

uint32_t COptionUI::StateDependentBkColor() const {
  // While selected, the selected colour is returned even when it is 0, so hot or pushed colours
  // never show through.
  if (selected_) return selected_bk_color_;
  const uint32_t state_color = StateBkColor();
  return state_color != 0 ? state_color : GetBkColor();
}

void COptionUI::PaintBackgroundColor(platform::DeviceContext& dc) {
  if (!selected_) {
    CButtonUI::PaintBackgroundColor(dc);
    return;
  }
  // Selected without a colour of its own: no background colour at all.
  if (selected_bk_color_ != 0) CPainter::FillColor(dc, GetPaintRect(), AdjustColor(selected_bk_color_));
}

void COptionUI::CutSelectedStateImage() {
  if (!manager_) return;
  // At most three cells are used: a count of 4 gives 3 descriptors, and a count of 1 gives only
  // the selected image.
  const auto cells = CutStateImageStrip(*manager_, selected_state_image_, selected_state_count_, kSelectedStripCells);
  if (cells.size() >= 1) selected_image_ = cells[0];
  // With exactly two cells the hot cell also serves as the pushed image; a third cell then
  // replaces pushed.
  if (cells.size() >= 2) selected_hot_image_ = selected_pushed_image_ = cells[1];
  if (cells.size() >= 3) selected_pushed_image_ = cells[2];
}

void COptionUI::PaintStateImagesWith(platform::DeviceContext& dc, const StateImageDrawer& draw) {
  if (selected_) {
    PaintSelectedStateImages(dc, draw);
  } else {
    PaintButtonStateImages(dc, draw);
  }
}

void COptionUI::PaintSelectedStateImages(platform::DeviceContext& dc, const StateImageDrawer& draw) {
  // Cut only while selected_image_ is empty. An explicit selectedimage or an earlier cut prevents
  // recutting, and SetSelectedStateImage empties it to force a new cut.
  if (!selected_state_image_.empty() && selected_state_count_ > 0 && selected_image_.empty()) {
    CutSelectedStateImage();
  }
  // The state is read as stored: a selected option does not recompute its bits here.
  const UiString* picked = nullptr;
  // The order is pushed, hot, then disabled, unlike the button's disabled-first rule, and only a
  // non-empty image is picked.
  if ((state_ & StatePushed) && !selected_pushed_image_.empty()) {
    picked = &selected_pushed_image_;
  } else if ((state_ & StateHot) && !selected_hot_image_.empty()) {
    picked = &selected_hot_image_;
  } else if ((state_ & StateDisabled) && !selected_disabled_image_.empty()) {
    picked = &selected_disabled_image_;
  }
  if (picked && draw(dc, *picked)) return;
  // A failed or absent pick falls back to the selected image; if that is empty, no state image is
  // drawn.
  if (!selected_image_.empty()) draw(dc, selected_image_);
}

void COptionUI::PaintForegroundImage(platform::DeviceContext& dc) {
  // The button's foreground is used when not selected, when no selected foreground is set, or when
  // its draw fails.
  if (selected_ && !selected_fore_image_.empty() && DrawImage(dc, selected_fore_image_)) return;
  PaintButtonForegroundImage(dc);
}

CButtonUI::TextLook COptionUI::ChooseTextLook() {
  // The state bit decides, not the flag: a forced state replaces the bit but not the flag.
  if (!(state_ & StateSelected)) return ButtonTextLook();
  TextLook look{ColorForPaint(), selected_font_ != -1 ? selected_font_ : GetFont()};
  // A disabled selected option keeps the default colour even when a selected text colour is set.
  if (IsEnabled() && selected_text_color_ != 0) look.color = selected_text_color_;
  return look;
}

// --- CCheckBoxUI ---

void* CCheckBoxUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"CheckBox")) return this;
  return COptionUI::AsInterface(name);
}

void CCheckBoxUI::SetAttribute(UiStringView name, UiStringView value) {
  // Matched without case. The flag is stored here, and the name still goes on through the option's
  // attribute path.
  const bool auto_check = platform::EqualsIgnoreCase(name, u"EnableAutoCheck");
  if (auto_check) auto_check_ = platform::ReadBool(value);
  const TakenAbove taken(auto_check);
  COptionUI::SetAttribute(name, value);
}
