/*
 * Create makes the native window and then hands over to OnCreate. InitWindow loads the font table,
 * takes the current language, and applies the monitor DPI, capped at kMaxDpi, to the paint
 * manager.
 */
#include "render/window_base.h"

#include <algorithm>

#include "render/font_table.h"
#include "skin/resource_index.h"

void WindowImplBase::Create() {
  window_ = std::make_unique<platform::NativeWindow>(kCreationStyle, kCreationExtendedStyle);
  OnCreate();
}

void ZuWindowBase::InitWindow() {
  FontTable::Instance().LoadOnce();
  language_ = CResourceIndex::GetInstance().GetLanguage();
  const int32_t dpi = std::min(CPaintManagerUI::MonitorDpi(), kMaxDpi);
  paint_manager_.ApplyDpi(dpi);
  dpi_ = dpi;
  // Fonts are replaced only for a language that has a face of its own.
  if (!LanguageFace(language_).empty()) ApplyLanguageFonts(paint_manager_, language_);
}
