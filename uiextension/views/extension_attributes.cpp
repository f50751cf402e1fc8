/*
 * Parses the markup attributes an extended control adds and stores them in its
 * ExtensionAttributes. From those values it also answers two painting questions: which border
 * gradient colours fit the control's state, and which dash pattern a border style draws.
 * SetAttribute walks a constant table of name, store function and flow. The store function turns
 * the text into one field, and the flow tells the caller whether the attribute also goes on to the
 * style object and the base class.
 */
#include "uiextension/views/extension_attributes.h"

#include "controls/control_state.h"
#include "paint/color_value.h"
#include "platform/system/number_text.h"
#include "uiextension/views/decimal_value.h"

namespace {

using Fields = ExtensionAttributes;
using Store = void (*)(Fields&, UiStringView);

// Each Store template takes a pointer to a data member as its template argument, so every
// instantiation is an ordinary function matching Store. That lets the table below name it directly
// and stay constexpr, and a new attribute of an existing kind needs only a new table row.
template <auto Field>
void StoreInt(Fields& f, UiStringView v) { f.*Field = platform::ReadInt(v); }

template <auto Field>
void StoreColor(Fields& f, UiStringView v) { f.*Field = ParseColorValue(v); }

template <auto Field>
void StoreBool(Fields& f, UiStringView v) { f.*Field = platform::ReadBool(v); }

template <auto Field>
void StoreDecimal(Fields& f, UiStringView v) { f.*Field = ReadDecimal(v); }

template <auto Field>
void StoreText(Fields& f, UiStringView v) { f.*Field = UiString(v); }

template <auto Field>
void StoreColors(Fields& f, UiStringView v) { f.*Field = ParseColorList(v); }

template <auto Field>
void StoreFloats(Fields& f, UiStringView v) { f.*Field = ParseFloatList(v); }

// The first number read becomes x and the second y; both "shadowoffset" and "innershadowoffset"
// come through here.
template <auto Field>
void StorePoint(Fields& f, UiStringView v) {
  const auto xy = platform::ReadIntList<2>(v);
  f.*Field = {xy[0], xy[1]};
}

template <auto Field>
void StoreBlur(Fields& f, UiStringView v) {
  const auto xy = ReadDecimalPair(v);
  f.*Field = {xy[0], xy[1]};
}

// Assigning the optional gives corner_radii a value once "roundrect" appears, while "roundcorner"
// still fills corner_radius separately. The four numbers go in the order top-left, top-right,
// bottom-right, bottom-left.
void StoreCornerRadii(Fields& f, UiStringView v) {
  const auto r = platform::ReadIntList<4>(v);
  f.corner_radii = CornerRadii{r[0], r[1], r[2], r[3]};
}

// The four numbers go to the rectangle in the order written; the header keeps this rectangle
// relative to the control's top-left corner.
void StoreHollowRect(Fields& f, UiStringView v) {
  const auto r = platform::ReadIntList<4>(v);
  f.hollow_rect = {r[0], r[1], r[2], r[3]};
}

// One table row: the name matched ignoring case, the function that parses the value into its
// field, and the flow returned to the caller.
struct ExtensionAttribute {
  UiStringView name;
  Store store;
  AttributeFlow flow;
};

constexpr auto kStop = AttributeFlow::kStop;
constexpr auto kPassOn = AttributeFlow::kPassOn;

// Looked at top to bottom. "bordersize" is passed on because the base draws its own border
// from it; the shape and opacity attributes are the extension's alone.
constexpr ExtensionAttribute kAttributes[] = {
    {u"roundrect", StoreCornerRadii, kStop},
    {u"roundcorner", StoreInt<&Fields::corner_radius>, kStop},
    {u"shadowbkcolor", StoreColor<&Fields::shadow_color>, kStop},
    {u"shadowblursize", StoreInt<&Fields::shadow_blur_size>, kStop},
    {u"shadowoffset", StorePoint<&Fields::shadow_offset>, kPassOn},
    {u"innershadowcolor", StoreColor<&Fields::inner_shadow_color>, kPassOn},
    {u"innershadowblursize", StoreInt<&Fields::inner_shadow_blur_size>, kPassOn},
    {u"innershadowspreadsize", StoreInt<&Fields::inner_shadow_spread>, kPassOn},
    {u"innershadowoffset", StorePoint<&Fields::inner_shadow_offset>, kPassOn},
    {u"bordersize", StoreDecimal<&Fields::border_width>, kPassOn},
    {u"clipchild", StoreBool<&Fields::clip_children>, kPassOn},
    {u"hollowrect", StoreHollowRect, kStop},
    {u"hollowroundcorner", StoreInt<&Fields::hollow_corner_radius>, kStop},
    {u"opacity", StoreDecimal<&Fields::opacity>, kStop},
    {u"bkblur", StoreBlur<&Fields::backdrop_blur>, kPassOn},
    {u"gradientpos", StoreFloats<&Fields::bk_gradient_positions>, kPassOn},
    {u"imgblur", StoreBlur<&Fields::image_blur>, kPassOn},
    {u"layer", StoreBool<&Fields::layer>, kPassOn},
    {u"repaintlayer", StoreBool<&Fields::repaint_layer>, kPassOn},
    {u"bordergradient", StoreText<&Fields::border_gradient_direction>, kPassOn},
    {u"gradientborderpos", StoreFloats<&Fields::border_gradient_positions>, kPassOn},
    {u"gradientbordercolor", StoreColors<&Fields::border_gradient_colors>, kPassOn},
    {u"gradienthotbordercolor", StoreColors<&Fields::hot_border_gradient_colors>, kPassOn},
    {u"gradientdisabledbordercolor", StoreColors<&Fields::disabled_border_gradient_colors>, kPassOn},
    {u"gradientselectedbordercolor", StoreColors<&Fields::selected_border_gradient_colors>, kPassOn},
    {u"usegditext", StoreBool<&Fields::use_gdi_text>, kPassOn},
    {u"dont_reverse_image_when_rtl", StoreBool<&Fields::keep_images_unmirrored>, kPassOn},
    {u"textbordercolor", StoreColor<&Fields::text_border_color>, kPassOn},
    {u"textbordersize", StoreDecimal<&Fields::text_border_size>, kPassOn},
    {u"gdiplustext", StoreBool<&Fields::gdiplus_text>, kPassOn},
    {u"foregradientcolors", StoreColors<&Fields::fore_gradient_colors>, kPassOn},
};

// Each array lists stroke lengths as on, off pairs that repeat along the outline; kDashDot is 4
// on, 1 off, 1 on, 1 off.
constexpr float kSolid[] = {1, 0};
constexpr float kDash[] = {5, 5};
constexpr float kDot[] = {1, 4};
constexpr float kDashDot[] = {4, 1, 1, 1};
constexpr float kDashDotDot[] = {4, 1, 1, 1, 1, 1};
constexpr std::span<const float> kDashTable[] = {kSolid, kDash, kDot, kDashDot, kDashDotDot};

}  // namespace

