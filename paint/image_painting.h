#pragma once
// Drawing image descriptors into a control's item rectangle. Painting never fails loudly: a
// missing image or a malformed descriptor draws nothing and reports false.

#include "paint/image_draw_spec.h"
#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

class CPaintManagerUI;

// The manager's parsed spec for (descriptor, modifier), drawn with PaintImageSpec. False
// without a manager or a spec.
bool PaintImageDescriptor(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& item,
                          const platform::Rect& paint, UiStringView descriptor, UiStringView modifier);

// Places the destination inside item (offsets, size, align, padding) and draws the image there.
bool PaintImageSpec(platform::DeviceContext& dc, CPaintManagerUI* manager, const platform::Rect& item,
                    const platform::Rect& paint, const ImageDrawSpec* spec);

// Draws spec's image into dest as nine slices, blended when the window is layered or the
// image has transparent pixels. False when the name is empty or the image cannot be had;
// true otherwise, also when nothing visible was drawn.
bool PaintImage(platform::DeviceContext& dc, CPaintManagerUI& manager, const platform::Rect& item,
                const platform::Rect& paint, const ImageDrawSpec& spec, const platform::Rect& dest);
