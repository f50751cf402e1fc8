#pragma once
// CEditUI: a one-line text box. In a picture it shows its state image and its text, masked
// when it holds a password, or its hint in the hint colour while it is empty. Typing happens
// in a native edit window that exists only during interaction.

#include <cstdint>

#include "controls/input/input_state_images.h"
#include "controls/text/label.h"
#include "platform/system/ui_string.h"

class CEditUI : public CLabelUI {
 public:
  static constexpr uint32_t kDefaultHintColor = 0xFFBAC0C5;

  CEditUI();

  UiString GetClassText() const override { return u"EditUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  platform::Size MeasureSize(platform::Size available) override;
  void PaintStateImages(platform::DeviceContext& dc) override;
  void PaintText(platform::DeviceContext& dc) override;

  // The state image step with another way of drawing the chosen image.
  void PaintStateImagesWith(platform::DeviceContext& dc, const InputStateImages::Drawer& draw);

  // The edit's own state bits (control_state.h).
  uint32_t GetButtonState() const { return state_; }

  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool IsPasswordMode() const { return password_; }
  bool IsNumberOnly() const { return number_only_; }
  bool IsAutoSelAll() const { return auto_select_all_; }
  char16_t GetPasswordChar() const { return password_char_; }
  int32_t GetMaxChar() const { return max_char_; }
  const InputStateImages& GetStateImages() const { return images_; }
  // The hint as stored; a resource text key when resourcetext is set.
  const UiString& GetTipValue() const { return hint_; }
  uint32_t GetTipValueColor() const { return hint_color_; }
  // Colours of the native edit window, kept for it.
  uint32_t GetNativeTextColor() const { return native_text_color_; }
  uint32_t GetNativeBkColor() const { return native_bk_color_; }

 protected:
  // The hint text, looked up in the language texts when resourcetext is set.
  UiString HintText() const;

 private:
  bool read_only_ = false;
  bool password_ = false;
  bool number_only_ = false;
  bool auto_select_all_ = false;
  int32_t max_char_ = 255;
  char16_t password_char_ = u'*';
  uint32_t state_ = 0;
  InputStateImages images_;
  UiString hint_;
  uint32_t hint_color_ = kDefaultHintColor;
  uint32_t native_text_color_ = 0;
  uint32_t native_bk_color_ = 0xFFFFFFFF;
};
