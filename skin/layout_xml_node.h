#pragma once
// A value handle to one element of a CLayoutXml; attributes are located on first access.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"

class CLayoutXml;

class CLayoutXmlNode {
 public:
  static constexpr int kMaxAttributes = 64;

  CLayoutXmlNode() = default;
  CLayoutXmlNode(const CLayoutXml* owner, uint32_t position) : owner_(owner), position_(position) {}

  bool IsValid() const { return owner_ != nullptr; }
  UiStringView GetName() const;
  // The element's text (behind the start tag), empty for an empty-element tag.
  UiStringView GetValue() const;
  CLayoutXmlNode GetChild() const;
  CLayoutXmlNode GetSibling() const;
  CLayoutXmlNode GetParent() const;
  bool HasChildren() const;
  bool HasAttributes() const;
  // The place of the start tag ("<"), labelled "<Name>"; line and column 0 when the
  // document kept no positions.
  platform::SourcePlace Place() const;
  // The place of an attribute's name, labelled as the element.
  platform::SourcePlace AttributePlace(int index) const;
  // The element's place with each attribute's, for a control that keeps where it was written.
  platform::SourcePlace PlaceWithAttributes() const;
  // "<Name>", what messages call the element.
  std::string Label() const;

  int GetAttributeCount() const;
  UiStringView GetAttributeName(int index) const;
  UiStringView GetAttributeValue(int index) const;
  UiStringView GetAttributeValue(UiStringView name) const;
  // Copies at most size characters, without adding a terminator when the value fills size.
  bool GetAttributeValue(UiStringView name, char16_t* buffer, size_t size) const;
  bool HasAttribute(UiStringView name) const;

 private:
  struct AttributeRef {
    uint32_t name;
    uint32_t value;
  };

  void MapAttributes() const;
  int FindAttribute(UiStringView name) const;
  UiStringView TextAt(uint32_t offset) const;

  const CLayoutXml* owner_ = nullptr;
  uint32_t position_ = 0;
  mutable bool mapped_ = false;
  mutable int attribute_count_ = 0;
  mutable std::array<AttributeRef, kMaxAttributes> attributes_{};
};
