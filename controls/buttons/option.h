#pragma once
// COptionUI: a button with a selected flag and an optional group, kept by the paint manager,
// in which selecting one option deselects the others. While selected it paints with its own
// set of images, colours and font. CCheckBoxUI: an option that may toggle itself on click.

#include <cstdint>

#include "controls/buttons/button.h"
#include "platform/system/ui_string.h"

class COptionUI : public CButtonUI {
 public:
  COptionUI() = default;
  ~COptionUI() override;

  UiString GetClassText() const override { return u"OptionUI"; }
  void* AsInterface(UiStringView name) override;
  // The state becomes selected or 0 by the selected flag when enabled, else disabled.
  void SetEnabled(bool enabled) override;
  // Attached with init, an option with a group joins it.
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // While selected with a selected font, measured in that font.
  platform::Size MeasureSize(platform::Size available) override;
  void ForgetManager(const CPaintManagerUI* manager) override;

  void PaintBackgroundColor(platform::DeviceContext& dc) override;
  void PaintStateImagesWith(platform::DeviceContext& dc, const StateImageDrawer& draw) override;
  void PaintForegroundImage(platform::DeviceContext& dc) override;
  // With the selected bit in the state, the selected colour and font; else the button's.
  TextLook ChooseTextLook() override;

  virtual const UiString& GetSelectedStateImage() const { return selected_state_image_; }
  // Also empties the selected image, so that the selected strip is cut again.
  virtual void SetSelectedStateImage(UiStringView image);
  // Selecting an option of a group deselects every other option of that group.
  virtual void SetSelected(bool selected, bool notify);
  bool IsSelected() const { return selected_; }
  const UiString& GetGroup() const { return group_; }
  void SetGroup(UiStringView group);

  // The background colour the state shows: the selected one while selected, else a hot,
  // pushed or disabled one that the state bits pick and that is set, else the plain one.
  uint32_t StateDependentBkColor() const;
  uint32_t GetSelectedBkColor() const { return selected_bk_color_; }
  uint32_t GetSelectedTextColor() const { return selected_text_color_; }
  int32_t GetSelectedFont() const { return selected_font_; }
  const UiString& GetSelectedImage() const { return selected_image_; }
  const UiString& GetSelectedHotImage() const { return selected_hot_image_; }
  const UiString& GetSelectedPushedImage() const { return selected_pushed_image_; }
  const UiString& GetSelectedForeImage() const { return selected_fore_image_; }
  const UiString& GetSelectedDisabledImage() const { return selected_disabled_image_; }
  int32_t GetSelectedStateCount() const { return selected_state_count_; }

 private:
  void JoinGroup(CPaintManagerUI* manager);
  void LeaveGroup();
  void CutSelectedStateImage();
  void PaintSelectedStateImages(platform::DeviceContext& dc, const StateImageDrawer& draw);

  bool selected_ = false;
  UiString group_;
  int32_t selected_font_ = -1;
  uint32_t selected_bk_color_ = 0;
  uint32_t selected_text_color_ = 0;
  UiString selected_image_;
  UiString selected_hot_image_;
  UiString selected_pushed_image_;
  UiString selected_fore_image_;
  UiString selected_disabled_image_;
  int32_t selected_state_count_ = 0;
  UiString selected_state_image_;
  // The manager whose group table lists this option; it may differ from the current one
  // while a builder lends the control its manager only for the attributes.
  CPaintManagerUI* group_manager_ = nullptr;
};

class CCheckBoxUI : public COptionUI {
 public:
  UiString GetClassText() const override { return u"CheckBoxUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // Whether a press toggles the check box; only a live window presses it.
  bool IsAutoCheck() const { return auto_check_; }

 private:
  bool auto_check_ = false;
};
