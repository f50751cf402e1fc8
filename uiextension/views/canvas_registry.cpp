/*
 * Keeps the process-wide registry of vector canvases used by extended painting. Canvases pushed on
 * the override stack take precedence for every manager; otherwise each paint manager gets one
 * cached canvas laid over its offscreen buffer. The registry also records layer controls and
 * backdrop-blur controls per manager and caches typefaces. Its constructor registers it as the
 * paint manager's canvas bridge and as the control invalidation rule, so those hooks act only once
 * GetInstance has run.
 */
#include "uiextension/views/canvas_registry.h"

#include <algorithm>
#include <cmath>

#include "controls/control.h"
#include "paint/paint_manager.h"

CanvasRegistry& CanvasRegistry::GetInstance() {
  static CanvasRegistry* registry = new CanvasRegistry();  // lives until the process ends
  return *registry;
}

CanvasRegistry::CanvasRegistry() {
  CPaintManagerUI::SetCanvasBridge(this);
  CControlUI::SetInvalidateRule(&CanvasRegistry::InvalidateWithLayers);
}

platform::Canvas* CanvasRegistry::GetCanvas(CPaintManagerUI* manager) {
  if (!override_stack_.empty()) return override_stack_.back().get();
  // This is checked before WindowCanvasFor inserts the entry, so the destroy callback is added
  // once for each new entry.
  const bool is_new = manager && !window_canvases_.contains(manager);
  platform::Canvas* canvas = WindowCanvasFor(manager, window_canvases_);
  if (canvas && is_new) {
    // The canvas goes with the tree it paints.
    if (auto* root = dynamic_cast<CControlUI*>(manager->GetRoot())) {
      // Dropping the entry with the root's destruction keeps a stale manager pointer from matching
      // a later lookup.
      root->AddDestroyCallback([this, manager] { window_canvases_.erase(manager); });
    }
  }
  return canvas;
}

platform::Canvas* CanvasRegistry::WindowCanvasFor(CPaintManagerUI* manager, WindowCanvasMap& map) {
  if (!manager) return nullptr;
  const CPaintManagerUI::OffscreenBuffer& buffer = manager->GetOffscreenBuffer();
  if (!buffer.pixels) return nullptr;
  if (auto found = map.find(manager); found != map.end()) {
    // identity shows whether the buffer is still the one the canvas was made over; on a mismatch
    // the old canvas is discarded and a new one is built.
    if (found->second.identity == buffer.identity) return found->second.canvas.get();
    map.erase(found);
  }
  const platform::Rect client = manager->GetWindow() ? manager->GetWindow()->ClientRect() : platform::Rect{};
  const int32_t w = client.Width(), h = client.Height();
  auto canvas = std::make_unique<platform::Canvas>(buffer.pixels, w, h, w * 4);
  // The buffer's rows run bottom up, and a right-to-left window mirrors x.
  const bool rtl = manager->IsPaintLayoutRightToLeft();
  // The point (x, y) maps to (x, h - y), or to (w - x, h - y) with rtl. For example, with w = 200
  // and h = 100 in left-to-right layout, y = 0 lands on buffer row 100 and y = 100 on row 0.
  canvas->Translate(rtl ? static_cast<float>(w) : 0.0f, static_cast<float>(h));
  canvas->Scale(rtl ? -1.0f : 1.0f, -1.0f);
  platform::Canvas* result = canvas.get();
  map[manager] = {std::move(canvas), buffer.identity};
  return result;
}

platform::Canvas& CanvasRegistry::PushCanvas(uint8_t* pixels, int32_t width, int32_t height) {
  override_stack_.push_back(std::make_shared<platform::Canvas>(pixels, width, height, width * 4));
  return *override_stack_.back();
}

void CanvasRegistry::PopCanvas() {
  if (!override_stack_.empty()) override_stack_.pop_back();
}

void CanvasRegistry::AddLayerControl(CControlUI* control) { layer_controls_[control->GetManager()].insert(control); }

void CanvasRegistry::RemoveLayerControl(CControlUI* control) {
  if (auto found = layer_controls_.find(control->GetManager()); found != layer_controls_.end()) {
    found->second.erase(control);
  }
}

