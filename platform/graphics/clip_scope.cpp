/*
 * Each constructor saves the device context's clip and then intersects it with the given region or
 * logical rectangle; the destructor pops that saved clip back.
 */
#include "platform/graphics/clip_scope.h"

namespace platform {

ClipScope::ClipScope(DeviceContext& dc, const Region& device_region) : dc_(dc) {
  dc_.SaveClip();
  dc_.IntersectClip(device_region);
}

ClipScope::ClipScope(DeviceContext& dc, const Rect& logical_rect) : dc_(dc) {
  dc_.SaveClip();
  dc_.IntersectClipRect(logical_rect);
}

ClipScope::~ClipScope() { dc_.RestoreClip(); }

}  // namespace platform
