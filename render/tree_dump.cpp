#include "render/tree_dump.h"

#include <nlohmann/json.hpp>

#include "controls/buttons/button.h"
#include "controls/buttons/option.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/control_state.h"
#include "platform/system/ui_string.h"

namespace {

using Json = nlohmann::ordered_json;

struct StateName {
  uint32_t bit;
  const char* name;
};

constexpr StateName kStateNames[] = {
    {StateFocused, "focused"}, {StateSelected, "selected"}, {StateDisabled, "disabled"}, {StateHot, "hot"},
    {StatePushed, "pushed"},   {StateReadOnly, "readonly"}, {StateCaptured, "captured"},
};

// The state bits a control keeps: a button's state set, an option's selection, focus.
uint32_t StateBits(CControlUI& control) {
  uint32_t bits = control.IsFocused() ? uint32_t{StateFocused} : 0u;
  if (const auto* button = static_cast<CButtonUI*>(control.AsInterface(u"Button"))) bits |= button->GetButtonState();
  if (const auto* option = static_cast<COptionUI*>(control.AsInterface(u"Option")); option && option->IsSelected()) {
    bits |= StateSelected;
  }
  return bits;
}

Json StateNames(uint32_t bits) {
  Json names = Json::array();
  for (const auto& state : kStateNames) {
    if (bits & state.bit) names.push_back(state.name);
  }
  return names;
}

// Where the markup wrote the control; a part a control made for itself stands where its
// maker does. Null only for controls of no markup (the built-in layouts).
Json SourceJson(const CControlUI& control) {
  const CControlUI* written = &control;
  while (written && !written->Source()) written = written->GetParent();
  if (!written) return nullptr;
  const platform::SourcePlace& place = *written->Source();
  return {{"file", place.file}, {"line", place.line}, {"column", place.column}};
}

// The builder bounds the depth of the tree, so recursion here is bounded too.
Json ControlJson(CControlUI& control) {
  const platform::Rect rect = control.GetPos();
  Json node;
  node["class"] = platform::UiToUtf8(control.GetClassText());
  node["name"] = platform::UiToUtf8(control.GetName());
  node["text"] = platform::UiToUtf8(control.GetText());
  node["rect"] = {{"left", rect.left}, {"top", rect.top}, {"right", rect.right}, {"bottom", rect.bottom}};
  node["visible"] = control.IsVisible();
  node["enabled"] = control.IsEnabled();
  node["state"] = StateNames(StateBits(control));
  node["part"] = control.IsPart();
  node["source"] = SourceJson(control);
  // The children as painted, not as the child-list interface offers them: that leaves out a
  // list's header and body, and a child layout answers it not at all.
  Json children = Json::array();
  if (const auto* container = dynamic_cast<const CContainerUI*>(&control)) {
    for (CControlUI* child : container->PaintedChildren()) children.push_back(ControlJson(*child));
  }
  node["children"] = std::move(children);
  return node;
}

}  // namespace

std::string TreeJson(CControlUI& root, int width, int height) {
  Json tree;
  tree["width"] = width;
  tree["height"] = height;
  tree["root"] = ControlJson(root);
  // Texts are valid UTF-8 already; replacing keeps a dump from ever throwing.
  return tree.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
