/*
 * Walks a built control tree in the order it is painted and warns about each name that is given at
 * a second markup place. It uses the source places the builder recorded, and any warning raised
 * during one control's check carries that control's place.
 */
#include "render/layout_checks.h"

#include <map>
#include <string>

#include "controls/container.h"
#include "controls/control.h"
#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"

namespace {

// Formats a place as "file:line:column", for example "main.xml:12:5".
std::string PlaceText(const platform::SourcePlace& place) {
  return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
}

struct TreeCheck {
  // Holds the first place each name was seen at. The pointers point into the controls' own places,
  // which live as long as the tree, and the tree outlives the check.
  std::map<UiString, const platform::SourcePlace*> named;

  // The builder bounds the depth of the tree, so this recursion is bounded too.
  void Visit(const CControlUI& control) {
    const platform::SourcePlace* source = control.Source();
    if (source) {
      // This place is scoped to the if block, so it ends before the children are visited and each
      // child reports under its own place.
      const platform::WarningSink::Place place(source);
      CheckName(control, *source);
    }
    if (const auto* container = dynamic_cast<const CContainerUI*>(&control)) {
      for (const CControlUI* child : container->PaintedChildren()) Visit(*child);
    }
  }

  void CheckName(const CControlUI& control, const platform::SourcePlace& source) {
    const UiString& name = control.GetName();
    if (name.empty()) return;
    const auto emplaced = named.try_emplace(name, &source);
    const platform::SourcePlace& first = *emplaced.first->second;
    // try_emplace keeps the first place. A later control with the same file and order is the same
    // markup place again, so it is not a second naming.
    if (emplaced.second || (first.file == source.file && first.order == source.order)) return;
    platform::WarningSink::Report(platform::WarningCode::kDuplicateName, [&] {
      return platform::WarningSink::CurrentPlace() + "name " + platform::Quoted(name) + " is given at " +
             PlaceText(first) + " already";
    });
  }
};

}  // namespace

void CheckLaidOutTree(CControlUI& root) {
  // With warnings off, no map is built and the tree is not walked.
  if (!platform::WarningSink::IsOn()) return;
  TreeCheck check;
  check.Visit(root);
}
