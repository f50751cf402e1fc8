#pragma once
// CButtonUI: a label that paints by interaction state. Its background colour, state image,
// foreground image, text colour and font each have hot, pushed, focused and disabled
// variants, and one state-image strip can supply the images of several states at once.

#include <cstdint>
#include <functional>

#include "controls/text/label.h"
#include "platform/system/ui_string.h"

class CButtonUI : public CLabelUI {
 public:
  CButtonUI();

  UiString GetClassText() const override { return u"ButtonUI"; }
  void* AsInterface(UiStringView name) override;
  // The state becomes 0 (enabled) or disabled.
  void SetEnabled(bool enabled) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  void PaintBackgroundColor(platform::DeviceContext& dc) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintForegroundImage(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;

  // State bits of controls/control_state.h.
  uint32_t GetButtonState() const { return state_; }
  void SetButtonState(uint32_t state);

  virtual const UiString& GetNormalImage() const { return normal_image_; }
  virtual void SetNormalImage(UiStringView image);
  virtual const UiString& GetHotImage() const { return hot_image_; }
  virtual void SetHotImage(UiStringView image);
  virtual const UiString& GetPushedImage() const { return pushed_image_; }
  virtual void SetPushedImage(UiStringView image);
  virtual const UiString& GetFocusedImage() const { return focused_image_; }
  virtual void SetFocusedImage(UiStringView image);
  virtual const UiString& GetDisabledImage() const { return disabled_image_; }
  virtual void SetDisabledImage(UiStringView image);
  virtual const UiString& GetHotForeImage() const { return hot_fore_image_; }
  virtual void SetHotForeImage(UiStringView image);
  // Also empties the normal image, so that the strip is cut again at the next paint.
  virtual const UiString& GetStateImage() const { return state_image_; }
  virtual void SetStateImage(UiStringView image);

  int32_t GetStateCount() const { return state_count_; }
  void SetStateCount(int32_t count);
  uint32_t GetHotBkColor() const { return hot_bk_color_; }
  uint32_t GetPushedBkColor() const { return pushed_bk_color_; }
  uint32_t GetDisabledBkColor() const { return disabled_bk_color_; }
  uint32_t GetHotTextColor() const { return hot_text_color_; }
  uint32_t GetPushedTextColor() const { return pushed_text_color_; }
  uint32_t GetFocusedTextColor() const { return focused_text_color_; }
  int32_t GetHotFont() const { return hot_font_; }
  int32_t GetPushedFont() const { return pushed_font_; }
  int32_t GetFocusedFont() const { return focused_font_; }
  int32_t GetBindTabIndex() const { return bind_tab_index_; }
  const UiString& GetBindTabLayoutName() const { return bind_tab_layout_name_; }

  // The colour and font the text layer draws with in the present state; stores the window's
  // default colours in unset text colours first, as the text layer does.
  struct TextLook {
    uint32_t color = 0;
    int32_t font = -1;
  };
  virtual TextLook ChooseTextLook();

  // Draws one chosen state image, reporting whether it was drawn. The extension layer hands
  // in its canvas drawing; the toolkit draws with DrawImage.
  using StateImageDrawer = std::function<bool(platform::DeviceContext&, UiStringView)>;
  virtual void PaintStateImagesWith(platform::DeviceContext& dc, const StateImageDrawer& draw);

 protected:
  // The hot, pushed or disabled background colour the state bits pick (disabled before
  // pushed before hot); 0 when none is picked or the picked one is unset.
  uint32_t StateBkColor() const;
  // Focused and disabled bits set from the control's own flags.
  void RecomputeFocusAndDisabledBits();
  // The button's text look, whatever a derived class chooses.
  TextLook ButtonTextLook();
  // Draws text in the look with the label's style, plain or marked up.
  void DrawText(platform::DeviceContext& dc, const TextLook& look);
  StateImageDrawer DefaultDrawer();
  void PaintButtonStateImages(platform::DeviceContext& dc, const StateImageDrawer& draw);
  // The disabled, pushed, hot or focused image the recomputed state picks, else the normal
  // image; the state strip is not cut here.
  void DrawChosenStateImage(platform::DeviceContext& dc, const StateImageDrawer& draw);
  void PaintButtonForegroundImage(platform::DeviceContext& dc);

  uint32_t state_ = 0;

 private:
  void CutStateImage();

  int32_t hot_font_ = -1;
  int32_t pushed_font_ = -1;
  int32_t focused_font_ = -1;
  uint32_t hot_bk_color_ = 0;
  uint32_t pushed_bk_color_ = 0;
  uint32_t disabled_bk_color_ = 0;
  uint32_t hot_text_color_ = 0;
  uint32_t pushed_text_color_ = 0;
  uint32_t focused_text_color_ = 0;
  UiString normal_image_;
  UiString hot_image_;
  UiString hot_fore_image_;
  UiString pushed_image_;
  UiString focused_image_;
  UiString disabled_image_;
  int32_t state_count_ = 0;
  UiString state_image_;
  int32_t bind_tab_index_ = -1;
  UiString bind_tab_layout_name_;
};
