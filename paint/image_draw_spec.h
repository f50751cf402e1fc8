#pragma once
// Image descriptors: the text of an image attribute ("bk.png" or key='value' pairs such as
// file='btn.png' source='0,0,20,10' corner='4,4,4,4') and its parsed form.

#include <cstdint>

#include "paint/dpi_scaler.h"
#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"

struct ImageDrawSpec {
  UiString descriptor;
  UiString modifier;
  UiString image_name;     // file name, image alias or resource id
  UiString resource_type;  // non-empty: a typed module resource
  platform::Rect destination;  // offsets inside the item rectangle; all 0: the whole item
  platform::Rect source;       // all 0: the whole image
  platform::Rect corners;      // nine-slice border widths (left, top, right, bottom)
  uint32_t mask = 0;           // colour cleared at load
  uint8_t fade = 255;
  bool hole = false;
  bool tile_x = false;
  bool tile_y = false;
  bool hsl = false;  // kept, never drawn
  bool use_svg = false;
  bool svg_source_size = false;  // rasterise at the document's own size, not the destination's
  bool no_dpi = false;
  platform::Size size;  // fixed destination size for align; never scaled
  platform::Rect padding;
  UiString align;

  friend bool operator==(const ImageDrawSpec&, const ImageDrawSpec&) = default;
};

// Scans the descriptor, then the modifier (later pairs win). With a scaler, destination,
// source, corners and padding come out scaled, and at a scale other than 100 % the file name
// turns into its DPI variant (img/btn.png → img/btn@150.png) unless nodpi or SVG is asked for.
// Malformed text is applied up to its last complete pair.
ImageDrawSpec ParseDrawSpec(UiStringView descriptor, UiStringView modifier, const DpiScaler* scaler);

// The DPI variant of a file name: every "." becomes "@<percent>." (btn.png → btn@150.png).
UiString DpiFileName(UiStringView name, int32_t percent);
// Whether a spec parsed at this scale names the DPI variant of its file.
bool TakesDpiFileName(const ImageDrawSpec& spec, int32_t percent);
