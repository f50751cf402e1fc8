#pragma once
// The options sharing one group name in a window, and which of them are selected: selecting
// one finds the others to deselect among the selected alone, so that a group of many options
// costs no more per selection than a small one.

#include <cstddef>
#include <unordered_set>
#include <vector>

class ManagedControl;

class OptionGroup {
 public:
  // Joining twice keeps one entry.
  void Add(ManagedControl* option, bool selected);
  void Remove(ManagedControl* option);
  // Whether a member is selected now; options outside the group are not recorded.
  void MarkSelected(ManagedControl* option, bool selected);
  // The selected members other than option, as a copy: deselecting them changes the record.
  std::vector<ManagedControl*> SelectedOthers(const ManagedControl* option) const;

  size_t MemberCount() const { return members_.size(); }
  bool IsEmpty() const { return members_.empty(); }
  const std::unordered_set<ManagedControl*>& Members() const { return members_; }

 private:
  std::unordered_set<ManagedControl*> members_;
  std::unordered_set<ManagedControl*> selected_;
};
