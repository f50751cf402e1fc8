#pragma once
// CRichEditUI: a text box whose text is laid out and drawn by the platform's rich-text
// service (platform/graphics/rich_text_service.h). In a picture it shows its control layers and state
// image, the service's text, and its hint while it is empty; editing, the caret and
// scrolling are interaction.

#include <cstdint>
#include <memory>

#include "controls/container.h"
#include "controls/input/input_state_images.h"
#include "platform/graphics/rich_text_service.h"

class CRichEditUI : public CContainerUI {
 public:
  // Style bits handed to the text service.
  static constexpr uint32_t kStyleCenter = 0x1;
  static constexpr uint32_t kStyleRight = 0x2;
  static constexpr uint32_t kStylePassword = 0x20;
  static constexpr uint32_t kStyleAutoVScroll = 0x40;
  static constexpr uint32_t kStyleAutoHScroll = 0x80;
  static constexpr uint32_t kStyleReadOnly = 0x800;
  static constexpr uint32_t kStyleKeepScrollBars = 0x2000;
  static constexpr uint32_t kStyleHScroll = 0x100000;
  static constexpr uint32_t kStyleVScroll = 0x200000;
  static constexpr uint32_t kDefaultHintColor = 0xFFBAC0C5;

  CRichEditUI();
  ~CRichEditUI() override;

  UiString GetClassText() const override { return u"RichEditUI"; }
  void* AsInterface(UiStringView name) override;
  void SetText(UiStringView text) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Creates the text service with the control's text.
  void InitSelf() override;
  void PaintStateImages(platform::DeviceContext& dc) override;

  // The state image step with another way of drawing the chosen image.
  void PaintStateImagesWith(platform::DeviceContext& dc, const InputStateImages::Drawer& draw);
  // The control's own state bits (control_state.h).
  uint32_t GetButtonState() const { return state_; }

  uint32_t GetStyleBits() const { return style_; }
  bool IsMultiLine() const { return multi_line_; }
  bool IsReadOnly() const { return read_only_; }
  bool IsWantTab() const { return want_tab_; }
  bool IsWantReturn() const { return want_return_; }
  bool IsWantCtrlReturn() const { return want_ctrl_return_; }
  bool IsTransparent() const { return transparent_; }
  bool IsRich() const { return rich_; }
  int32_t GetFont() const { return font_; }
  uint32_t GetTextColor() const { return text_color_; }
  int32_t GetMaxChar() const { return max_char_; }
  // Scaled; stored as written.
  platform::Rect GetTextPadding() const { return ScaleRect(text_padding_); }
  const InputStateImages& GetStateImages() const { return images_; }
  const UiString& GetTipValue() const { return hint_; }
  uint32_t GetTipValueColor() const { return hint_color_; }
  uint32_t GetTipValueAlign() const { return hint_align_; }
  // None before initialisation.
  const platform::RichTextService* GetTextService() const { return service_.get(); }

 protected:
  // The service's text over the host rectangle, or the hint.
  void PaintBeforeChildren(platform::DeviceContext& dc) override;

 private:
  struct Attribute;
  static const Attribute kAttributes[];

  platform::RichTextProperties ServiceProperties();
  void PaintHint(platform::DeviceContext& dc);

  uint32_t style_ = 0;
  bool want_tab_ = false;
  bool want_return_ = false;
  bool want_ctrl_return_ = false;
  bool transparent_ = true;
  bool rich_ = false;
  bool read_only_ = false;
  bool multi_line_ = false;
  int32_t font_ = -1;
  uint32_t text_color_ = 0;
  int32_t max_char_ = 32767;
  platform::Rect text_padding_;
  InputStateImages images_;
  UiString hint_;
  uint32_t hint_color_ = kDefaultHintColor;
  uint32_t hint_align_;
  uint32_t state_ = 0;
  std::unique_ptr<platform::RichTextService> service_;
};
