#pragma once
// Process-wide names that skins and languages refer to indirectly: image and layout aliases,
// the language text table, the language code and the font character set.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/system/ui_string.h"
#include "skin/layout_xml.h"

class CResourceIndex {
 public:
  static constexpr int32_t kDefaultCharset = 1;

  static CResourceIndex& GetInstance();

  // source: markup text (first character "<") or a file of the skin location.
  bool LoadResourceIndex(UiStringView source);
  std::optional<UiString> GetImagePath(UiStringView id) const;
  std::optional<UiString> GetLayoutPath(UiStringView id) const;

  bool LoadTextTable(UiStringView source);
  void ResetTextTable() { texts_.clear(); }
  // A registered id gives its text; any other id gives the id itself.
  UiString GetText(UiStringView id) const;

  const UiString& GetLanguage() const { return language_; }
  void SetLanguage(UiStringView language) { language_ = language; }
  int32_t GetCharset() const { return charset_; }
  void SetCharset(int32_t charset) { charset_ = charset; }

  // Back to the initial, empty state (used by tests).
  void Reset();

 private:
  using Table = std::unordered_map<UiString, UiString>;

  void RegisterAliases(const CLayoutXmlNode& parent, int depth);

  Table texts_;
  Table image_aliases_;
  Table layout_aliases_;
  CLayoutXml index_document_;
  UiString language_;
  int32_t charset_ = kDefaultCharset;
};
