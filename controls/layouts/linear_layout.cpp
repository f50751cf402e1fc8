/*
 * Column and row layouts share one routine, LayOutInLine, told which axis is the main one. Setting
 * a layout's position first stores its own rectangle, then runs the routine, which measures every
 * visible, non-floating child to total the fixed lengths and count the stretchable ones, places
 * each in turn, and finally tells the scroll bars how much room the children need.
 */
#include "controls/layouts/linear_layout.h"

#include "controls/size_clamp.h"
#include "platform/system/number_text.h"

void* CVerticalLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"VerticalLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CVerticalLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"sepheight")) {
    separator_size_ = platform::ReadInt(value);
  } else if (platform::EqualsIgnoreCase(name, u"sepimm")) {
    immediate_ = platform::ReadBool(value);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void* CHorizontalLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"HorizontalLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CHorizontalLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"sepwidth")) {
    separator_size_ = platform::ReadInt(value);
  } else if (platform::EqualsIgnoreCase(name, u"sepimm")) {
    immediate_ = platform::ReadBool(value);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CVerticalLayoutUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  // The own rectangle is stored first because the layout reads ClientRect.
  CControlUI::SetPosition(rect, invalidate);
  LayOutInLine(true);
}

void CHorizontalLayoutUI::SetPosition(const platform::Rect& rect, bool invalidate) {
  CControlUI::SetPosition(rect, invalidate);
  LayOutInLine(false);
}

namespace {

using Length = int64_t;  // sums of many markup sizes may leave the 32-bit range

// A child's sizes along the layout's main axis (heights in a column, widths in a row) and
// across it.
struct AxisSizes {
  Length fixed_main, min_main, max_main, pad_main_start, pad_main_end;
  Length fixed_cross, min_cross, max_cross, pad_cross_start, pad_cross_end;

  // In a column the main sizes are heights with top and bottom padding; in a row, widths with left
  // and right padding.
  static AxisSizes Of(const CControlUI& c, bool vertical) {
    const platform::Rect p = c.GetPadding();
    const Length fw = c.GetFixedWidth(), fh = c.GetFixedHeight();
    if (vertical) {
      return {fh, c.GetMinHeight(), c.GetMaxHeight(), p.top, p.bottom, fw, c.GetMinWidth(), c.GetMaxWidth(), p.left, p.right};
    }
    return {fw, c.GetMinWidth(), c.GetMaxWidth(), p.left, p.right, fh, c.GetMinHeight(), c.GetMaxHeight(), p.top, p.bottom};
  }
  // A positive fixed size caps the measure; otherwise the maximum does.
  Length CapMain() const { return fixed_main > 0 ? fixed_main : max_main; }
  Length CapCross() const { return fixed_cross > 0 ? fixed_cross : max_cross; }
  Length PadMain() const { return pad_main_start + pad_main_end; }
  Length PadCross() const { return pad_cross_start + pad_cross_end; }
};

struct AxisBar {
  bool shown;
  Length range;
  Length position;
};

AxisBar BarState(const CScrollBarUI* bar) {
  // An absent or hidden bar adds no range and no offset.
  if (!bar || !bar->IsVisible()) return {false, 0, 0};
  return {true, bar->GetScrollRange(), bar->GetScrollPos()};
}

}  // namespace

