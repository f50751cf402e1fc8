/*
 * Explicitly instantiates every extended control template the header declares extern, so their
 * members are compiled once, here.
 */
#include "uiextension/views/extension_classes.h"

template class SkiaControl<CControlUI, false>;
template class SkiaControl<CContainerUI, false>;
template class SkiaControl<CLabelUI, false>;
template class SkiaControl<CTextUI, false>;
template class SkiaControl<CComboUI, false>;
template class SkiaControl<CTabLayoutUI, false>;
template class SkiaControl<CTileLayoutUI, false>;
template class SkiaControl<CHorizontalLayoutUI, true>;
template class SkiaControl<CVerticalLayoutUI, true>;
template class SkiaControl<COptionUI, true>;
template class SkiaControl<CCheckBoxUI, true>;
template class SkiaControl<CEditUI, true>;
template class SkiaControl<CRichEditUI, true>;
template class SkiaControl<CProgressUI, false>;
template class SkiaControl<CListUI, true>;
template class SkiaControl<CListHeaderUI, true>;
// Each line must match an extern declaration in the header exactly, including its bool argument.
template class ListElementExtension<CListLabelElementUI, false>;
template class ListElementExtension<CListContainerElementUI, true>;
