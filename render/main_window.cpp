#include "render/main_window.h"

#include <optional>

#include "controls/control.h"
#include "markup/ui_tree_builder.h"
#include "platform/system/warning_sink.h"

CControlUI* MainWindow::GetRoot() const {
  return static_cast<CControlUI*>(paint_manager_.GetRoot());
}

void MainWindow::OnCreate() {
  // No frame: the client area is the whole window.
  window_->SetStyle((window_->Style() & ~platform::NativeWindow::kStyleCaption) |
                    platform::NativeWindow::kStyleClipSiblingsAndChildren);
  paint_manager_.Init(window_.get());

  CUiTreeBuilder builder;
  std::unique_ptr<CControlUI> root;
  {
    // With content, the layout is the built-in frame: no place of the user's markup.
    std::optional<platform::WarningSink::Unplaced> frame;
    if (!content_text_.empty()) frame.emplace();
    root.reset(builder.Create(layout_text_, this, &paint_manager_, nullptr));
  }
  if (root && !content_text_.empty()) builder.Create(content_text_, this, &paint_manager_, root.get());
  if (!root) return;
  paint_manager_.AttachDialog(std::move(root));
  InitWindow();
}
