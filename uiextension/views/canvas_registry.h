#pragma once
// The process's vector canvases: one per window over its double buffer, an override stack
// through which bitmap renders and control layers take over all extended painting, the
// typefaces of each window, and which controls are layers or blur their backdrop.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "paint/canvas_bridge.h"
#include "platform/geometry/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/text/typeface.h"
#include "uiextension/views/extension_attributes.h"

class CControlUI;
class CPaintManagerUI;

class CanvasRegistry : public CanvasBridge {
 public:
  // Created on first use; installs itself as the paint manager's canvas bridge and its
  // invalidation rule in the control base.
  static CanvasRegistry& GetInstance();

  // The pushed canvas when there is one, for any manager; else the window's own canvas over
  // its double buffer (rebuilt when the buffer changed); none without a buffer.
  platform::Canvas* GetCanvas(CPaintManagerUI* manager);
  platform::Canvas& PushCanvas(uint8_t* pixels, int32_t width, int32_t height) override;
  void PopCanvas() override;

  void AddLayerControl(CControlUI* control);
  void RemoveLayerControl(CControlUI* control);
  bool IsLayerControl(const CControlUI* control) const;

  void SetBackdropBlur(CControlUI* control, float x, float y);
  void RemoveBackdropBlur(CControlUI* control);
  // The update rectangle widened by twice the blur of the first visible backdrop-blur control
  // whose paint extent it meets, cut to that extent; none when it meets no such control.
  std::optional<platform::Rect> BackdropRepaintRect(CPaintManagerUI* manager, const platform::Rect& update) const;

  // The typeface of a font of the manager's font table, made once per face and style.
  std::shared_ptr<const platform::Typeface> TypefaceFor(CPaintManagerUI* manager, int32_t font_id);

  // The window canvas for the manager's buffer, made the same way as GetCanvas makes it but
  // kept in the given map (the render pool's workers keep their own).
  struct WindowCanvas {
    std::unique_ptr<platform::Canvas> canvas;
    uint64_t identity = 0;
  };
  using WindowCanvasMap = std::map<CPaintManagerUI*, WindowCanvas>;
  static platform::Canvas* WindowCanvasFor(CPaintManagerUI* manager, WindowCanvasMap& map);

 private:
  CanvasRegistry();
  static void InvalidateWithLayers(CControlUI& control);

  WindowCanvasMap window_canvases_;
  std::map<CPaintManagerUI*, std::map<std::pair<std::string, int>, std::shared_ptr<const platform::Typeface>>>
      typefaces_;
  std::vector<std::shared_ptr<platform::Canvas>> override_stack_;
  std::map<CPaintManagerUI*, std::map<CControlUI*, BlurSize>> backdrop_blurs_;
  std::map<CPaintManagerUI*, std::set<const CControlUI*>> layer_controls_;
};
