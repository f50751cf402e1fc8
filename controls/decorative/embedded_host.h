#pragma once
// Hosts of embedded platform components (an object by class id, a web browser, a flash
// player). A component would draw itself into the host's rectangle; none exists here, so
// the hosts draw nothing at all, not even a background, border or text.

#include "controls/control.h"

class CActiveXUI : public CControlUI {
 public:
  UiString GetClassText() const override { return u"ActiveXUI"; }
  void* AsInterface(UiStringView name) override;
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;
};

class CWebBrowserUI : public CActiveXUI {
 public:
  UiString GetClassText() const override { return u"WebBrowserUI"; }
  void* AsInterface(UiStringView name) override;
};

class CFlashUI : public CActiveXUI {
 public:
  UiString GetClassText() const override { return u"FlashUI"; }
  void* AsInterface(UiStringView name) override;
};