// A linear search where the first match wins. For example, "RoundCorner" matches "roundcorner"
// ignoring case, stores its integer in corner_radius and returns kStop, so the base never sees it.
// An unknown name leaves every field unchanged and returns kNotTaken.
AttributeFlow ExtensionAttributes::SetAttribute(UiStringView name, UiStringView value) {
  for (const auto& attribute : kAttributes) {
    if (platform::EqualsIgnoreCase(name, attribute.name)) {
      attribute.store(*this, value);
      return attribute.flow;
    }
  }
  return AttributeFlow::kNotTaken;
}

// The order of the tests is the priority. Suppose the flags hold both disabled and hot, and the
// disabled list is empty. The disabled branch is chosen first, its emptiness sends the result to
// the normal list, and the hot list is never tried. A focus border overrides every state bit.
std::span<const uint32_t> ExtensionAttributes::StateBorderGradientColors(uint32_t flags, bool focus_border) const {
  const ColorList* chosen = nullptr;
  if (focus_border) {
    chosen = &hot_border_gradient_colors;
  } else if (flags & StateDisabled) {
    chosen = &disabled_border_gradient_colors;
  } else if (flags & StatePushed) {
    chosen = &hot_border_gradient_colors;
  } else if (flags & StateSelected) {
    chosen = &selected_border_gradient_colors;
  } else if (flags & StateHot) {
    chosen = &hot_border_gradient_colors;
  }
  // The returned span views a member list, so it stays valid only while this object and that list
  // are left unchanged.
  return chosen && !chosen->empty() ? *chosen : border_gradient_colors;
}

// A style indexes the table directly: 1 gives kDash {5, 5} and 4 gives kDashDotDot. Anything below
// 1 or above 4, including 0, returns an empty span. Returned spans point into static constants, so
// they last for the whole program.
std::span<const float> DashIntervalsFor(int32_t border_style) {
  if (border_style < 1 || border_style > 4) return {};
  return kDashTable[border_style];
}
