#pragma once
// Tab layouts: containers that show exactly one of their children, the current item, and
// hide the others. The animated tab slides a newly selected item in.

#include "controls/container.h"

class CTabLayoutUI : public CContainerUI {
 public:
  UiString GetClassText() const override { return u"TabLayoutUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Lays out only the current item (and float children) over the content area.
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;

  // The first visible child added becomes current; later ones start hidden.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
  bool Remove(CControlUI* control) override;
  void RemoveAll() override;

  // −1 while no child is current.
  int GetCurSel() const { return current_; }
  // False for an index outside the child list or a control that is not a child.
  virtual bool SelectItem(CControlUI* control);
  virtual bool SelectItem(int index);

 protected:
  int current_ = -1;
};

// The slide of an animated tab: the whole tab moves from its start rectangle to its end
// rectangle over a fixed number of frames, driven by a live window's timer.
struct TabSlide {
  static constexpr int kFrames = 15;
  static constexpr int kFrameMilliseconds = 10;
  // Horizontal slides start this many pixels short of a whole width.
  static constexpr int kHorizontalInset = 52;

  bool vertical = false;
  // −1 when moving to a higher index, +1 to a lower one.
  int direction = 1;
  CControlUI* child = nullptr;  // shown from the first frame on
  bool shown = false;
  bool running = false;
  platform::Rect current;
  platform::Rect end;
  platform::Rect start;
};

class CAnimationTabLayoutUI : public CTabLayoutUI {
 public:
  UiString GetClassText() const override { return u"AnimationTabLayoutUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;
  bool Remove(CControlUI* control) override;
  void RemoveAll() override;

  using CTabLayoutUI::SelectItem;
  // Hides every child, the new one included, and starts the slide that shows it.
  bool SelectItem(int index) override;

  const TabSlide& Slide() const { return slide_; }
  // Frame `frame` (1 to TabSlide::kFrames) of the running slide; the last frame stops it.
  // Only a live window's timer calls this: a render paints the tab before any frame.
  void SlideFrame(int frame);
  void StopSlide();

 private:
  void StartSlide();

  TabSlide slide_;
};
