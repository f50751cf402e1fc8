#pragma once
// A value handle to one element of a CLayoutXml; attributes are located on first access.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/ui_string.h"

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
  // Line of the start tag, for warnings; 0 when the document kept no line numbers.
  int GetLine() const;
  // "<source>: line <n>: <Name>" (or without the line), for warnings.
  std::string Describe() const;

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
