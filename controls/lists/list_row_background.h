#pragma once
// The background of a list row: a colour and an image chosen by the row's state from the
// list's item settings, its own background image, and the grid lines. The toolkit draws it
// with the device context; the extension layer hands in its canvas drawing.

#include <cstdint>

#include "controls/lists/list_item_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/system/ui_string.h"

class CControlUI;

// Where the colour and images go.
class RowBackgroundDrawer {
 public:
  virtual ~RowBackgroundDrawer() = default;
  // Fills the row rectangle.
  virtual void Fill(uint32_t color) = 0;
  // False when the image could not be drawn.
  virtual bool Draw(UiStringView image) = 0;
};

// Fills and draws through the row's own device-context steps.
class GdiRowBackground : public RowBackgroundDrawer {
 public:
  GdiRowBackground(platform::DeviceContext& dc, CControlUI& row) : dc_(dc), row_(row) {}
  void Fill(uint32_t color) override;
  bool Draw(UiStringView image) override;

 private:
  platform::DeviceContext& dc_;
  CControlUI& row_;
};

// The row as its background sees it.
struct RowLook {
  int index = -1;
  bool hot = false;
  bool selected = false;
  bool enabled = true;
};

// The grid lines are device-context lines whatever the drawer.
void PaintRowBackground(platform::DeviceContext& dc, CControlUI& row, const RowLook& look,
                        const ListItemSettings& settings, RowBackgroundDrawer& draw);
