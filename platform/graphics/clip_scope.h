#pragma once
// Narrows a device context's clip for the lifetime of the scope and puts the previous clip
// back when it ends.

#include "platform/graphics/device_context.h"

namespace platform {

class ClipScope {
 public:
  ClipScope(DeviceContext& dc, const Region& device_region);
  ClipScope(DeviceContext& dc, const Rect& logical_rect);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  DeviceContext& dc_;
};

}  // namespace platform
