#pragma once
// The process-wide font table read once from the skin's "font.xml", and the faces that
// languages replace it with.

#include <cstdint>
#include <vector>

#include "platform/system/ui_string.h"

class CPaintManagerUI;

struct FontTableEntry {
  int32_t id = -1;
  UiString face;
  int32_t size = 12;
  bool bold = false;
  bool underline = false;
  bool italic = false;
  bool is_default = false;
};

class FontTable {
 public:
  static FontTable& Instance();

  // Reads "font.xml" from the skin while the list is empty; a missing or broken file leaves
  // it empty, to be tried again by the next window.
  void LoadOnce();
  const std::vector<FontTableEntry>& Fonts() const { return fonts_; }
  const std::vector<FontTableEntry>& DefaultFonts() const { return default_fonts_; }
  void Clear();
  // Why the last LoadOnce found no table; empty after a successful one.
  const UiString& LoadError() const { return load_error_; }

 private:
  UiString load_error_;
  std::vector<FontTableEntry> fonts_;
  std::vector<FontTableEntry> default_fonts_;
};

// The face that replaces font.xml's faces for a language; empty when it has none.
UiStringView LanguageFace(UiStringView language);

// Replaces the window's own fonts by font.xml's, with the language's face.
void ApplyLanguageFonts(CPaintManagerUI& manager, UiStringView language);