bool CanvasRegistry::IsLayerControl(const CControlUI* control) const {
  const auto found = layer_controls_.find(control->GetManager());
  return found != layer_controls_.end() && found->second.contains(control);
}

void CanvasRegistry::SetBackdropBlur(CControlUI* control, float x, float y) {
  backdrop_blurs_[control->GetManager()][control] = {x, y};
}

void CanvasRegistry::RemoveBackdropBlur(CControlUI* control) {
  if (auto found = backdrop_blurs_.find(control->GetManager()); found != backdrop_blurs_.end()) {
    found->second.erase(control);
  }
}

std::optional<platform::Rect> CanvasRegistry::BackdropRepaintRect(CPaintManagerUI* manager,
                                                                  const platform::Rect& update) const {
  const auto found = backdrop_blurs_.find(manager);
  if (found == backdrop_blurs_.end()) return std::nullopt;
  const int32_t scale = manager ? manager->GetDpiScaler().ScalePercent() : 100;
  for (const auto& [control, blur] : found->second) {
    if (!control->IsVisible()) continue;
    const platform::Rect extent = control->GetPaintExtent();
    if (update.Intersect(extent).IsEmpty()) continue;
    // At 150 percent a blur of 4.5 scales to 6.75 and rounds up to 7. Non-finite results read as
    // 0, and huge ones are held to ±1e9, so the int64 sums below cannot overflow.
    auto reach = [scale](float v) {
      const double scaled = scale == 100 ? double{v} : double{v} * scale / 100.0;
      return std::isfinite(scaled) ? static_cast<int64_t>(std::clamp(std::ceil(scaled), -1e9, 1e9)) : int64_t{0};
    };
    const int64_t dx = 2 * reach(blur.x), dy = 2 * reach(blur.y);
    // For example, update {10,10,20,20} with dx = dy = 14 widens to {-4,-4,34,34}, which is then
    // cut to the control's extent.
    const platform::Rect widened = platform::Rect::FromWide(int64_t{update.left} - dx, int64_t{update.top} - dy,
                                                            int64_t{update.right} + dx, int64_t{update.bottom} + dy);
    // Only the first qualifying control, in pointer order of the map, is used; others are not
    // merged in.
    return widened.Intersect(extent);
  }
  return std::nullopt;
}

std::shared_ptr<const platform::Typeface> CanvasRegistry::TypefaceFor(CPaintManagerUI* manager, int32_t font_id) {
  if (!manager) return nullptr;
  const FontRecord* record = manager->FontRecordById(font_id);
  if (!record) return nullptr;
  // Bit 0 marks bold and bit 1 italic, so bold italic gives 3.
  const int style = (record->bold ? 1 : 0) | (record->italic ? 2 : 0);
  auto key = std::pair{platform::UiToUtf8(record->face), style};
  auto& faces = typefaces_[manager];
  if (auto found = faces.find(key); found != faces.end()) return found->second;
  auto typeface = platform::Typeface::MakeFromName(key.first, style);
  // A failed creation is not cached, so the next call tries MakeFromName again.
  if (typeface) faces.emplace(std::move(key), typeface);
  return typeface;
}

// A control's repaint marks the layers it paints into for repainting and is cut by every
// ancestor's paint extent.
void CanvasRegistry::InvalidateWithLayers(CControlUI& control) {
  if (!control.IsVisible()) return;
  CanvasRegistry& registry = GetInstance();
  platform::Rect dirty = control.GetPaintExtent();
  // A layer control's own change marks its own layer for repainting too.
  if (registry.IsLayerControl(&control)) control.SetAttribute(u"repaintlayer", u"true");
  for (CControlUI* p = control.GetParent(); p; p = p->GetParent()) {
    dirty = dirty.Intersect(p->GetPaintExtent());
    // Once an ancestor's extent leaves nothing visible, no invalidation is issued and the
    // ancestors further up are not flagged.
    if (dirty.IsEmpty()) return;
    if (registry.IsLayerControl(p)) p->SetAttribute(u"repaintlayer", u"true");
  }
  if (CPaintManagerUI* manager = control.GetManager()) manager->Invalidate(dirty);
}
