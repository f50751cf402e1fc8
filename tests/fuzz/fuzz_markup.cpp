// The markup parser on any bytes, in each of its encodings, and a walk over everything it
// found: elements, names, attributes and values.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/layout_xml.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Touches every string the parser handed out, so that a stale or short one is read.
size_t Walk(const CLayoutXmlNode& root) {
  size_t seen = 0;
  std::vector<CLayoutXmlNode> pending{root};
  while (!pending.empty()) {
    const CLayoutXmlNode node = pending.back();
    pending.pop_back();
    if (!node.IsValid()) continue;
    seen += node.GetName().size() + node.GetValue().size();
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
      seen += node.GetAttributeName(i).size() + node.GetAttributeValue(i).size();
    }
    pending.push_back(node.GetSibling());
    pending.push_back(node.GetChild());
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t mode = TakeByte(bytes);
  CLayoutXml xml;
  const auto encoding = static_cast<CLayoutXml::Encoding>(mode % 3);
  if (xml.LoadFromMem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), encoding)) {
    Walk(xml.GetRoot());
  } else {
    (void)xml.GetLastErrorMessage().size();
    (void)xml.GetLastErrorLocation().size();
  }
  return 0;
}
