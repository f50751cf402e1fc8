#pragma once
// Shared by the fuzz targets: fuzz bytes turned into the text and numbers the readers take.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/system/ui_string.h"

// The bytes as the renderer reads a layout: UTF-8, invalid sequences as U+FFFD.
inline UiString FuzzText(std::string_view bytes) { return platform::Utf8ToUi(bytes); }

// Takes the first byte off bytes (0 when there is none).
inline uint8_t TakeByte(std::string_view& bytes) {
  if (bytes.empty()) return 0;
  const auto byte = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  return byte;
}

// The part of bytes before the first separator; bytes keeps what follows it (or nothing).
inline std::string_view TakePart(std::string_view& bytes, std::string_view separator) {
  const size_t at = bytes.find(separator);
  const std::string_view part = bytes.substr(0, at);
  bytes = at == std::string_view::npos ? std::string_view{} : bytes.substr(at + separator.size());
  return part;
}
