#pragma once
// What a row asks of the control that owns it: a list, a tree view or a combo box. IListUI
// adds what only lists have: a header, a body, multiple selection and expansion.

#include <cstdint>

#include "controls/lists/list_item_settings.h"
#include "platform/system/ui_string.h"

class CControlUI;
class CListHeaderUI;
class CListBodyUI;

// Supplies the texts and colours of text rows in place of their own.
class IListTextProvider {
 public:
  virtual ~IListTextProvider() = default;
  virtual UiString GetItemText(CControlUI* row, int row_index, int column) = 0;
  // state: 0 normal, 1 hot, 2 selected, 3 disabled.
  virtual uint32_t GetItemTextColor(CControlUI* row, int row_index, int column, int state) = 0;
};

class IListOwnerUI {
 public:
  // The kinds of owner a row can have.
  enum Kind { kList = 0, kCombo = 1, kTree = 2 };

  virtual ~IListOwnerUI() = default;
  virtual int GetListKind() const = 0;
  virtual ListItemSettings& GetItemSettings() = 0;
  // −1 when nothing is selected.
  virtual int GetCurrentSelection() const = 0;
  virtual bool SelectItem(int index, bool take_focus = false) = 0;
  virtual bool SelectItemMulti(int index, bool take_focus = false) = 0;
  // others: unselect every selected row except index instead of index itself.
  virtual bool UnselectItem(int index, bool others = false) = 0;
};

class IListUI : public IListOwnerUI {
 public:
  virtual void SelectAll() = 0;
  virtual void UnselectAll() = 0;
  virtual CListHeaderUI* GetHeader() const = 0;
  virtual CListBodyUI* GetBody() const = 0;
  virtual IListTextProvider* GetTextProvider() const = 0;
  virtual void SetTextProvider(IListTextProvider* provider) = 0;
  virtual bool ExpandItem(int index, bool expand = true) = 0;
  virtual int GetExpandedItem() const = 0;
  // Turning it off also clears the selection.
  virtual void SetMultiSelect(bool multi) = 0;
  virtual bool IsMultiSelect() const = 0;
  virtual int GetSelectionCount() const = 0;
  // The selected index after `after` in the selection, the first for a negative one; −1 at
  // the end.
  virtual int GetNextSelected(int after) const = 0;
};
