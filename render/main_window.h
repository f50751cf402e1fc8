#pragma once
// The render command's window: a layout text built first, and an optional content text built
// into the layout's root.

#include "platform/system/ui_string.h"
#include "render/window_base.h"

class CControlUI;

class MainWindow : public ZuWindowBase {
 public:
  MainWindow(UiString layout_text, UiString content_text)
      : layout_text_(std::move(layout_text)), content_text_(std::move(content_text)) {}

  UiStringView GetWindowClassName() const { return u"MainWindow"; }
  // The root control after creation, or none.
  CControlUI* GetRoot() const;

 protected:
  void OnCreate() override;

 private:
  UiString layout_text_;
  UiString content_text_;
};
