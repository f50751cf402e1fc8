/*
 * Fills process-wide tables from markup given as text or as a skin file: image and layout aliases
 * from a resource index kept in index_document_, and texts from a document parsed only for that
 * call. Each table stores its own copies of the strings, so a lookup does not need either document
 * to stay loaded. The one instance is created on first use.
 */
#include "skin/resource_index.h"

#include "skin/load_source.h"
#include "skin/nesting_limit.h"

namespace {

std::optional<UiString> Lookup(const std::unordered_map<UiString, UiString>& table, UiStringView key) {
  const auto found = table.find(UiString(key));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace

CResourceIndex& CResourceIndex::GetInstance() {
  static CResourceIndex instance;
  return instance;
}

bool CResourceIndex::LoadResourceIndex(UiStringView source) {
  if (!LoadMarkupOrFile(index_document_, source)) return false;
  const CLayoutXmlNode root = index_document_.GetRoot();
  if (!root.IsValid()) return false;
  // Aliases from earlier loads are not cleared, and an id that is already registered keeps its
  // first path.
  RegisterAliases(root, 0);
  return true;
}

// Elements with children are groups; "Image" and "Xml" leaves register an alias unless
// the id has one already.
void CResourceIndex::RegisterAliases(const CLayoutXmlNode& parent, int depth) {
  // Groups nested kMaxElementDepth levels deep or more are skipped without notice.
  if (depth >= kMaxElementDepth) return;
  for (CLayoutXmlNode node = parent.GetChild(); node.IsValid(); node = node.GetSibling()) {
    // An element with children is only a group, even when it is named "Image" or "Xml".
    if (node.HasChildren()) {
      RegisterAliases(node, depth + 1);
      continue;
    }
    Table* table = nullptr;
    if (platform::EqualsIgnoreCase(node.GetName(), u"Image")) table = &image_aliases_;
    if (platform::EqualsIgnoreCase(node.GetName(), u"Xml")) table = &layout_aliases_;
    if (!table || !node.HasAttribute(u"id") || !node.HasAttribute(u"path")) continue;
    table->try_emplace(UiString(node.GetAttributeValue(u"id")), UiString(node.GetAttributeValue(u"path")));
  }
}

std::optional<UiString> CResourceIndex::GetImagePath(UiStringView id) const { return Lookup(image_aliases_, id); }

std::optional<UiString> CResourceIndex::GetLayoutPath(UiStringView id) const { return Lookup(layout_aliases_, id); }

bool CResourceIndex::LoadTextTable(UiStringView source) {
  CLayoutXml document;
  if (!LoadMarkupOrFile(document, source)) return false;
  const CLayoutXmlNode root = document.GetRoot();
  if (!root.IsValid()) return false;
  for (CLayoutXmlNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
    // Only direct children of the root are read, and a repeated id overwrites the earlier text.
    if (!platform::EqualsIgnoreCase(node.GetName(), u"Text")) continue;
    if (!node.HasAttribute(u"id") || !node.HasAttribute(u"value")) continue;
    texts_[UiString(node.GetAttributeValue(u"id"))] = UiString(node.GetAttributeValue(u"value"));
  }
  return true;
}

// An id that was never registered, such as "Cancel", comes back as "Cancel".
UiString CResourceIndex::GetText(UiStringView id) const { return Lookup(texts_, id).value_or(UiString(id)); }

void CResourceIndex::Reset() {
  texts_.clear();
  image_aliases_.clear();
  layout_aliases_.clear();
  index_document_.Release();
  language_.clear();
  charset_ = kDefaultCharset;
}
