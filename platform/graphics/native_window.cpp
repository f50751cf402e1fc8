/*
 * Clamps negative client sizes to zero when resizing the window.
 */
#include "platform/graphics/native_window.h"

#include <algorithm>

namespace platform {

void NativeWindow::Resize(int32_t width, int32_t height) { size_ = {std::max(width, 0), std::max(height, 0)}; }

}  // namespace platform
