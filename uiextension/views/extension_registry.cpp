/*
 * Registers markup class names with the control factory, each paired with a function that builds
 * that class. One constant table holds the extension layer's names in start-up order. The aliases
 * CHBoxUI and CVBoxUI build the plain horizontal and vertical layouts, while their Ex forms build
 * the extended ones. RegisterExtensionControls reads that table after touching the canvas
 * registry. RegisterRenderCommandControls wraps it between the round button and the ring control.
 */
#include "uiextension/views/extension_registry.h"

#include "markup/control_factory.h"
#include "uiextension/views/canvas_registry.h"
#include "uiextension/views/extension_classes.h"
#include "uiextension/views/bitmap_image_view.h"
#include "uiextension/views/dragable_host.h"
#include "uiextension/views/gradient_border_view.h"
#include "uiextension/views/my_ring.h"
#include "uiextension/views/ring_ex.h"
#include "uiextension/views/round_button.h"

namespace {

// One table row: the name that markup uses and the function the factory calls to build that
// control.
struct ExtensionClass {
  const char16_t* name;
  CreateControlFn create;
};

// Row order is the order of registration.
constexpr ExtensionClass kExtensionClasses[] = {
    {u"CControlExUI", CreateControlOf<CControlExUI>},
    {u"CEditExUI", CreateControlOf<CEditExUI>},
    {u"CRichEditExUI", CreateControlOf<CRichEditExUI>},
    {u"CHorizontalLayoutExUI", CreateControlOf<CHorizontalLayoutExUI>},
    {u"CVerticalLayoutExUI", CreateControlOf<CVerticalLayoutExUI>},
    {u"CContainerExUI", CreateControlOf<CContainerExUI>},
    {u"COptionExUI", CreateControlOf<COptionExUI>},
    {u"CLabelExUI", CreateControlOf<CLabelExUI>},
    {u"CListHeaderExUI", CreateControlOf<CListHeaderExUI>},
    {u"CComboExUI", CreateControlOf<CComboExUI>},
    {u"CTextExUI", CreateControlOf<CTextExUI>},
    {u"CCheckBoxExUI", CreateControlOf<CCheckBoxExUI>},
    {u"CTabLayoutExUI", CreateControlOf<CTabLayoutExUI>},
    {u"CProgressExUI", CreateControlOf<CProgressExUI>},
    {u"CList2ExUI", CreateControlOf<CList2ExUI>},
    {u"CListContainerElementExUI", CreateControlOf<CListContainerElementExUI>},
    {u"CListLabelElementExUI", CreateControlOf<CListLabelElementExUI>},
    {u"CTileLayoutExUI", CreateControlOf<CTileLayoutExUI>},
    {u"CRingExUI", CreateControlOf<CRingExUI>},
    {u"CGradientBorderViewUI", CreateControlOf<CGradientBorderViewUI>},
    {u"CBitmapImageViewUI", CreateControlOf<CBitmapImageViewUI>},
    {u"CDragableHostUI", CreateControlOf<CDragableHostUI>},
    {u"CHBoxUI", CreateControlOf<CHorizontalLayoutUI>},
    {u"CHBoxExUI", CreateControlOf<CHBoxExUI>},
    {u"CVBoxUI", CreateControlOf<CVerticalLayoutUI>},
    {u"CVBoxExUI", CreateControlOf<CVBoxExUI>},
};

}  // namespace

void RegisterExtensionControls() {
  CanvasRegistry::GetInstance();  // binds the canvases to bitmap renders from now on
  CControlFactory& factory = CControlFactory::GetInstance();
  // Every row goes, in table order, to the single factory instance fetched above.
  for (const auto& entry : kExtensionClasses) factory.RegisterControl(entry.name, entry.create);
}

void RegisterRenderCommandControls() {
  // Goes before the table and CMYRingUI after it, which is the order the render command relies on
  // at start-up.
  CControlFactory::GetInstance().RegisterControl(u"CRoundButtonUI", CreateControlOf<CRoundButtonUI>);
  RegisterExtensionControls();
  CControlFactory::GetInstance().RegisterControl(u"CMYRingUI", CreateControlOf<CMYRingUI>);
}
