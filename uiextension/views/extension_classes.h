/*
 * Names each extended control class as an alias of SkiaControl, or of ListElementExtension for the
 * two list elements, over its toolkit base, and declares each of those instantiations extern.
 * CHBoxExUI and CVBoxExUI are second names for the horizontal and vertical layout types, not
 * separate classes. An alias is the same type as its template spelling, so code may use either.
 * The second template argument is fixed per base here and must agree across alias, extern
 * declaration and the definition in extension_classes.cpp.
 */
#pragma once
// The extended control classes whose toolkit base exists, by their class names.

#include "controls/buttons/option.h"
#include "controls/container.h"
#include "controls/control.h"
#include "controls/input/combo.h"
#include "controls/input/edit.h"
#include "controls/input/progress.h"
#include "controls/layouts/linear_layout.h"
#include "controls/layouts/tab_layout.h"
#include "controls/layouts/tile_layout.h"
#include "controls/lists/list.h"
#include "controls/lists/list_container_element.h"
#include "controls/lists/list_element.h"
#include "controls/lists/list_header.h"
#include "controls/text/label.h"
#include "controls/text/rich_edit.h"
#include "uiextension/views/list_element_extension.h"
#include "uiextension/views/skia_control.h"

using CControlExUI = SkiaControl<CControlUI, false>;
using CContainerExUI = SkiaControl<CContainerUI, false>;
using CLabelExUI = SkiaControl<CLabelUI, false>;
using CTextExUI = SkiaControl<CTextUI, false>;
using CComboExUI = SkiaControl<CComboUI, false>;
using CTabLayoutExUI = SkiaControl<CTabLayoutUI, false>;
using CTileLayoutExUI = SkiaControl<CTileLayoutUI, false>;
using CHorizontalLayoutExUI = SkiaControl<CHorizontalLayoutUI, true>;
using CVerticalLayoutExUI = SkiaControl<CVerticalLayoutUI, true>;
using CHBoxExUI = CHorizontalLayoutExUI;
using CVBoxExUI = CVerticalLayoutExUI;
using COptionExUI = SkiaControl<COptionUI, true>;
using CCheckBoxExUI = SkiaControl<CCheckBoxUI, true>;
using CEditExUI = SkiaControl<CEditUI, true>;
using CRichEditExUI = SkiaControl<CRichEditUI, true>;
using CProgressExUI = SkiaControl<CProgressUI, false>;
using CList2ExUI = SkiaControl<CListUI, true>;
using CListHeaderExUI = SkiaControl<CListHeaderUI, true>;
using CListLabelElementExUI = ListElementExtension<CListLabelElementUI, false>;
using CListContainerElementExUI = ListElementExtension<CListContainerElementUI, true>;

// These extern template declarations stop every file including this header from instantiating
// these classes itself, leaving extension_classes.cpp to compile them once. A new extern line
// without a matching explicit instantiation there leaves its members undefined at link time.
extern template class SkiaControl<CControlUI, false>;
extern template class SkiaControl<CContainerUI, false>;
extern template class SkiaControl<CLabelUI, false>;
extern template class SkiaControl<CTextUI, false>;
extern template class SkiaControl<CComboUI, false>;
extern template class SkiaControl<CTabLayoutUI, false>;
extern template class SkiaControl<CTileLayoutUI, false>;
extern template class SkiaControl<CHorizontalLayoutUI, true>;
extern template class SkiaControl<CVerticalLayoutUI, true>;
extern template class SkiaControl<COptionUI, true>;
extern template class SkiaControl<CCheckBoxUI, true>;
extern template class SkiaControl<CEditUI, true>;
extern template class SkiaControl<CRichEditUI, true>;
extern template class SkiaControl<CProgressUI, false>;
extern template class SkiaControl<CListUI, true>;
extern template class SkiaControl<CListHeaderUI, true>;
extern template class ListElementExtension<CListLabelElementUI, false>;
extern template class ListElementExtension<CListContainerElementUI, true>;
