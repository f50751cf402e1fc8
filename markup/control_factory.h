#pragma once
// The process-wide registry from class names ("CButtonUI") to creation functions. Names are
// looked up ignoring the case of ASCII letters; the first registration of a name wins.

#include <map>

#include "platform/system/ui_string.h"

class CControlUI;

using CreateControlFn = CControlUI* (*)();

class CControlFactory {
 public:
  virtual ~CControlFactory() = default;

  // Created with the built-in classes on first use.
  static CControlFactory& GetInstance();

  void RegisterControl(UiString class_name, CreateControlFn create);
  // None for an unregistered name; the caller owns the new control.
  CControlUI* CreateControl(UiString class_name) const;

 private:
  CControlFactory();

  std::map<UiString, CreateControlFn> classes_;
};

// Creation function of class T.
template <typename T>
CControlUI* CreateControlOf() {
  return new T();
}