// Sizes and places the children along the main axis, sharing what fixed sizes leave among the
// stretchable children (those measuring 0 along it); the last of them takes the remainder.
void CContainerUI::LayOutInLine(bool vertical) {
  const platform::Rect rc = ClientRect();
  if (items_.empty()) {
    UpdateScrollBars(rc, 0, 0);
    return;
  }
  const AxisBar vbar = BarState(vertical_bar_.get());
  const AxisBar hbar = BarState(horizontal_bar_.get());
  const Length width = Length{rc.Width()} + (vertical && hbar.shown ? hbar.range : 0);
  // A shown bar enlarges the laid-out area by its range: client height 200 with a vertical range
  // of 300 lays out over 500.
  const Length height = Length{rc.Height()} + (vbar.shown ? vbar.range : 0);
  const Length main_total = vertical ? height : width;
  const Length cross_total = vertical ? width : height;
  const AxisBar main_bar = vertical ? vbar : hbar;
  const AxisBar cross_bar = vertical ? hbar : vbar;
  // The own gap, also where GetChildPadding answers for a part the container scrolls.
  const Length gap = Scale(child_padding_);
  // Converts main and cross lengths to a width and height saturated to 32 bits, and the measured
  // size back again.
  const auto measure = [vertical](CControlUI* child, Length main_avail, Length cross_avail) {
    const platform::Size avail = vertical ? platform::Size{platform::Saturate(cross_avail), platform::Saturate(main_avail)}
                                          : platform::Size{platform::Saturate(main_avail), platform::Saturate(cross_avail)};
    const platform::Size s = child->MeasureSize(avail);
    return vertical ? std::pair<Length, Length>{s.cy, s.cx} : std::pair<Length, Length>{s.cx, s.cy};
  };

  // Measuring pass.
  Length fixed_total = 0, needed_cross = 0;
  int stretchable = 0, measured = 0;
  for (CControlUI* child : items_) {
    if (!child->IsVisible() || child->IsFloat()) continue;
    const AxisSizes a = AxisSizes::Of(*child, vertical);
    auto [m, c] = measure(child, std::min(main_total, a.CapMain()), std::min(cross_total - a.PadCross(), a.CapCross()));
    // A length of 0 along the axis marks a stretchable child; it adds only its padding to the
    // fixed total.
    if (m == 0) {
      ++stretchable;
    } else {
      m = ClampSize(m, a.min_main, a.max_main);
    }
    fixed_total += m + a.PadMain();
    c = ClampSize(std::max<Length>(c, 0), a.min_cross, a.max_cross);
    needed_cross = std::max(needed_cross, c + a.PadCross());
    ++measured;
  }
  // One gap between each pair: three children add two gaps.
  fixed_total += (measured - 1) * gap;
  // Main 300, fixed 100 and two stretchable children give 100 each; an overfull line gives 0.
  const Length share = stretchable > 0 ? std::max<Length>(0, (main_total - fixed_total) / stretchable) : 0;

  Length pos = vertical ? rc.top : rc.left;
  // Alignment moves the start only when nothing stretches and the axis does not scroll: value 4 in
  // a column or 1 in a row adds half the leftover, 8 or 2 all of it.
  if (main_bar.shown) {
    pos -= main_bar.position;
  } else if (stretchable == 0) {
    const uint32_t align = vertical ? GetChildVAlign() : GetChildAlign();
    if (align == (vertical ? 4u : 1u)) pos += (main_total - fixed_total) / 2;
    if (align == (vertical ? 8u : 2u)) pos += main_total - fixed_total;
  }

  // Placing pass.
  Length remaining = main_total, remaining_fixed = fixed_total, needed_main = 0;
  int placed = 0, stretched = 0;
  const Length cross_start_edge = vertical ? rc.left : rc.top;
  const Length cross_end_edge = vertical ? rc.right : rc.bottom;
  const uint32_t cross_align = vertical ? GetChildAlign() : GetChildVAlign();
  for (size_t i = 0; i < items_.size(); ++i) {
    CControlUI* child = items_[i];
    if (!child->IsVisible()) continue;
    if (child->IsFloat()) {
      PlaceFloatChild(static_cast<int>(i));
      continue;
    }
    const AxisSizes a = AxisSizes::Of(*child, vertical);
    ++placed;
    remaining -= a.pad_main_start;
    const Length main_avail = std::min(remaining, a.CapMain());
    const Length cross_avail = std::min(cross_total - a.PadCross(), a.CapCross());
    remaining_fixed -= a.PadMain();
    if (placed > 1) remaining_fixed -= gap;
    auto [m, c] = measure(child, main_avail, cross_avail);
    if (m == 0) {
      ++stretched;
      // The last stretchable child takes what later children do not need, so a leftover of 301
      // split two ways gives 150 and then 151.
      m = stretched == stretchable ? std::max<Length>(0, remaining - remaining_fixed - a.pad_main_end) : share;
      m = ClampSize(m, a.min_main, a.max_main);
    } else {
      m = ClampSize(m, a.min_main, a.max_main);
      remaining_fixed -= m;
    }

    // Across: a column uses the measured width, a row fills the height unless capped.
    if (!vertical) c = a.max_cross;
    c = std::max<Length>(c, 0);
    // A zero cross length fills the line less the child's padding; the cap then applies and the
    // minimum wins over it.
    if (c == 0) c = cross_total - a.PadCross();
    c = std::max(std::min(c, cross_avail), a.min_cross);

    Length cross_start;
    // Across, value 1 in a column or 4 in a row centres the child, 2 or 8 puts it against the far
    // edge, anything else at the near edge; a shown cross bar shifts each by its range and
    // position.
    if (cross_align == (vertical ? 1u : 4u)) {
      const Length center = (cross_start_edge + cross_end_edge) / 2 +
                            (cross_bar.shown ? cross_bar.range / 2 - cross_bar.position : 0);
      cross_start = center - c / 2;
    } else if (cross_align == (vertical ? 2u : 8u)) {
      const Length edge = cross_end_edge + (cross_bar.shown ? cross_bar.range - cross_bar.position : 0);
      cross_start = edge - a.pad_cross_end - c;
    } else {
      cross_start = cross_start_edge - (cross_bar.shown ? cross_bar.position : 0) + a.pad_cross_start;
    }
    const Length main_start = pos + a.pad_main_start;
    // Placed without invalidating each child.
    child->SetPosition(vertical ? platform::Rect::FromWide(cross_start, main_start, cross_start + c, main_start + m)
                                : platform::Rect::FromWide(main_start, cross_start, main_start + m, cross_start + c),
                       false);
    needed_main += m + a.PadMain();
    // Advances past the child, its paddings and the gap; remaining also loses the start padding
    // taken above.
    pos += m + a.PadMain() + gap;
    remaining -= m + a.pad_main_end + gap;
  }
  // needed_main counts the gaps the same way fixed_total did.
  needed_main += (measured - 1) * gap;
  // A column reports the widest child as its width and the summed lengths as its height; a row the
  // reverse.
  UpdateScrollBars(rc, platform::Saturate(vertical ? needed_cross : needed_main),
                   platform::Saturate(vertical ? needed_main : needed_cross));
}
