#include "markup/control_factory.h"

#include "controls/button.h"
#include "controls/child_layout.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/label.h"
#include "controls/linear_layout.h"
#include "controls/list.h"
#include "controls/list_container_element.h"
#include "controls/list_element.h"
#include "controls/list_header.h"
#include "controls/option.h"
#include "controls/progress.h"
#include "controls/scroll_bar.h"
#include "controls/slider.h"
#include "controls/tab_layout.h"
#include "controls/tile_layout.h"
#include "controls/tree_view.h"

CControlFactory& CControlFactory::GetInstance() {
  static CControlFactory instance;
  return instance;
}

// The toolkit's own classes, in their registration order.
CControlFactory::CControlFactory() {
  RegisterControl(u"CControlUI", CreateControlOf<CControlUI>);
  RegisterControl(u"CContainerUI", CreateControlOf<CContainerUI>);
  RegisterControl(u"CButtonUI", CreateControlOf<CButtonUI>);
  RegisterControl(u"CLabelUI", CreateControlOf<CLabelUI>);
  RegisterControl(u"CListUI", CreateControlOf<CListUI>);
  RegisterControl(u"CListHeaderUI", CreateControlOf<CListHeaderUI>);
  RegisterControl(u"CListHeaderItemUI", CreateControlOf<CListHeaderItemUI>);
  RegisterControl(u"CListLabelElementUI", CreateControlOf<CListLabelElementUI>);
  RegisterControl(u"CListTextElementUI", CreateControlOf<CListTextElementUI>);
  RegisterControl(u"CListContainerElementUI", CreateControlOf<CListContainerElementUI>);
  RegisterControl(u"COptionUI", CreateControlOf<COptionUI>);
  RegisterControl(u"CCheckBoxUI", CreateControlOf<CCheckBoxUI>);
  RegisterControl(u"CProgressUI", CreateControlOf<CProgressUI>);
  RegisterControl(u"CScrollBarUI", CreateControlOf<CScrollBarUI>);
  RegisterControl(u"CSliderUI", CreateControlOf<CSliderUI>);
  RegisterControl(u"CTextUI", CreateControlOf<CTextUI>);
  RegisterControl(u"CTreeNodeUI", CreateControlOf<CTreeNodeUI>);
  RegisterControl(u"CTreeViewUI", CreateControlOf<CTreeViewUI>);
  RegisterControl(u"CAnimationTabLayoutUI", CreateControlOf<CAnimationTabLayoutUI>);
  RegisterControl(u"CChildLayoutUI", CreateControlOf<CChildLayoutUI>);
  RegisterControl(u"CHorizontalLayoutUI", CreateControlOf<CHorizontalLayoutUI>);
  RegisterControl(u"CTabLayoutUI", CreateControlOf<CTabLayoutUI>);
  RegisterControl(u"CTileLayoutUI", CreateControlOf<CTileLayoutUI>);
  RegisterControl(u"CVerticalLayoutUI", CreateControlOf<CVerticalLayoutUI>);
}

void CControlFactory::RegisterControl(UiString class_name, CreateControlFn create) {
  classes_.try_emplace(platform::AsciiLowered(class_name), create);
}

CControlUI* CControlFactory::CreateControl(UiString class_name) const {
  const auto found = classes_.find(platform::AsciiLowered(class_name));
  return found == classes_.end() ? nullptr : found->second();
}
