/*
 * Reads font.xml once into a single shared table of Font entries and registers them with a paint
 * manager, swapping in a face chosen by the language. LoadOnce reads only while the list is empty,
 * so Clear must run before a reload. A failed read keeps the error, which ApplyLanguageFonts
 * reports before it registers whatever entries the table holds. The first entry marked default
 * becomes the manager's base font.
 */
#include "render/font_table.h"

#include "paint/paint_manager.h"
#include "platform/system/number_text.h"
#include "platform/system/warning_sink.h"
#include "skin/layout_xml.h"

namespace {

struct LanguageFaceEntry {
  std::u16string_view language;
  std::u16string_view face;
};

constexpr LanguageFaceEntry kLanguageFaces[] = {
    {u"ja", u"Yu Gothic UI"},     {u"zh-tw", u"Microsoft YaHei"}, {u"zh_cn", u"Microsoft YaHei"},
    {u"ko", u"Malgun Gothic"},    {u"th", u"Tahoma"},
};

// Faces that keep their own look whatever the language.
constexpr std::u16string_view kKeptFaces[] = {u"Impact"};

bool IsKeptFace(UiStringView face) {
  for (auto kept : kKeptFaces) {
    if (face == kept) return true;
  }
  return false;
}

}  // namespace

FontTable& FontTable::Instance() {
  static FontTable table;
  return table;
}

void FontTable::Clear() {
  fonts_.clear();
  default_fonts_.clear();
}

void FontTable::LoadOnce() {
  // An empty list, whether never loaded or cleared, starts a read; a file with no Font nodes
  // leaves the list empty, so it is read again on every call.
  if (!fonts_.empty()) return;
  CLayoutXml document;
  if (!document.LoadFromFile(u"font.xml")) {
    load_error_ = document.GetLastErrorMessage();
    return;
  }
  load_error_.clear();
  const CLayoutXmlNode root = document.GetRoot();
  for (CLayoutXmlNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
    if (!platform::EqualsIgnoreCase(node.GetName(), u"Font")) continue;
    FontTableEntry entry;
    // A missing id or size leaves the entry's own default value; bold, underline, italic and
    // default are read whether or not they are present.
    if (node.HasAttribute(u"id")) entry.id = platform::ReadInt(node.GetAttributeValue(u"id"));
    entry.face = node.GetAttributeValue(u"name");
    if (node.HasAttribute(u"size")) entry.size = platform::ReadInt(node.GetAttributeValue(u"size"));
    entry.bold = platform::ReadBool(node.GetAttributeValue(u"bold"));
    entry.underline = platform::ReadBool(node.GetAttributeValue(u"underline"));
    entry.italic = platform::ReadBool(node.GetAttributeValue(u"italic"));
    entry.is_default = platform::ReadBool(node.GetAttributeValue(u"default"));
    fonts_.push_back(entry);
    if (entry.is_default) default_fonts_.push_back(entry);
  }
}

// Exact match against the table: a language not listed, such as "en" or "zh-cn", gives an empty
// face, and each entry keeps its own.
UiStringView LanguageFace(UiStringView language) {
  for (const auto& entry : kLanguageFaces) {
    if (language == entry.language) return entry.face;
  }
  return {};
}

void ApplyLanguageFonts(CPaintManagerUI& manager, UiStringView language) {
  const FontTable& table = FontTable::Instance();
  manager.RemoveAllFonts();
  if (!table.LoadError().empty()) {
    platform::WarningSink::Report(platform::WarningCode::kMissingFontTable, [&] {
      return "font table \"font.xml\" not loaded: " + platform::UiToUtf8(table.LoadError()) +
             "; the language's fonts are left out";
    });
  }
  const UiStringView face = LanguageFace(language);
  for (const FontTableEntry& entry : table.Fonts()) {
    UiStringView used = entry.face;
    // Kept faces such as Impact keep their face, except for "ja", where every entry takes the
    // language's face.
    if (!face.empty() && (!IsKeptFace(entry.face) || language == u"ja")) used = face;
    manager.RegisterFont(entry.id, used, entry.size, entry.bold, entry.underline, entry.italic, false);
  }
  if (table.DefaultFonts().empty()) return;
  const FontTableEntry& base = table.DefaultFonts().front();
  // With no language face, the base font keeps the default entry's own face.
  manager.SetBaseFont(face.empty() ? UiStringView(base.face) : face, base.size, base.bold, base.underline, base.italic,
                      false);
}
