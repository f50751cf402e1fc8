#pragma once
// A control that owns an ordered list of children, with an inset, a gap between children
// and child alignment. On its own it stacks its children, each filling the content area.

#include <memory>
#include <span>
#include <vector>

#include "controls/control.h"
#include "controls/scroll_bar.h"

// The child-list interface of containers.
class IContainerUI {
 public:
  virtual ~IContainerUI() = default;
  virtual CControlUI* GetItemAt(int index) const = 0;
  virtual int GetItemIndex(CControlUI* control) const = 0;
  virtual bool SetItemIndex(CControlUI* control, int index) = 0;
  virtual int GetCount() const = 0;
  virtual bool Add(CControlUI* control) = 0;
  virtual bool AddAt(CControlUI* control, int index) = 0;
  virtual bool Remove(CControlUI* control) = 0;
  virtual bool RemoveAt(int index) = 0;
  virtual void RemoveAll() = 0;
};

class CContainerUI : public CControlUI, public IContainerUI {
 public:
  CContainerUI() = default;
  ~CContainerUI() override;

  UiString GetClassText() const override { return u"ContainerUI"; }
  void* AsInterface(UiStringView name) override;
  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) override;

  // Takes ownership when OwnsChildren() (the default); fails for none.
  CControlUI* GetItemAt(int index) const override;
  int GetItemIndex(CControlUI* control) const override;
  bool SetItemIndex(CControlUI* control, int index) override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  virtual platform::Rect GetInset() const;
  virtual void SetInset(const platform::Rect& inset);
  virtual int32_t GetChildPadding() const;
  virtual void SetChildPadding(int32_t padding);
  virtual uint32_t GetChildAlign() const { return child_align_; }
  virtual void SetChildAlign(uint32_t align);
  virtual uint32_t GetChildVAlign() const { return child_valign_; }
  virtual void SetChildVAlign(uint32_t align);
  virtual bool OwnsChildren() const { return auto_destroy_; }
  virtual void SetOwnsChildren(bool owns) { auto_destroy_ = owns; }
  virtual bool IsMouseChildEnabled() const { return mouse_child_enabled_; }
  virtual void SetMouseChildEnabled(bool enabled) { mouse_child_enabled_ = enabled; }
  virtual int32_t GetScrollStepSize() const;
  virtual void SetScrollStepSize(int32_t size);

  // Creates or deletes the bars; a new bar starts visible with range and position 0.
  // Containers that scroll through a part of themselves (lists) hand these to that part.
  virtual void EnableScrollBars(bool vertical, bool horizontal);
  virtual CScrollBarUI* GetVerticalScrollBar() const { return vertical_bar_.get(); }
  virtual CScrollBarUI* GetHorizontalScrollBar() const { return horizontal_bar_.get(); }
  // (horizontal, vertical) of the visible bars; 0 for a missing or hidden bar.
  virtual platform::Size GetScrollPos() const;
  virtual platform::Size GetScrollRange() const;
  virtual void SetScrollPos(platform::Size position, bool notify = true);

  // What the container paints, in order: its own child list (whatever an interface like the
  // list's routes elsewhere), then the scroll bars it has.
  std::vector<CControlUI*> PaintedChildren() const;

  void SetVisible(bool visible) override;
  void SetParentVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetMouseEnabled(bool enabled) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  platform::Rect GetContentRect() const override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  virtual void PlaceFloatChild(int index);
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;

 protected:
  // What the container draws of its own over its layers and under its children.
  virtual void PaintBeforeChildren(platform::DeviceContext&) {}
  // The children inside the client rectangle (float ones anywhere in the item rectangle) and
  // the scroll bars; false when the stop control was reached.
  bool PaintChildren(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop);
  // Shows, hides or resizes the bars for the space the children need, laying out again when
  // a bar appears or disappears.
  virtual void UpdateScrollBars(const platform::Rect& rect, int32_t required_width, int32_t required_height);
  // The item rectangle less the inset and the visible bars.
  platform::Rect ClientRect() const;
  // The gap as written in markup, for layouts that use it unscaled.
  int32_t StoredChildPadding() const { return child_padding_; }
  bool IsVerticalBarShown() const { return vertical_bar_ && vertical_bar_->IsVisible(); }
  bool IsHorizontalBarShown() const { return horizontal_bar_ && horizontal_bar_->IsVisible(); }
  void SetBarStyle(CScrollBarUI* bar, UiStringView style);
  // The column (vertical) or row layout of the linear layouts, after the base SetPosition.
  void LayOutInLine(bool vertical);

  // The children that may meet rect, in list order: all of them, unless the container knows
  // where its children lie.
  virtual std::span<CControlUI* const> ChildrenMeeting(const platform::Rect& rect) const;

  void Adopt(CControlUI* control);
  void DeleteIfOwned(CControlUI* control);

  std::vector<CControlUI*> items_;

 private:
  platform::Rect inset_;
  int32_t child_padding_ = 0;
  uint32_t child_align_ = 0;
  uint32_t child_valign_ = 0;
  bool auto_destroy_ = true;
  bool mouse_child_enabled_ = true;
  int32_t scroll_step_size_ = 0;
  std::unique_ptr<CScrollBarUI> vertical_bar_;
  std::unique_ptr<CScrollBarUI> horizontal_bar_;
  UiString vertical_bar_style_;
  UiString horizontal_bar_style_;
};
