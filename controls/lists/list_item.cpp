/*
 * ListRow keeps a row's place in its owner and offers two ways of selecting. Select keeps the
 * owner's selection in step with the row's flag. SelectMulti changes only the flag and repaints.
 */
#include "controls/lists/list_item.h"

#include "controls/control.h"

void ListRow::SetOwner(CControlUI* owner) {
  owner_control_ = owner;
  // A null owner, or one that does not answer "IListOwner", leaves owner_ null, and Select then
  // changes only the flag.
  owner_ = owner ? static_cast<IListOwnerUI*>(owner->AsInterface(u"IListOwner")) : nullptr;
}

// Selecting a row first takes the selection from every other row of the owner.
bool ListRow::Select(bool select) {
  CControlUI& self = RowControl();
  if (!self.IsEnabled()) return false;
  if (owner_) owner_->UnselectItem(index_, true);
  if (select == selected_) return true;
  selected_ = select;
  if (owner_) {
    if (select) {
      owner_->SelectItem(index_, false);
    } else {
      owner_->UnselectItem(index_, false);
    }
  }
  if (!select) OnUnselected();
  self.Invalidate();
  return true;
}

bool ListRow::SelectMulti(bool select) {
  CControlUI& self = RowControl();
  if (!self.IsEnabled()) return false;
  if (select != selected_) {
    selected_ = select;
    self.Invalidate();
  }
  return true;
}
