/*
 * Implements the scroll bar control: markup attributes fill per-state images for the background,
 * both buttons, the thumb and the rail, and set orientation, range, position and line size. Any
 * change to range, position or button visibility re-runs SetPosition on the current rectangle,
 * which lays out the part rectangles that painting and hit testing read. The part states are set
 * from outside through SetThumbState and SetButtonStates. Each paint rewrites their disabled bit
 * from IsEnabled before it picks an image. PaintContent draws the parts back to front, with the
 * border last.
 */
#include "controls/scroll_bar.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "controls/container.h"
#include "controls/control_state.h"
#include "controls/image_modifier.h"
#include "controls/scaled_share.h"
#include "paint/paint_manager.h"
#include "paint/painter.h"
#include "platform/system/number_text.h"

namespace {

using platform::Rect;

// Parts without images are outlined in this colour.
constexpr uint32_t kOutlineColor = 0xFF85E4FF;
constexpr int kOutlineWidth = 2;

}  // namespace

// A new bar is vertical, so its thickness is the fixed width.
CScrollBarUI::CScrollBarUI() { SetFixedWidth(kDefaultThickness); }

void* CScrollBarUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"ScrollBar")) return this;
  return CControlUI::AsInterface(name);
}

void CScrollBarUI::SetHorizontal(bool horizontal) {
  if (horizontal_ == horizontal) return;
  horizontal_ = horizontal;
  // The default thickness is moved to the other axis only when the new axis has no fixed size yet,
  // so a thickness set in markup is kept.
  if (horizontal) {
    if (GetFixedHeight() == 0) {
      SetFixedWidth(0);
      SetFixedHeight(kDefaultThickness);
    }
  } else if (GetFixedWidth() == 0) {
    SetFixedHeight(0);
    SetFixedWidth(kDefaultThickness);
  }
  // The owning container lays out its bars itself, so it is asked for the update rather than the
  // parent.
  if (owner_) {
    owner_->RequestUpdate();
  } else {
    RequestParentUpdate();
  }
}

void CScrollBarUI::SetScrollRange(int64_t range) {
  // A negative range becomes 0, which keeps the clamp in SetScrollPos valid, since its lower bound
  // never exceeds its upper one.
  range = std::max<int64_t>(range, 0);
  if (range == range_) return;
  range_ = range;
  position_ = std::min(position_, range_);
  // Re-laying out on the current rectangle resizes the thumb for the new range.
  SetPosition(item_, true);
}

void CScrollBarUI::SetScrollPos(int64_t position) {
  // Clamped against the current range, so a position set before its range is lowered; an initial
  // range of 0 lowers it to 0.
  position = std::clamp<int64_t>(position, 0, range_);
  if (position == position_) return;
  position_ = position;
  SetPosition(item_, true);
}

void CScrollBarUI::SetEnabled(bool enabled) {
  CControlUI::SetEnabled(enabled);
  // Clearing all three states drops any hot or pushed look left over from before the bar was
  // disabled. PaintPart sets the disabled bit again on the next paint.
  if (!enabled) button1_.state = button2_.state = thumb_.state = 0;
}

