#pragma once
// Rows of a list that are single controls: CListElementUI, the row base; CListLabelElementUI,
// a row showing one text; CListTextElementUI, a row showing one text per column. These rows
// paint only their row background and their text, with the list's item settings.

#include <array>
#include <cstdint>
#include <vector>

#include "controls/control.h"
#include "controls/lists/list_item.h"
#include "controls/lists/list_row_background.h"
#include "platform/system/ui_string.h"

class CListElementUI : public CControlUI, public ListRow {
 public:
  UiString GetClassText() const override { return u"ListElementUI"; }
  void* AsInterface(UiStringView name) override;
  // "selected" selects the row whatever its value.
  void SetAttribute(UiStringView name, UiStringView value) override;
  void PaintItemText(platform::DeviceContext&, const platform::Rect&) override {}

 protected:
  CControlUI& RowControl() override { return *this; }
  RowLook Look() const;
  // The owner's settings; none without an owner.
  ListItemSettings* Settings() const;
  // Fixed height, or the settings font's height with room around it.
  int32_t RowHeight(const ListItemSettings& settings) const;
};

class CListLabelElementUI : public CListElementUI {
 public:
  UiString GetClassText() const override { return u"ListLabelElementUI"; }
  void* AsInterface(UiStringView name) override;
  // As wide as offered unless fixed; (0, 0) without an owner.
  platform::Size MeasureSize(platform::Size available) override;
  // The row background, then the text; none of the control's own layers.
  bool PaintContent(platform::DeviceContext& dc, const platform::Rect& dirty, CControlUI* stop) override;
  void PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) override;
  // With the settings' colours and images by state; the extension layer paints it on its canvas.
  virtual void PaintItemBackground(platform::DeviceContext& dc);

 protected:
  // The settings' text colour for the row's state.
  uint32_t TextColorFor(const ListItemSettings& settings) const;
};

class CListTextElementUI : public CListLabelElementUI {
 public:
  static constexpr int kMaxLinks = 8;

  UiString GetClassText() const override { return u"ListTextElementUI"; }
  void* AsInterface(UiStringView name) override;
  platform::Size MeasureSize(platform::Size available) override;
  // One text per column of the settings, from the owner's text provider when it has one.
  void PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) override;

  // Column texts are set by code only; markup's `text` is the control text, not painted.
  UiString GetColumnText(int column) const;
  void SetColumnText(int column, UiStringView text);
  void SetColumnTextColor(int column, uint32_t color);
  int GetLinkCount() const { return link_count_; }
  const platform::Rect& GetLinkRect(int index) const { return link_rects_[static_cast<size_t>(index)]; }

 private:
  uint32_t ColumnColor(const ListItemSettings& settings, int column) const;

  std::vector<UiString> texts_;
  std::vector<uint32_t> colors_;
  std::array<platform::Rect, kMaxLinks> link_rects_{};
  std::array<UiString, kMaxLinks> link_texts_;
  int link_count_ = 0;
};
