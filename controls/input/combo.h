#pragma once
// CComboUI: a closed drop-down box. Its children are the items of its drop-down list; in a
// picture it shows its state image and the selected item's text in its own text settings,
// never the items themselves. The drop-down list exists only during interaction.
// CComboBoxUI: a combo with an arrow, cut from a strip of five state cells, at its right edge;
// its selected item paints its own text with the combo's item settings.

#include <cstdint>

#include "controls/buttons/pushable_state_images.h"
#include "controls/container.h"
#include "controls/lists/list_item.h"
#include "controls/lists/list_owner.h"
#include "platform/system/ui_string.h"

class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  static constexpr int32_t kDefaultDropBoxHeight = 150;

  CComboUI();

  UiString GetClassText() const override { return u"ComboUI"; }
  void* AsInterface(UiStringView name) override;
  // The selected item's text; the combo's own without a selection.
  UiString GetText() const override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // Rows become items numbered in child order; other children are kept but never selected.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  // Fixed height, else a line of the default font with room around it.
  platform::Size MeasureSize(platform::Size available) override;
  // Items are laid out at the empty rectangle: only the drop-down list shows them.
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  // The control's layers only; the items are not painted in place.
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;
  // The state image step with another way of drawing the chosen image.
  void PaintStateImagesWith(platform::DeviceContext& dc, const PushableStateImages::Drawer& draw);

  // IListOwnerUI
  int GetListKind() const override { return kCombo; }
  ListItemSettings& GetItemSettings() override { return settings_; }
  int GetCurrentSelection() const override { return current_selection_; }
  // An index past the end selects the last item.
  bool SelectItem(int index, bool take_focus = false) override;
  // A combo holds one selection, which only SelectItem moves.
  bool SelectItemMulti(int, bool = false) override { return false; }
  bool UnselectItem(int, bool = false) override { return false; }

  // State bits of controls/control_state.h.
  uint32_t GetButtonState() const { return state_; }
  uint32_t GetTextStyle() const { return text_style_; }
  // 0: the window's default colour, stored at the first paint.
  uint32_t GetTextColor() const { return text_color_; }
  uint32_t GetDisabledTextColor() const { return disabled_text_color_; }
  int32_t GetFont() const { return font_; }
  // Unscaled, as written.
  const platform::Rect& GetTextPadding() const { return text_padding_; }
  bool IsShowHtml() const { return show_html_; }
  bool IsShowShadow() const { return show_shadow_; }
  bool IsScrollSelect() const { return scroll_select_; }
  // What the drop-down list would be made with.
  const UiString& GetDropBoxAttributeList() const { return drop_box_attributes_; }
  platform::Size GetDropBoxSize() const { return drop_box_size_; }
  const platform::Rect& GetDropBoxInset() const { return drop_box_inset_; }

 protected:
  // The item at index as a row; none outside the items or for a child that is not one.
  IListItemUI* RowAt(int index) const;
  // The item rectangle less the text padding as written.
  platform::Rect TextRect() const;
  // Unset colours take the window's defaults for good; then the colour of the enabled state.
  uint32_t ColorForPaint();
  // Focused and disabled bits set from the control's own flags.
  void RefreshState();

 private:
  // Items from index on get their place among the children as their index.
  void RenumberFrom(int index);

  uint32_t text_color_ = 0;
  uint32_t disabled_text_color_ = 0;
  int32_t font_ = -1;
  uint32_t text_style_;
  platform::Rect text_padding_;
  bool show_html_ = false;
  bool show_shadow_ = false;
  UiString normal_image_;
  UiString hot_image_;
  UiString pushed_image_;
  UiString focused_image_;
  UiString disabled_image_;
  UiString drop_box_attributes_;
  platform::Size drop_box_size_{0, kDefaultDropBoxHeight};
  platform::Rect drop_box_inset_;
  bool scroll_select_ = true;
  int current_selection_ = -1;
  uint32_t state_ = 0;
  ListItemSettings settings_;
};

class CComboBoxUI : public CComboUI {
 public:
  // Cells of the arrow strip: normal, hot, pushed, focused, disabled.
  static constexpr int kArrowCells = 5;

  UiString GetClassText() const override { return u"ComboBoxUI"; }
  void SetAttribute(UiStringView name, UiStringView value) override;
  // The arrow's cell for the state, or the combo's state image when there is no arrow image.
  void PaintStateImages(platform::DeviceContext& dc) override;
  // The selected item's own text, with the combo's item settings, left of the arrow.
  void PaintText(platform::DeviceContext& dc) override;

  const UiString& GetArrowImage() const { return arrow_image_; }
  // Found while painting the arrow: its strip's width over five, in device pixels.
  int32_t GetArrowWidth() const { return arrow_width_; }

 private:
  UiString arrow_image_;
  int32_t arrow_width_ = 0;
};
