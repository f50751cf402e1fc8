#pragma once
// The painting context of a window. So far: the process-wide skin location settings that
// every skin file read goes through.

#include <string_view>

#include "paint/skin_location.h"
#include "platform/ui_string.h"

class CPaintManagerUI {
 public:
  static void SetSkinFolder(UiStringView folder) { SkinLocation::Instance().SetFolder(folder); }
  static const UiString& GetSkinFolder() { return SkinLocation::Instance().Folder(); }
  static void SetSkinZip(UiStringView name, bool cached, UiStringView password) {
    SkinLocation::Instance().SetZip(name, cached, password);
  }
  static void SetSkinZipMemory(std::string_view bytes, UiStringView password) {
    SkinLocation::Instance().SetZipMemory(bytes, password);
  }
  static const UiString& GetSkinZip() { return SkinLocation::Instance().ZipName(); }
  static const UiString& GetSkinZipPassword() { return SkinLocation::Instance().ZipPassword(); }
  static bool IsSkinZipCached() { return SkinLocation::Instance().ZipCached(); }
};
