#pragma once
// Markup given either as text (first character "<") or as the name of a skin file.

#include "platform/system/ui_string.h"
#include "skin/layout_xml.h"

inline bool LoadMarkupOrFile(CLayoutXml& document, UiStringView source) {
  if (!source.empty() && source.front() == u'<') return document.Load(source);
  return document.LoadFromFile(source, CLayoutXml::Encoding::Utf8);
}
