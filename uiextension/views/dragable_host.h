#pragma once
// CDragableHostUI: an extended container that the pointer can move or resize by its edges.
// A render dispatches no pointer events, so it paints where the layout put it; the hit
// zones and the drag step are what a live window would use.

#include <cstdint>

#include "controls/container.h"
#include "uiextension/views/skia_control.h"

class CDragableHostUI : public SkiaControl<CContainerUI, false> {
 public:
  // The hit-test codes of the zones.
  enum Zone : int32_t {
    kInside = 1, kLeft = 10, kRight = 11, kTop = 12, kTopLeft = 13, kTopRight = 14,
    kBottom = 15, kBottomLeft = 16, kBottomRight = 17,
  };

  // "drag_area_size" (name exact) is stored and passed on.
  void SetAttribute(UiStringView name, UiStringView value) override;
  int32_t GetDragAreaSize() const { return drag_area_size_; }

  // The zone of a point: edge bands `drag_area_size` wide (scaled) and the inside.
  Zone HitZone(platform::Point point) const;
  // A drag that began in zone at start and moved to point: the fixed offset and size change
  // by the unscaled distance as the zone says.
  void DragStep(Zone zone, platform::Point start, platform::Point point);

 private:
  int32_t drag_area_size_ = 4;
};