void CScrollBarUI::SetAttribute(UiStringView name, UiStringView value) {
  using Handler = std::function<void(CScrollBarUI&, UiStringView)>;
  // Built once and shared by all bars. Lookup uses the ASCII-lowered name, so attribute names
  // match in any case. Attributes are applied in the order given, which matters for "value" before
  // "range".
  static const std::unordered_map<UiString, Handler> kHandlers = {
      {u"button1normalimage", [](CScrollBarUI& c, UiStringView v) { c.button1_.images.normal = v; }},
      {u"button1hotimage", [](CScrollBarUI& c, UiStringView v) { c.button1_.images.hot = v; }},
      {u"button1pushedimage", [](CScrollBarUI& c, UiStringView v) { c.button1_.images.pushed = v; }},
      {u"button1disabledimage", [](CScrollBarUI& c, UiStringView v) { c.button1_.images.disabled = v; }},
      {u"button2normalimage", [](CScrollBarUI& c, UiStringView v) { c.button2_.images.normal = v; }},
      {u"button2hotimage", [](CScrollBarUI& c, UiStringView v) { c.button2_.images.hot = v; }},
      {u"button2pushedimage", [](CScrollBarUI& c, UiStringView v) { c.button2_.images.pushed = v; }},
      {u"button2disabledimage", [](CScrollBarUI& c, UiStringView v) { c.button2_.images.disabled = v; }},
      {u"thumbnormalimage", [](CScrollBarUI& c, UiStringView v) { c.thumb_.images.normal = v; }},
      {u"thumbhotimage", [](CScrollBarUI& c, UiStringView v) { c.thumb_.images.hot = v; }},
      {u"thumbpushedimage", [](CScrollBarUI& c, UiStringView v) { c.thumb_.images.pushed = v; }},
      {u"thumbdisabledimage", [](CScrollBarUI& c, UiStringView v) { c.thumb_.images.disabled = v; }},
      {u"railnormalimage", [](CScrollBarUI& c, UiStringView v) { c.rail_.normal = v; }},
      {u"railhotimage", [](CScrollBarUI& c, UiStringView v) { c.rail_.hot = v; }},
      {u"railpushedimage", [](CScrollBarUI& c, UiStringView v) { c.rail_.pushed = v; }},
      {u"raildisabledimage", [](CScrollBarUI& c, UiStringView v) { c.rail_.disabled = v; }},
      {u"bknormalimage", [](CScrollBarUI& c, UiStringView v) { c.background_.normal = v; }},
      {u"bkhotimage", [](CScrollBarUI& c, UiStringView v) { c.background_.hot = v; }},
      {u"bkpushedimage", [](CScrollBarUI& c, UiStringView v) { c.background_.pushed = v; }},
      {u"bkdisabledimage", [](CScrollBarUI& c, UiStringView v) { c.background_.disabled = v; }},
      {u"hor", [](CScrollBarUI& c, UiStringView v) { c.SetHorizontal(platform::ReadBool(v)); }},
      {u"linesize", [](CScrollBarUI& c, UiStringView v) { c.line_size_ = platform::ReadInt(v); }},
      {u"range", [](CScrollBarUI& c, UiStringView v) { c.SetScrollRange(platform::ReadInt(v)); }},
      {u"value", [](CScrollBarUI& c, UiStringView v) { c.SetScrollPos(platform::ReadInt(v)); }},
      {u"showbutton1",
       [](CScrollBarUI& c, UiStringView v) {
         // The layout is redone so the track takes or gives up the button's length.
         c.show_button1_ = platform::ReadBool(v);
         c.SetPosition(c.item_, true);
       }},
      {u"showbutton2",
       [](CScrollBarUI& c, UiStringView v) {
         c.show_button2_ = platform::ReadBool(v);
         c.SetPosition(c.item_, true);
       }},
  };
  const auto handler = kHandlers.find(platform::AsciiLowered(name));
  if (handler == kHandlers.end()) {
    CControlUI::SetAttribute(name, value);
  } else {
    handler->second(*this, value);
  }
}

// --- Layout ---

void CScrollBarUI::SetPosition(const Rect& rect, bool invalidate) {
  // The base call stores the rectangle in item_, which LayOutParts reads.
  CControlUI::SetPosition(rect, invalidate);
  LayOutParts();
}

// Along the bar: the buttons at both ends, each as long as the bar is thick, and between
// them the track, in which the thumb takes the share the visible extent has of the whole.
void CScrollBarUI::LayOutParts() {
  const Rect& r = item_;
  // The thickness comes from the fixed size, not from the rectangle.
  const int64_t thickness = horizontal_ ? GetFixedHeight() : GetFixedWidth();
  const int64_t start = horizontal_ ? r.left : r.top, end = horizontal_ ? r.right : r.bottom;
  const int64_t across = horizontal_ ? r.top : r.left;
  const int64_t length = end - start;
  // Example: a vertical bar from 0 to 200 with thickness 16 and both buttons shown has a length of
  // 200 and a track of 168.
  const int64_t track = length - (show_button1_ ? thickness : 0) - (show_button2_ ? thickness : 0);
  // (start, end) along the bar and across it from `across` with thickness `depth`.
  const auto make = [this, across](int64_t from, int64_t to, int64_t depth) {
    return horizontal_ ? Rect::FromWide(from, across, to, across + depth) : Rect::FromWide(across, from, across + depth, to);
  };
  if (thickness < track) {
    // A hidden button becomes a zero-length rectangle at its end, so the track reaches that end of
    // the bar.
    button1_.rect = show_button1_ ? make(start, start + thickness, thickness) : make(start, start, 0);
    button2_.rect = show_button2_ ? make(end - thickness, end, thickness) : make(end, end, 0);
    const int64_t track_start = horizontal_ ? button1_.rect.right : button1_.rect.bottom;
    const int64_t track_end = horizontal_ ? button2_.rect.left : button2_.rect.top;
    if (range_ > 0) {
      // The thumb is the track scaled by length over length plus range, and never thinner than the
      // bar. Example: 200 × 168 / (200 + 400) = 56 for a range of 400.
      const int64_t thumb = std::max(ScaledShare(length, track, length + range_), thickness);
      int64_t from;
      if (horizontal_) {
        // The offset is the free track scaled by position over range. Example: (168 − 56) × 200 /
        // 400 = 56, plus a track start of 16, gives 72. The vertical branch reaches the same 72
        // through float arithmetic.
        from = ScaledShare(track - thumb, position_, range_) + track_start;
      } else {
        const float share = static_cast<float>(position_) / static_cast<float>(range_);
        from = static_cast<int64_t>(share * static_cast<float>(track - thumb) + static_cast<float>(track_start));
      }
      // Rounding must not push the thumb past the second button. The thumb never exceeds the track
      // here, because its scaled length is at most the track and the thickness is below it.
      if (from + thumb > track_end) from = track_end - thumb;
      thumb_.rect = make(from, from + thumb, thickness);
    } else {
      // With nothing to scroll, the thumb fills the whole track.
      thumb_.rect = make(track_start, track_end, thickness);
    }
  } else {
    // No room for a thumb: the buttons share the length.
    const int64_t button = std::min(thickness, length / 2);
    // Example: a length of 20 with thickness 16 gives a track of −12, so each button gets 10.
    button1_.rect = show_button1_ ? make(start, start + button, thickness) : make(start, start, 0);
    button2_.rect = show_button2_ ? make(end - button, end, thickness) : make(end, end, 0);
    // An all-zero thumb marks "no room"; PaintThumb and PaintRail then skip it.
    thumb_.rect = {};
  }
}

