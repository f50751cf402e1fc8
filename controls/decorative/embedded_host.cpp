/*
 * Each host answers its own interface name, ignoring case, and passes other names up its chain.
 */
#include "controls/decorative/embedded_host.h"

void* CActiveXUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ActiveX")) return this;
  return CControlUI::AsInterface(name);
}

// Returns true without drawing, so painting goes on, and the subclasses inherit it.
bool CActiveXUI::PaintContent(platform::DeviceContext&, const platform::Rect&, CControlUI*) { return true; }

void* CWebBrowserUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"WebBrowser")) return this;
  return CActiveXUI::AsInterface(name);
}

void* CFlashUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"Flash")) return this;
  return CActiveXUI::AsInterface(name);
}
