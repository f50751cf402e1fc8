#pragma once
// Where a descriptor's image lands inside a control's item rectangle.

#include "paint/image_draw_spec.h"
#include "platform/geometry/geometry.h"

// The item rectangle, narrowed by the destination offsets when any is set (right and bottom
// cut to the item), then, with a positive fixed size, placed by the align words and shifted
// by the padding.
platform::Rect ImageDestination(const platform::Rect& item, const ImageDrawSpec& spec);

// Places a size × size box in item: "left", "center" or "right" (first found) horizontally,
// "top", "vcenter" or "bottom" vertically, words found as substrings, so "vcenter" alone also
// centres horizontally. An axis without a word keeps dest's edges. Padding moves the box by
// (left − right, top − bottom); right and bottom are then cut to the item.
platform::Rect AlignImage(const platform::Rect& item, platform::Size size, UiStringView align,
                          const platform::Rect& padding, const platform::Rect& dest);
