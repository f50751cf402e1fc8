#include "markup/control_factory.h"

#include "controls/button.h"
#include "controls/child_layout.h"
#include "controls/color_palette.h"
#include "controls/combo.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/date_time.h"
#include "controls/edit.h"
#include "controls/embedded_host.h"
#include "controls/fade_button.h"
#include "controls/gif_anim.h"
#include "controls/group_box.h"
#include "controls/hot_key.h"
#include "controls/ip_address.h"
#include "controls/label.h"
#include "controls/linear_layout.h"
#include "controls/list.h"
#include "controls/list_container_element.h"
#include "controls/list_element.h"
#include "controls/list_ex.h"
#include "controls/list_header.h"
#include "controls/menu.h"
#include "controls/option.h"
#include "controls/progress.h"
#include "controls/rich_edit.h"
#include "controls/ring.h"
#include "controls/roll_text.h"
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
  RegisterControl(u"CComboUI", CreateControlOf<CComboUI>);
  RegisterControl(u"CComboBoxUI", CreateControlOf<CComboBoxUI>);
  RegisterControl(u"CDateTimeUI", CreateControlOf<CDateTimeUI>);
  RegisterControl(u"CEditUI", CreateControlOf<CEditUI>);
  RegisterControl(u"CActiveXUI", CreateControlOf<CActiveXUI>);
  RegisterControl(u"CFlashUI", CreateControlOf<CFlashUI>);
  RegisterControl(u"CGifAnimUI", CreateControlOf<CGifAnimUI>);
  RegisterControl(u"CGroupBoxUI", CreateControlOf<CGroupBoxUI>);
  RegisterControl(u"CIPAddressUI", CreateControlOf<CIPAddressUI>);
  RegisterControl(u"CIPAddressExUI", CreateControlOf<CIPAddressExUI>);
  RegisterControl(u"CLabelUI", CreateControlOf<CLabelUI>);
  RegisterControl(u"CListUI", CreateControlOf<CListUI>);
  RegisterControl(u"CListHeaderUI", CreateControlOf<CListHeaderUI>);
  RegisterControl(u"CListHeaderItemUI", CreateControlOf<CListHeaderItemUI>);
  RegisterControl(u"CListLabelElementUI", CreateControlOf<CListLabelElementUI>);
  RegisterControl(u"CListTextElementUI", CreateControlOf<CListTextElementUI>);
  RegisterControl(u"CListContainerElementUI", CreateControlOf<CListContainerElementUI>);
  RegisterControl(u"CMenuUI", CreateControlOf<CMenuUI>);
  RegisterControl(u"CMenuElementUI", CreateControlOf<CMenuElementUI>);
  RegisterControl(u"COptionUI", CreateControlOf<COptionUI>);
  RegisterControl(u"CCheckBoxUI", CreateControlOf<CCheckBoxUI>);
  RegisterControl(u"CProgressUI", CreateControlOf<CProgressUI>);
  RegisterControl(u"CRichEditUI", CreateControlOf<CRichEditUI>);
  RegisterControl(u"CScrollBarUI", CreateControlOf<CScrollBarUI>);
  RegisterControl(u"CSliderUI", CreateControlOf<CSliderUI>);
  RegisterControl(u"CTextUI", CreateControlOf<CTextUI>);
  RegisterControl(u"CTreeNodeUI", CreateControlOf<CTreeNodeUI>);
  RegisterControl(u"CTreeViewUI", CreateControlOf<CTreeViewUI>);
  RegisterControl(u"CWebBrowserUI", CreateControlOf<CWebBrowserUI>);
  RegisterControl(u"CAnimationTabLayoutUI", CreateControlOf<CAnimationTabLayoutUI>);
  RegisterControl(u"CChildLayoutUI", CreateControlOf<CChildLayoutUI>);
  RegisterControl(u"CHorizontalLayoutUI", CreateControlOf<CHorizontalLayoutUI>);
  RegisterControl(u"CTabLayoutUI", CreateControlOf<CTabLayoutUI>);
  RegisterControl(u"CTileLayoutUI", CreateControlOf<CTileLayoutUI>);
  RegisterControl(u"CVerticalLayoutUI", CreateControlOf<CVerticalLayoutUI>);
  RegisterControl(u"CRollTextUI", CreateControlOf<CRollTextUI>);
  RegisterControl(u"CColorPaletteUI", CreateControlOf<CColorPaletteUI>);
  RegisterControl(u"CListExUI", CreateControlOf<CListExUI>);
  RegisterControl(u"CListContainerHeaderItemUI", CreateControlOf<CListContainerHeaderItemUI>);
  RegisterControl(u"CListTextExtElementUI", CreateControlOf<CListTextExtElementUI>);
  RegisterControl(u"CHotKeyUI", CreateControlOf<CHotKeyUI>);
  RegisterControl(u"CFadeButtonUI", CreateControlOf<CFadeButtonUI>);
  RegisterControl(u"CRingUI", CreateControlOf<CRingUI>);
}

void CControlFactory::RegisterControl(UiString class_name, CreateControlFn create) {
  classes_.try_emplace(platform::AsciiLowered(class_name), create);
}

CControlUI* CControlFactory::CreateControl(UiString class_name) const {
  const auto found = classes_.find(platform::AsciiLowered(class_name));
  return found == classes_.end() ? nullptr : found->second();
}
