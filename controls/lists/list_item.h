#pragma once
// What a list asks of its rows (IListItemUI), and ListRow, the part all rows share: their
// place in the owner, their selected and expanded flags and their own state bits.

#include <cstdint>

#include "controls/lists/list_owner.h"
#include "platform/geometry/geometry.h"
#include "platform/graphics/device_context.h"

class CControlUI;

class IListItemUI {
 public:
  virtual ~IListItemUI() = default;
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int index) = 0;
  virtual IListOwnerUI* GetOwner() const = 0;
  // The owner's "IListOwner" interface; none for a control that has none.
  virtual void SetOwner(CControlUI* owner) = 0;
  virtual bool IsSelected() const = 0;
  virtual bool Select(bool select = true) = 0;
  // Sets the flag without telling the owner.
  virtual bool SelectMulti(bool select = true) = 0;
  virtual bool IsExpanded() const = 0;
  virtual bool Expand(bool expand = true) = 0;
  virtual void PaintItemText(platform::DeviceContext& dc, const platform::Rect& rect) = 0;
};

class ListRow : public IListItemUI {
 public:
  int GetIndex() const override { return index_; }
  void SetIndex(int index) override { index_ = index; }
  IListOwnerUI* GetOwner() const override { return owner_; }
  CControlUI* GetOwnerControl() const { return owner_control_; }
  void SetOwner(CControlUI* owner) override;
  bool IsSelected() const override { return selected_; }
  bool Select(bool select = true) override;
  bool SelectMulti(bool select = true) override;
  bool IsExpanded() const override { return expanded_; }
  // Rows of plain lists and trees never expand.
  bool Expand(bool) override { return false; }

  // Only the hot bit is used; mouse tracking sets it in a live window.
  uint32_t GetRowState() const { return row_state_; }
  void SetRowState(uint32_t state) { row_state_ = state; }

 protected:
  // The control this row is.
  virtual CControlUI& RowControl() = 0;
  // Runs when Select takes the selection away, before the row repaints.
  virtual void OnUnselected() {}

 private:
  int index_ = -1;
  IListOwnerUI* owner_ = nullptr;
  CControlUI* owner_control_ = nullptr;
  bool selected_ = false;
  bool expanded_ = false;
  uint32_t row_state_ = 0;
};
