#pragma once
// The tool's windows: a (headless) native window whose content is built from layout markup
// into its own paint manager, with the DPI applied right after the content exists.

#include <memory>

#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"

class WindowImplBase : public IDialogBuilderCallback {
 public:
  // Popup, clip siblings, clip children, caption, system menu, minimize box.
  static constexpr uint32_t kCreationStyle = 0x86CA0000;
  static constexpr uint32_t kCreationExtendedStyle = 0x100;

  ~WindowImplBase() override = default;

  // Creates the native window; the creation step runs before this returns.
  void Create();
  CPaintManagerUI& GetPaintManager() { return paint_manager_; }
  platform::NativeWindow* GetNativeWindow() const { return window_.get(); }

  // Unknown element names create nothing.
  CControlUI* CreateControl(UiStringView) override { return nullptr; }

 protected:
  virtual void OnCreate() = 0;
  virtual void InitWindow() {}

  CPaintManagerUI paint_manager_;
  std::unique_ptr<platform::NativeWindow> window_;
};

class ZuWindowBase : public WindowImplBase {
 public:
  static constexpr int32_t kMaxDpi = 192;

 protected:
  // The initialisation step: the process font table, the monitor's DPI and the language's
  // fonts.
  void InitWindow() override;

  double dpi_ = 96;
  UiString language_;
};
