/*
 * Keeps one process-wide map from class names to creation functions, filled with the toolkit's
 * built-in classes when the instance is first asked for. Keys are the names with ASCII letters
 * lowered, both when registering and when creating, so markup may write a class name in any case.
 * RegisterControl never replaces an entry, so the built-ins, registered first, keep their names.
 * CreateControl calls the stored function and hands back a new control, or nothing for an unknown
 * name.
 */
#include "markup/control_factory.h"

#include "controls/buttons/button.h"
#include "controls/buttons/fade_button.h"
#include "controls/buttons/option.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/decorative/color_palette.h"
#include "controls/decorative/embedded_host.h"
#include "controls/decorative/gif_anim.h"
#include "controls/decorative/group_box.h"
#include "controls/decorative/ring.h"
#include "controls/decorative/roll_text.h"
#include "controls/input/combo.h"
#include "controls/input/date_time.h"
#include "controls/input/edit.h"
#include "controls/input/hot_key.h"
#include "controls/input/ip_address.h"
#include "controls/input/progress.h"
#include "controls/input/slider.h"
#include "controls/layouts/child_layout.h"
#include "controls/layouts/linear_layout.h"
#include "controls/layouts/tab_layout.h"
#include "controls/layouts/tile_layout.h"
#include "controls/lists/list.h"
#include "controls/lists/list_container_element.h"
#include "controls/lists/list_element.h"
#include "controls/lists/list_ex.h"
#include "controls/lists/list_header.h"
#include "controls/lists/menu.h"
#include "controls/lists/tree_view.h"
#include "controls/scroll_bar.h"
#include "controls/text/label.h"
#include "controls/text/rich_edit.h"

CControlFactory& CControlFactory::GetInstance() {
  // A function-local static: it is built on the first GetInstance call, together with the
  // constructor's registrations, and is initialised only once even if several threads call at the
  // same time.
  static CControlFactory instance;
  return instance;
}

// The toolkit's own classes, in their registration order.
CControlFactory::CControlFactory() {
  // Each entry maps a class name to CreateControlOf for that class, which makes a fresh instance
  // with new; an entry here is what makes a class reachable from markup.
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
  // try_emplace leaves an existing entry untouched. Once CButtonUI is registered, registering
  // cbuttonUI or CBUTTONUI, both lowered to cbuttonui, does nothing and keeps the first function.
  classes_.try_emplace(platform::AsciiLowered(class_name), create);
}

CControlUI* CControlFactory::CreateControl(UiString class_name) const {
  // The name is lowered the same way as the keys, so CButtonUI, cbuttonui and CBUTTONUI all find
  // the same entry.
  const auto found = classes_.find(platform::AsciiLowered(class_name));
  // An unknown name gives nullptr without creating anything; otherwise each call makes a new,
  // separate control.
  return found == classes_.end() ? nullptr : found->second();
}
