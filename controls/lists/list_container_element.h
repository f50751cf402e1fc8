#pragma once
// CListContainerElementUI: a list row holding any controls, laid out as a row and aligned
// to the list's columns. With a fixed width in a plain list, rows flow into a grid.

#include "controls/layouts/linear_layout.h"
#include "controls/lists/list_item.h"
#include "controls/lists/list_row_background.h"

class CListContainerElementUI : public CHorizontalLayoutUI, public ListRow {
 public:
  UiString GetClassText() const override { return u"ListContainerElementUI"; }
  void* AsInterface(UiStringView name) override;
  // "selected" selects the row whatever its value.
  void SetAttribute(UiStringView name, UiStringView value) override;
  // Without an owner the row is not placed at all.
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  // The row background, then the container's own layers and children.
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;
  void PaintItemText(platform::DeviceContext&, const platform::Rect&) override {}
  // With the list's colours and images by state; the extension layer paints it on its canvas.
  virtual void PaintItemBackground(platform::DeviceContext& dc);

 protected:
  CControlUI& RowControl() override { return *this; }
  // An unselected container row clears the whole selection of its list.
  void OnUnselected() override;
  RowLook Look() const;

 private:
  // Moves the row into its grid cell when it has a fixed width in a plain list.
  platform::Rect GridCell(const platform::Rect& rect) const;
  // Child i takes the horizontal extent of header column i.
  void AlignToColumns();
};
