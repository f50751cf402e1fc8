#pragma once
// Builds a layout document into a paint manager and lays the root out at a given rectangle.

#include <memory>

#include "controls/container.h"
#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "paint/paint_manager.h"

class LaidOutLayout {
 public:
  LaidOutLayout(const char16_t* markup, const platform::Rect& rect) {
    manager_.Init(&window_);
    CUiTreeBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(markup, nullptr, &manager_, nullptr));
    root_ = root.get();
    if (root_) {
      manager_.AttachDialog(std::move(root));
      root_->SetPosition(rect, true);
    }
  }

  CControlUI* Root() const { return root_; }
  // The index-th child of the root.
  CControlUI* Child(int index) const {
    auto* list = static_cast<IContainerUI*>(root_->AsInterface(u"IContainer"));
    return list ? list->GetItemAt(index) : nullptr;
  }
  CPaintManagerUI& Manager() { return manager_; }

 private:
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  CControlUI* root_ = nullptr;
};
