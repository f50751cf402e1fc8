/*
 * Reads elements of a parsed CLayoutXml through a handle that holds only its owner and an element
 * index. Names, values and links come from the owner's element table, and every text view points
 * into the owner's buffer at a NUL-terminated offset. The first attribute query walks the start
 * tag once and caches up to kMaxAttributes name and value offsets in the handle, so each copy of a
 * handle maps on its own. A default handle has no owner and answers every query with empty, 0 or
 * an invalid handle.
 */
#include "skin/layout_xml_node.h"

#include <algorithm>

#include "skin/layout_xml.h"

namespace {
// NUL is left out because it is the terminator the parser wrote after each name and value.
bool IsWhitespace(char16_t c) { return c >= 1 && c <= 32; }
}  // namespace

// The view runs from the offset to the next NUL in the owner's buffer, so it is usable only while
// the owner keeps that text.
UiStringView CLayoutXmlNode::TextAt(uint32_t offset) const {
  return UiStringView(&owner_->text_[offset]);
}

platform::SourcePlace CLayoutXmlNode::PlaceWithAttributes() const {
  platform::SourcePlace place = Place();
  for (int i = 0; i < GetAttributeCount(); ++i) {
    const platform::SourcePlace at = AttributePlace(i);
    place.attributes.push_back({platform::UiToUtf8(GetAttributeValue(i)), at.line, at.column, at.order.back()});
  }
  return place;
}

std::string CLayoutXmlNode::Label() const {
  if (!owner_) return {};
  return "<" + platform::UiToUtf8(GetName()) + ">";
}

platform::SourcePlace CLayoutXmlNode::Place() const {
  if (!owner_) return {};
  const uint32_t name = owner_->elements_[position_].name;
  // The name starts one character after "<", so name - 1 is the tag's own offset: "<Button" at
  // offset 40 has its name at 41 and reports 40.
  return owner_->PlaceAt(name == 0 ? 0 : name - 1, Label());
}

platform::SourcePlace CLayoutXmlNode::AttributePlace(int index) const {
  if (!owner_ || index < 0 || index >= GetAttributeCount()) return Place();
  platform::SourcePlace place = owner_->PlaceAt(attributes_[static_cast<size_t>(index)].name, Label());
  place.attribute = platform::UiToUtf8(GetAttributeName(index));
  return place;
}

UiStringView CLayoutXmlNode::GetName() const {
  if (!owner_) return {};
  return TextAt(owner_->elements_[position_].name);
}

UiStringView CLayoutXmlNode::GetValue() const {
  if (!owner_) return {};
  return TextAt(owner_->elements_[position_].data);
}

CLayoutXmlNode CLayoutXmlNode::GetChild() const {
  if (!owner_) return {};
  const uint32_t child = owner_->elements_[position_].child;
  // A link of 0 means none, so element 0 is never reached as a child, sibling or parent.
  return child ? CLayoutXmlNode(owner_, child) : CLayoutXmlNode();
}

CLayoutXmlNode CLayoutXmlNode::GetSibling() const {
  if (!owner_) return {};
  const uint32_t next = owner_->elements_[position_].next;
  return next ? CLayoutXmlNode(owner_, next) : CLayoutXmlNode();
}

CLayoutXmlNode CLayoutXmlNode::GetParent() const {
  if (!owner_) return {};
  const uint32_t parent = owner_->elements_[position_].parent;
  return parent ? CLayoutXmlNode(owner_, parent) : CLayoutXmlNode();
}

bool CLayoutXmlNode::HasChildren() const {
  return owner_ && owner_->elements_[position_].child != 0;
}

bool CLayoutXmlNode::HasAttributes() const { return GetAttributeCount() > 0; }

int CLayoutXmlNode::GetAttributeCount() const {
  if (!owner_) return 0;
  MapAttributes();
  return attribute_count_;
}

UiStringView CLayoutXmlNode::GetAttributeName(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return {};
  return TextAt(attributes_[static_cast<size_t>(index)].name);
}

UiStringView CLayoutXmlNode::GetAttributeValue(int index) const {
  if (index < 0 || index >= GetAttributeCount()) return {};
  return TextAt(attributes_[static_cast<size_t>(index)].value);
}

int CLayoutXmlNode::FindAttribute(UiStringView name) const {
  const int count = GetAttributeCount();
  for (int i = 0; i < count; ++i) {
    // Case is ignored and the first match wins, so a later attribute with the same name is never
    // found.
    if (platform::EqualsIgnoreCase(GetAttributeName(i), name)) return i;
  }
  return -1;
}

UiStringView CLayoutXmlNode::GetAttributeValue(UiStringView name) const {
  const int index = FindAttribute(name);
  return index < 0 ? UiStringView() : GetAttributeValue(index);
}

bool CLayoutXmlNode::GetAttributeValue(UiStringView name, char16_t* buffer, size_t size) const {
  const int index = FindAttribute(name);
  if (index < 0) return false;
  const UiStringView value = GetAttributeValue(index);
  const size_t n = std::min(size, value.size());
  std::copy_n(value.begin(), n, buffer);
  // For the value "abc", size 2 copies "ab" with no terminator, while size 5 copies "abc" and
  // writes 0 at index 3.
  if (n < size) buffer[n] = 0;
  return true;
}

bool CLayoutXmlNode::HasAttribute(UiStringView name) const { return FindAttribute(name) >= 0; }

// Walks the start tag between the name's terminator and the data offset. The parser left
// each name and value terminated in place, so the tag can be read without decoding again.
void CLayoutXmlNode::MapAttributes() const {
  // Runs once per handle; mapped_ and the table are mutable so that const queries can fill them.
  if (mapped_) return;
  mapped_ = true;
  attribute_count_ = 0;
  const auto& text = owner_->text_;
  const auto& element = owner_->elements_[position_];
  const size_t end = element.data;
  size_t pos = element.name;
  while (pos < end && text[pos] != 0) ++pos;
  ++pos;
  // Attributes past the 64th are never mapped and stay invisible to every query.
  while (pos < end && attribute_count_ < kMaxAttributes) {
    while (pos < end && IsWhitespace(text[pos])) ++pos;
    const size_t name = pos;
    while (pos < end && text[pos] != 0) ++pos;
    ++pos;
    while (pos < end && IsWhitespace(text[pos])) ++pos;
    // Only whitespace may sit between a name's terminator and the opening quote; anything else
    // ends the map with the attributes found so far.
    if (pos >= end || text[pos] != u'"') return;
    ++pos;
    attributes_[static_cast<size_t>(attribute_count_++)] = {static_cast<uint32_t>(name),
                                                            static_cast<uint32_t>(pos)};
    while (pos < end && text[pos] != 0) ++pos;
    ++pos;
  }
}
