#pragma once
// The values an extended control adds to its toolkit base: shadows, rounded and hollow
// shapes, gradient borders, blur, opacity, layers and the text renderer choice. Geometry is
// kept as written in markup; the painter scales it to the window's DPI.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/geometry/geometry.h"
#include "platform/system/ui_string.h"
#include "uiextension/views/gradient_lists.h"

struct CornerRadii {
  int32_t top_left = 0;
  int32_t top_right = 0;
  int32_t bottom_right = 0;
  int32_t bottom_left = 0;
  friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

struct BlurSize {
  float x = 0;
  float y = 0;
  friend bool operator==(const BlurSize&, const BlurSize&) = default;
};

// What happens to an attribute after the extension has looked at it.
enum class AttributeFlow {
  kPassOn,    // read, and passed on to the style object and then to the base class
  kStop,      // the extension's alone
  kNotTaken,  // not the extension's: passed on as well
};

struct ExtensionAttributes {
  int32_t corner_radius = 0;
  std::optional<CornerRadii> corner_radii;
  uint32_t shadow_color = 0;
  int32_t shadow_blur_size = 0;
  platform::Point shadow_offset;
  int32_t inner_shadow_blur_size = 0;
  int32_t inner_shadow_spread = 0;
  platform::Point inner_shadow_offset;
  uint32_t inner_shadow_color = 0;
  float border_width = 0;
  int32_t clip_save_depth = 0;  // painting's own
  bool clip_children = false;
  platform::Rect hollow_rect;  // relative to the control's top-left corner
  int32_t hollow_corner_radius = 0;
  BlurSize backdrop_blur;
  float opacity = 1.0f;
  FloatList bk_gradient_positions;
  UiString border_gradient_direction;
  FloatList border_gradient_positions;
  ColorList border_gradient_colors;
  ColorList hot_border_gradient_colors;
  ColorList disabled_border_gradient_colors;
  ColorList selected_border_gradient_colors;
  BlurSize image_blur;
  bool layer = false;
  bool repaint_layer = false;
  bool use_gdi_text = false;
  bool keep_images_unmirrored = false;  // in right-to-left windows
  bool gdiplus_text = false;
  uint32_t text_border_color = 0;
  float text_border_size = 3.0f;
  ColorList fore_gradient_colors;
  bool border_pass_enabled = true;  // painting's own

  // Stores the value when the name (compared ignoring case) is one of the extension's.
  AttributeFlow SetAttribute(UiStringView name, UiStringView value);

  // The border gradient colours for the state bits, preferring disabled, then pushed (which
  // uses the hot list), selected, hot; a focused control with a focus border colour uses the
  // hot list. An empty choice falls back to the normal list.
  std::span<const uint32_t> StateBorderGradientColors(uint32_t flags, bool focus_border) const;
};

// Dash intervals (on, off, ...) of a border style 1 to 4; none for other styles, which
// draw solid.
std::span<const float> DashIntervalsFor(int32_t border_style);
