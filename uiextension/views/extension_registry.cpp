#include "uiextension/views/extension_registry.h"

#include "markup/control_factory.h"
#include "uiextension/views/canvas_registry.h"
#include "uiextension/views/extension_classes.h"

namespace {

struct ExtensionClass {
  const char16_t* name;
  CreateControlFn create;
};

// Classes over bases the toolkit does not have yet are absent until those bases exist;
// each comes back as a row at its place.
constexpr ExtensionClass kExtensionClasses[] = {
    {u"CControlExUI", CreateControlOf<CControlExUI>},
    {u"CHorizontalLayoutExUI", CreateControlOf<CHorizontalLayoutExUI>},
    {u"CVerticalLayoutExUI", CreateControlOf<CVerticalLayoutExUI>},
    {u"CContainerExUI", CreateControlOf<CContainerExUI>},
    {u"COptionExUI", CreateControlOf<COptionExUI>},
    {u"CLabelExUI", CreateControlOf<CLabelExUI>},
    {u"CListHeaderExUI", CreateControlOf<CListHeaderExUI>},
    {u"CTextExUI", CreateControlOf<CTextExUI>},
    {u"CCheckBoxExUI", CreateControlOf<CCheckBoxExUI>},
    {u"CTabLayoutExUI", CreateControlOf<CTabLayoutExUI>},
    {u"CProgressExUI", CreateControlOf<CProgressExUI>},
    {u"CList2ExUI", CreateControlOf<CList2ExUI>},
    {u"CListContainerElementExUI", CreateControlOf<CListContainerElementExUI>},
    {u"CListLabelElementExUI", CreateControlOf<CListLabelElementExUI>},
    {u"CTileLayoutExUI", CreateControlOf<CTileLayoutExUI>},
    {u"CHBoxUI", CreateControlOf<CHorizontalLayoutUI>},
    {u"CHBoxExUI", CreateControlOf<CHBoxExUI>},
    {u"CVBoxUI", CreateControlOf<CVerticalLayoutUI>},
    {u"CVBoxExUI", CreateControlOf<CVBoxExUI>},
};

}  // namespace

void RegisterExtensionControls() {
  CanvasRegistry::GetInstance();  // binds the canvases to bitmap renders from now on
  CControlFactory& factory = CControlFactory::GetInstance();
  for (const auto& entry : kExtensionClasses) factory.RegisterControl(entry.name, entry.create);
}
