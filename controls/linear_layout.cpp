/*
 * Gives the vertical and horizontal layouts their interface names and attributes: the separator
 * size ("sepheight" or "sepwidth") and the shared "sepimm" flag are stored here, and every other
 * attribute goes on to the container.
 */
#include "controls/linear_layout.h"

#include "platform/number_text.h"

void* CVerticalLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"VerticalLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CVerticalLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"sepheight")) {
    // Kept unscaled; GetSepHeight scales it when read.
    separator_size_ = platform::ReadInt(value);
  } else if (platform::EqualsIgnoreCase(name, u"sepimm")) {
    immediate_ = platform::ReadBool(value);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void* CHorizontalLayoutUI::AsInterface(UiStringView name) {
  if (platform::EqualsIgnoreCase(name, u"HorizontalLayout")) return this;
  return CContainerUI::AsInterface(name);
}

void CHorizontalLayoutUI::SetAttribute(UiStringView name, UiStringView value) {
  if (platform::EqualsIgnoreCase(name, u"sepwidth")) {
    separator_size_ = platform::ReadInt(value);
  } else if (platform::EqualsIgnoreCase(name, u"sepimm")) {
    immediate_ = platform::ReadBool(value);
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}
