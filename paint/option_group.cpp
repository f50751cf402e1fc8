/*
 * Records which controls belong to a group and which of them are selected, as two hash sets.
 * selected_ stays a subset of members_: MarkSelected ignores non-members and Remove erases from
 * both. SelectedOthers walks only selected_, so its cost depends on how many are selected, not on
 * the group's size.
 */
#include "paint/option_group.h"

#include "platform/system/work_counter.h"

void OptionGroup::Add(ManagedControl* option, bool selected) {
  members_.insert(option);
  MarkSelected(option, selected);
}

void OptionGroup::Remove(ManagedControl* option) {
  members_.erase(option);
  selected_.erase(option);
}

void OptionGroup::MarkSelected(ManagedControl* option, bool selected) {
  if (!members_.contains(option)) return;
  if (selected) {
    selected_.insert(option);
  } else {
    selected_.erase(option);
  }
}

std::vector<ManagedControl*> OptionGroup::SelectedOthers(const ManagedControl* option) const {
  std::vector<ManagedControl*> others;
  for (ManagedControl* member : selected_) {
    // One unit of work per selected member visited.
    platform::WorkCounter::Add(platform::WorkKind::kOptionGroupVisit);
    if (member != option) others.push_back(member);
  }
  return others;
}
