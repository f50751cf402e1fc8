/*
 * Creates the native window before OnCreate runs, and sets the paint manager's DPI to the
 * monitor's, capped at kMaxDpi.
 */
#include "app/window_base.h"

#include <algorithm>

void WindowImplBase::Create() {
  window_ = std::make_unique<platform::NativeWindow>(kCreationStyle, kCreationExtendedStyle);
  OnCreate();
}

void ZuWindowBase::InitWindow() {
  const int32_t dpi = std::min(CPaintManagerUI::MonitorDpi(), kMaxDpi);
  paint_manager_.ApplyDpi(dpi);
  dpi_ = dpi;
}
