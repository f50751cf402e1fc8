#pragma once
// Menus are lists: CMenuUI is the list of a pop-up menu, CMenuElementUI one of its rows. A row
// shows its background and text with the menu's item settings, an icon at its left and, when
// it holds a sub-menu, an arrow at its right; a row marked as a line is a separator. The menu
// elements inside a row are its sub-menu: they show only in the sub-menu's own pop-up, which
// exists only during interaction, so they are kept apart from the row's other children.
//
// Row attributes: "linetype" ("true": a separator), "linecolor", "icon" and "expandicon"
// (image descriptors; an icon without a destination of its own sits in a square at the row's
// left, and without an expand icon the arrow is a small triangle in the text colour).

#include <cstdint>
#include <vector>

#include "controls/lists/list.h"
#include "controls/lists/list_container_element.h"
#include "platform/system/ui_string.h"

class CMenuUI : public CListUI {
 public:
  // A menu shows no header unless its markup asks for one.
  CMenuUI();

  UiString GetClassText() const override { return u"MenuUI"; }
  void* AsInterface(UiStringView name) override;
};

class CMenuElementUI : public CListContainerElementUI {
 public:
  CMenuElementUI() = default;
  ~CMenuElementUI() override;

  UiString GetClassText() const override { return u"MenuElementUI"; }
  void* AsInterface(UiStringView name) override;
  void SetAttribute(UiStringView name, UiStringView value) override;

  // Menu elements join the sub-menu; anything else is an ordinary child.
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;

  // A separator's line alone; else, clipped to the row, its background, text, icon, arrow
  // and ordinary children (none of the container's own layers).
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;
  // The row's text with the menu's item settings, as a label row paints it.
  void PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) override;

  bool IsLine() const { return line_; }
  uint32_t GetLineColor() const { return line_color_; }
  const UiString& GetIcon() const { return icon_; }
  int GetSubMenuCount() const { return static_cast<int>(sub_menu_.size()); }
  CControlUI* GetSubMenuItem(int index) const;

 private:
  void PaintLine(platform::DeviceContext& dc);
  void PaintIcon(platform::DeviceContext& dc);
  void PaintExpandArrow(platform::DeviceContext& dc);

  bool line_ = false;
  uint32_t line_color_ = 0;
  UiString icon_;
  UiString expand_icon_;
  std::vector<CControlUI*> sub_menu_;
};
