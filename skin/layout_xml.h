#pragma once
// A parsed layout document: one UTF-16 text buffer decoded in place and a flat table of
// elements over it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"
#include "skin/layout_xml_node.h"

class CLayoutXml {
 public:
  enum class Encoding { Utf8 = 0, Utf16 = 1, Ansi = 2 };

  // Anything larger is refused by LoadFromFile.
  static constexpr size_t kMaxFileSize = 4194304;

  CLayoutXml() = default;
  explicit CLayoutXml(const char16_t* text) { Load(text); }
  ~CLayoutXml() = default;
  CLayoutXml(const CLayoutXml&) = delete;
  CLayoutXml& operator=(const CLayoutXml&) = delete;

  // text is read up to its first NUL.
  bool Load(const char16_t* text);
  bool Load(UiStringView text);
  bool LoadFromMem(const uint8_t* bytes, size_t length, Encoding encoding);
  // name is relative to the skin folder (or names a skin zip entry).
  bool LoadFromFile(UiStringView name, Encoding encoding = Encoding::Utf8);
  void Release();

  CLayoutXmlNode GetRoot() const;

  // Diagnosis only: the last error and up to 49 characters of text where it happened.
  UiString GetLastErrorMessage() const { return error_message_; }
  UiString GetLastErrorLocation() const { return error_location_; }

  // True when the last LoadFromFile failed at reading the file rather than at parsing it.
  bool ReadFailed() const { return read_failed_; }
  // Code units of the text the last load parsed, whether or not it parsed well: what that
  // cost. 0 when nothing was read.
  size_t LastTextLength() const { return last_text_length_; }

  // What places call the document: the path of the skin file after LoadFromFile, else the
  // name of the document being rendered ("-" for standard input).
  const std::string& GetSourceFile() const { return source_file_; }
  // The place of a text offset: line and column are 0 unless positions were kept when the
  // document was loaded (only then are its line ends counted).
  platform::SourcePlace PlaceAt(uint32_t offset, std::string label) const;

 private:
  friend class CLayoutXmlNode;

  struct Element {
    uint32_t name = 0;
    uint32_t child = 0;
    uint32_t next = 0;
    uint32_t parent = 0;
    uint32_t data = 0;
  };

  bool LoadText(UiString text);
  bool Parse();
  bool ParseLevel(size_t& pos, uint32_t parent, int depth);
  bool ParseAttributes(size_t& pos);
  size_t DecodeInPlace(size_t& pos, char16_t stop);
  bool TextStartsWith(size_t pos, UiStringView prefix) const;
  void SkipWhitespace(size_t& pos) const;
  void SkipName(size_t& pos) const;
  uint32_t ReserveElement();
  bool Fail(const char16_t* message, size_t pos);
  bool FailWithoutLocation(const char16_t* message);
  void ReportParseError(size_t text_length) const;

  // NUL-terminated; a little padding lets the scanner look one character past the end.
  std::vector<char16_t> text_;
  size_t last_text_length_ = 0;
  std::vector<Element> elements_;
  UiString error_message_;
  UiString error_location_;
  size_t error_pos_ = 0;
  bool read_failed_ = false;
  std::string source_file_ = "-";
  // Where the document stands in the source as read: the order of the Include or child
  // layout that loaded it.
  std::vector<uint32_t> order_base_;
  // Offsets of the line ends of the text as written; filled only when positions are kept.
  std::vector<uint32_t> line_ends_;
};
