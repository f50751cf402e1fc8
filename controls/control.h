#pragma once
// The root of every control class: geometry requests, flags, colours, images, border and
// text, the common markup attributes, and the rectangle a container gives it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "paint/managed_control.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"

class CPaintManagerUI;

class CControlUI : public ManagedControl {
 public:
  // Styles may name styles; the chain is followed this deep at most.
  static constexpr int kMaxStyleNesting = 16;

  CControlUI();
  ~CControlUI() override;
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  virtual UiString GetName() const { return name_; }
  virtual void SetName(UiStringView name) { name_ = name; }
  virtual UiString GetClassText() const { return u"ControlUI"; }
  // The object answering to an interface name (compared ignoring case), or none.
  virtual void* AsInterface(UiStringView name);

  CPaintManagerUI* GetManager() const override { return manager_; }
  virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init);
  virtual CControlUI* GetParent() const { return parent_; }
  void AttachTree(CPaintManagerUI* manager) override { SetManager(manager, nullptr, true); }

  virtual UiString GetText() const;
  virtual void SetText(UiStringView text);
  bool IsResourceText() const { return resource_text_; }
  void SetResourceText(bool value);

  // --- Geometry ---
  const platform::Rect& GetItemRect() const override { return item_; }
  virtual platform::Rect GetPos() const { return item_; }
  virtual void SetPosition(const platform::Rect& rect, bool invalidate = true);
  virtual platform::Rect GetContentRect() const { return item_; }
  virtual platform::Rect GetPaintExtent() const { return item_; }
  platform::Rect GetRelativeRect() const;
  int32_t GetWidth() const { return item_.Width(); }
  int32_t GetHeight() const { return item_.Height(); }

  virtual platform::Rect GetPadding() const;
  virtual void SetPadding(const platform::Rect& padding);
  virtual platform::Size GetFixedOffset() const;
  virtual void SetFixedOffset(platform::Size offset);
  virtual platform::Size GetFixedSize() const { return {GetFixedWidth(), GetFixedHeight()}; }
  // The fixed size as written in markup, unscaled.
  const platform::Size& GetStoredFixedSize() const { return fixed_size_; }
  virtual int32_t GetFixedWidth() const;
  virtual void SetFixedWidth(int32_t width);
  virtual int32_t GetFixedHeight() const;
  virtual void SetFixedHeight(int32_t height);
  virtual int32_t GetMinWidth() const;
  virtual void SetMinWidth(int32_t width);
  virtual int32_t GetMaxWidth() const;
  virtual void SetMaxWidth(int32_t width);
  virtual int32_t GetMinHeight() const;
  virtual void SetMinHeight(int32_t height);
  virtual int32_t GetMaxHeight() const;
  virtual void SetMaxHeight(int32_t height);
  virtual std::array<double, 4> GetFloatPercent() const { return float_percent_; }
  virtual void SetFloatPercent(const std::array<double, 4>& percent);
  virtual void SetFloatAlign(uint32_t align);
  virtual uint32_t GetFloatAlign() const { return float_align_; }
  // The scaled fixed size; 0 means no preference.
  virtual platform::Size MeasureSize(platform::Size available);

  // --- Flags ---
  virtual bool IsVisible() const { return visible_ && parent_visible_; }
  virtual void SetVisible(bool visible);
  virtual void SetParentVisible(bool visible);
  virtual bool IsEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  virtual bool IsMouseEnabled() const { return mouse_enabled_; }
  virtual void SetMouseEnabled(bool enabled) { mouse_enabled_ = enabled; }
  virtual bool IsKeyboardEnabled() const { return keyboard_enabled_; }
  virtual void SetKeyboardEnabled(bool enabled) { keyboard_enabled_ = enabled; }
  virtual bool IsFocused() const { return focused_; }
  virtual bool IsFloat() const { return float_; }
  virtual void SetFloat(bool is_float);
  bool IsDragEnabled() const { return drag_enabled_; }
  bool IsDropEnabled() const { return drop_enabled_; }
  bool IsRichEvent() const { return rich_event_; }
  bool IsMenuEnabled() const { return menu_enabled_; }
  // A part is a control another one made for itself (a list's body, a scroll bar), not one
  // written in the markup.
  bool IsPart() const { return part_; }
  void MarkAsPart() { part_ = true; }

  virtual UiString GetToolTip() const { return tooltip_; }
  virtual void SetToolTip(UiStringView tooltip);
  virtual int32_t GetToolTipWidth() const;
  virtual uint16_t GetCursor() const { return cursor_; }
  virtual void SetCursor(uint16_t cursor) { cursor_ = cursor; }
  virtual char16_t GetShortcut() const { return shortcut_; }
  virtual void SetShortcut(char16_t c) { shortcut_ = c; }
  virtual UiString GetUserData() const { return user_data_; }
  virtual void SetUserData(UiStringView data) { user_data_ = data; }
  const UiString& GetVirtualWindowName() const { return virtual_window_; }
  UiString GetVirtualWindow() const;

  // --- Colours, images, border ---
  uint32_t GetBkColor() const { return bk_color_[0]; }
  uint32_t GetBkColor2() const { return bk_color_[1]; }
  uint32_t GetBkColor3() const { return bk_color_[2]; }
  void SetBkColor(int index, uint32_t color);
  const UiString& GetGradient() const { return gradient_; }
  uint32_t GetForeColor() const { return fore_color_; }
  uint32_t GetBorderColor() const { return border_color_; }
  uint32_t GetFocusBorderColor() const { return focus_border_color_; }
  bool IsColorHsl() const { return color_hsl_; }
  const UiString& GetBkImage() const { return bk_image_; }
  virtual void SetBkImage(UiStringView image);
  const UiString& GetForeImage() const { return fore_image_; }
  int32_t GetBorderSize() const;
  int32_t GetBorderStyle() const { return border_style_; }
  platform::Size GetBorderRound() const;
  platform::Rect GetBorderSides() const;

  // --- Attributes ---
  // While one is alive, the attribute being set was read by a class that passes it on to its
  // base all the same: the base keeping it as a custom attribute is then no warning. Scopes
  // nest down a chain of classes; any one that read the name counts.
  class TakenAbove {
   public:
    explicit TakenAbove(bool taken) : previous_(std::exchange(taken_above_, taken_above_ || taken)) {}
    ~TakenAbove() { taken_above_ = previous_; }
    TakenAbove(const TakenAbove&) = delete;
    TakenAbove& operator=(const TakenAbove&) = delete;

   private:
    bool previous_;
  };

  // Where the markup wrote this control; kept only when positions are (warnings, the tree
  // dump), and none for the parts a control makes for itself.
  void SetSource(platform::SourcePlace place) { source_ = std::make_unique<platform::SourcePlace>(std::move(place)); }
  const platform::SourcePlace* Source() const { return source_.get(); }

  virtual void SetAttribute(UiStringView name, UiStringView value);
  // name="value" pairs separated by one space or comma; a style name applies the style.
  void ApplyAttributes(UiStringView list);
  void AddCustomAttribute(UiStringView name, UiStringView value);
  std::optional<UiString> GetCustomAttribute(UiStringView name) const;

  // --- Relayout and repaint requests of a live window ---
  void Invalidate();
  // Replaces what Invalidate does, process-wide (the extension layer's layer-aware rule);
  // none restores the base behaviour.
  using InvalidateRule = void (*)(CControlUI& control);
  static void SetInvalidateRule(InvalidateRule rule);
  // Runs when the control is destroyed.
  void AddDestroyCallback(std::function<void()> callback);
  void RequestUpdate();
  void RequestParentUpdate();
  bool IsUpdateNeeded() const { return update_needed_; }

  virtual void Init();
  virtual void InitSelf() {}

  // --- Painting: background colour, background image, state images, foreground colour,
  // foreground image, text, border, in that order ---
  // False when the stop control was reached (the caller stops painting).
  virtual bool Paint(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop);
  virtual bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop);
  virtual void PaintBackgroundColor(platform::DeviceContext& dc);
  virtual void PaintBackgroundImage(platform::DeviceContext& dc);
  virtual void PaintStateImages(platform::DeviceContext&) {}
  virtual void PaintForegroundColor(platform::DeviceContext& dc);
  virtual void PaintForegroundImage(platform::DeviceContext& dc);
  virtual void PaintText(platform::DeviceContext&) {}
  virtual void PaintBorder(platform::DeviceContext& dc);
  void PaintTree(platform::DeviceContext& dc, const platform::Rect& rect) override { Paint(dc, rect, nullptr); }
  const platform::Rect& GetPaintRect() const { return paint_rect_; }
  void SetPaintRect(const platform::Rect& rect) { paint_rect_ = rect; }
  // Draws an image descriptor, adjusted by an optional modifier descriptor, into the item
  // rectangle within the paint rectangle. False when nothing could be drawn.
  bool DrawImage(platform::DeviceContext& dc, UiStringView descriptor, UiStringView modifier = {});
  // The same with the destination given in device pixels (offsets inside the item rectangle),
  // for a destination computed from the laid-out control: the descriptor's own would be
  // scaled by the window's DPI a second time.
  bool DrawImageAt(platform::DeviceContext& dc, UiStringView descriptor, UiStringView modifier,
                   const platform::Rect& dest);
  // The colour, shifted by the window's hue, saturation and lightness when colorhsl is set.
  uint32_t AdjustColor(uint32_t color) const;

 protected:
  int32_t Scale(int32_t value) const;
  // The fixed offset and size as written in markup (unscaled).
  platform::Size StoredFixedOffset() const { return fixed_offset_; }
  platform::Size StoredFixedSize() const { return fixed_size_; }
  // Layers of PaintContent without the rounded clip.
  void PaintLayers(platform::DeviceContext& dc);
  platform::Rect ScaleRect(const platform::Rect& rect) const;
  platform::Size ScalePair(platform::Size pair) const;

  CPaintManagerUI* manager_ = nullptr;
  CControlUI* parent_ = nullptr;
  platform::Rect item_;

 private:
  void ApplyStyleAttribute(UiStringView value);
  void ApplyFloatAlign(UiStringView words);
  void SetPosAttribute(UiStringView value);
  void SetBorderSizeAttribute(UiStringView value);

  std::unique_ptr<platform::SourcePlace> source_;
  UiString virtual_window_;
  UiString name_;
  bool update_needed_ = true;
  bool menu_enabled_ = false;
  platform::Rect padding_;
  platform::Size fixed_offset_;
  platform::Size fixed_size_;
  platform::Size min_size_;
  platform::Size max_size_{9999, 9999};
  bool visible_ = true;
  bool parent_visible_ = true;
  bool enabled_ = true;
  bool mouse_enabled_ = true;
  bool keyboard_enabled_ = true;
  bool focused_ = false;
  bool float_ = false;
  bool part_ = false;
  std::array<double, 4> float_percent_{};
  uint32_t float_align_ = 0;
  bool rich_event_ = false;
  bool drag_enabled_ = false;
  bool drop_enabled_ = false;
  bool resource_text_ = false;
  UiString text_;
  UiString tooltip_;
  char16_t shortcut_ = 0;
  UiString user_data_;
  UiString gradient_;
  std::array<uint32_t, 3> bk_color_{};
  uint32_t fore_color_ = 0;
  UiString bk_image_;
  UiString fore_image_;
  uint32_t border_color_ = 0;
  uint32_t focus_border_color_ = 0;
  bool color_hsl_ = false;
  int32_t border_size_ = 0;
  int32_t border_style_ = 0;
  int32_t tooltip_width_ = 300;
  uint16_t cursor_ = 0;
  platform::Size border_round_;
  platform::Rect paint_rect_;
  platform::Rect border_sides_;
  std::unordered_map<UiString, UiString> custom_attributes_;
  static inline bool taken_above_ = false;
  int style_depth_ = 0;
  std::vector<std::function<void()>> destroy_callbacks_;
};