// --- Painting ---

UiString CScrollBarUI::ModifierFor(const Rect& rect) const {
  const auto unscale = [this](int64_t v) {
    // The value is saturated to 32 bits and, when a manager exists, converted back to 100 % scale,
    // so the modifier is in markup units relative to the bar's top-left.
    const int32_t pixels = platform::Saturate(v);
    return manager_ ? manager_->GetDpiScaler().UnscaleValue(pixels) : pixels;
  };
  return DestModifier({unscale(int64_t{rect.left} - item_.left), unscale(int64_t{rect.top} - item_.top),
                       unscale(int64_t{rect.right} - item_.left), unscale(int64_t{rect.bottom} - item_.top)});
}

bool CScrollBarUI::PaintPart(platform::DeviceContext& dc, uint32_t& state, const StateImages& images,
                             const Rect* rect) {
  // The caller's stored state is updated, so the disabled bit always follows IsEnabled at paint
  // time.
  state = IsEnabled() ? state & ~StateDisabled : state | StateDisabled;
  const UiString modifier = rect ? ModifierFor(*rect) : UiString();
  // Priority is disabled, then pushed, then hot. A chosen image that is empty or fails to draw
  // falls back to the normal image.
  const UiString* chosen = (state & StateDisabled) ? &images.disabled
                           : (state & StatePushed) ? &images.pushed
                           : (state & StateHot)    ? &images.hot
                                                   : nullptr;
  if (chosen && !chosen->empty() && DrawImage(dc, *chosen, modifier)) return true;
  return !images.normal.empty() && DrawImage(dc, images.normal, modifier);
}

void CScrollBarUI::PaintButton(platform::DeviceContext& dc, Part& button, bool shown) {
  if (!shown) return;
  // A button with no drawable image is outlined instead.
  if (!PaintPart(dc, button.state, button.images, &button.rect)) {
    CPainter::StrokeRect(dc, button.rect, kOutlineWidth, kOutlineColor);
  }
}

void CScrollBarUI::PaintThumb(platform::DeviceContext& dc) {
  if (thumb_.rect == Rect{}) return;
  if (!PaintPart(dc, thumb_.state, thumb_.images, &thumb_.rect)) {
    CPainter::StrokeRect(dc, thumb_.rect, kOutlineWidth, kOutlineColor);
  }
}

// The rail is as long as the bar's stored thickness, centred on the thumb.
void CScrollBarUI::PaintRail(platform::DeviceContext& dc) {
  if (thumb_.rect == Rect{}) return;
  Rect rail = thumb_.rect;
  const platform::Size stored = GetStoredFixedSize();
  if (horizontal_) {
    // The rail is centred on the thumb's middle along the bar and keeps the thumb's extent across
    // it. Example: a vertical thumb from 72 to 128 with a stored width of 16 gives a rail from 92
    // to 108.
    rail.left = platform::Saturate((int64_t{thumb_.rect.left} + thumb_.rect.right) / 2 - stored.cy / 2);
    rail.right = platform::Saturate(int64_t{rail.left} + stored.cy);
  } else {
    rail.top = platform::Saturate((int64_t{thumb_.rect.top} + thumb_.rect.bottom) / 2 - stored.cx / 2);
    rail.bottom = platform::Saturate(int64_t{rail.top} + stored.cx);
  }
  // The rail follows the thumb's state and has no outline fallback when no image draws.
  PaintPart(dc, thumb_.state, rail_, &rail);
}

bool CScrollBarUI::PaintContent(platform::DeviceContext& dc, const Rect&, CControlUI*) {
  PaintBackgroundColor(dc);
  PaintBackgroundImage(dc);
  // A null rectangle gives an empty modifier. The background images follow the thumb's state.
  PaintPart(dc, thumb_.state, background_, nullptr);
  PaintButton(dc, button1_, show_button1_);
  PaintButton(dc, button2_, show_button2_);
  PaintThumb(dc);
  // The rail is drawn after the thumb, so it lies on top of it.
  PaintRail(dc);
  PaintBorder(dc);
  return true;
}
