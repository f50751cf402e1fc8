#pragma once
// The extended list classes. In a picture they are the list classes they extend, with one
// addition each: CListExUI also routes container header items given directly inside it to
// its header; CListContainerHeaderItemUI is a header item whose children lie side by side
// inside its inset (a check box beside a caption, say); CListTextExtElementUI is a text row.
// Cell editors and check boxes of the rows belong to interaction and are not made here.

#include "controls/lists/list.h"
#include "controls/lists/list_element.h"
#include "controls/lists/list_header.h"

class CListExUI : public CListUI {
 public:
  UiString GetClassText() const override { return u"XListUI"; }
  void* AsInterface(UiStringView name) override;
  bool Add(CControlUI* control) override;
  bool AddAt(CControlUI* control, int index) override;
};

class CListContainerHeaderItemUI : public CListHeaderItemUI {
 public:
  UiString GetClassText() const override { return u"ListContainerHeaderItemUI"; }
  void* AsInterface(UiStringView name) override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
};

class CListTextExtElementUI : public CListTextElementUI {
 public:
  UiString GetClassText() const override { return u"ListTextExElementUI"; }
  void* AsInterface(UiStringView name) override;
};
