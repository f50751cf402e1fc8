/*
 * Reads an XML file once, to learn its root element's name and which files its Include and
 * ChildLayout elements pull in. ReadLayoutOutline loads and parses the whole file. It then walks
 * the elements below the root in document order with NextInDocument, and collects each file that
 * PulledInFile finds. If the file cannot be read or parsed, the outline stays unparsed and lists
 * nothing.
 */
#include "batch/layout_outline.h"

#include <string_view>

#include "platform/files/file_system.h"
#include "skin/layout_xml.h"

namespace {

// Attribute names are matched ignoring case, and the first match wins. A missing attribute gives
// an empty string.
std::string AttributeIgnoringCase(const CLayoutXmlNode& node, std::u16string_view name) {
  for (int i = 0; i < node.GetAttributeCount(); ++i) {
    if (platform::EqualsIgnoreCase(node.GetAttributeName(i), name)) return platform::UiToUtf8(node.GetAttributeValue(i));
  }
  return {};
}

// The file an element pulls in, or empty: markup given inline is not a file.
std::string PulledInFile(const CLayoutXmlNode& node) {
  std::string file;
  if (platform::EqualsIgnoreCase(node.GetName(), u"Include")) file = AttributeIgnoringCase(node, u"source");
  if (platform::EqualsIgnoreCase(node.GetName(), u"ChildLayout")) file = AttributeIgnoringCase(node, u"xmlfile");
  // A value starting with '<' is inline markup, so source="<Button/>" records no file.
  return file.starts_with('<') ? std::string() : file;
}

// The element after node in document order, below root; walked without recursion, as a
// document may nest deeply.
CLayoutXmlNode NextInDocument(CLayoutXmlNode node) {
  if (node.GetChild().IsValid()) return node.GetChild();
  for (; node.IsValid(); node = node.GetParent()) {
    if (node.GetSibling().IsValid()) return node.GetSibling();
  }
  return {};
}

}  // namespace

LayoutOutline ReadLayoutOutline(const std::string& path) {
  LayoutOutline outline;
  std::string bytes;
  // Reading is capped at the parser's maximum file size.
  if (platform::ReadWholeFile(platform::Utf8ToUi(path), CLayoutXml::kMaxFileSize, bytes) != platform::FileReadStatus::kOk) {
    return outline;
  }
  CLayoutXml document;
  const CLayoutXmlNode root =
      document.LoadFromMem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), CLayoutXml::Encoding::Utf8)
          ? document.GetRoot()
          : CLayoutXmlNode();
  if (!root.IsValid()) return outline;
  outline.parsed = true;
  outline.root = platform::UiToUtf8(root.GetName());
  // The walk ends at an invalid node or at one without a parent, so only elements below the root
  // are visited.
  for (CLayoutXmlNode node = root.GetChild(); node.IsValid() && node.GetParent().IsValid(); node = NextInDocument(node)) {
    if (std::string file = PulledInFile(node); !file.empty()) outline.pulls_in.push_back(std::move(file));
  }
  return outline;
}

bool IsWindowRoot(const std::string& root) {
  const std::u16string name = platform::Utf8ToUi(root);
  return platform::EqualsIgnoreCase(name, u"Window") || platform::EqualsIgnoreCase(name, u"Contain");
}
