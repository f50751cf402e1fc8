#include "paint/decoder_guard.h"

#include <stb_image.h>

#include <cstddef>
#include <cstdint>

namespace {

uint8_t ByteAt(std::string_view bytes, size_t pos) {
  return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos]) : 0;  // the decoder reads 0 past the end
}

uint32_t BigEndianAt(std::string_view bytes, size_t pos, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = value << 8 | ByteAt(bytes, pos + i);
  return value;
}

// JPEG ---------------------------------------------------------------------------------------

constexpr uint8_t kMarkerPrefix = 0xFF;
constexpr uint8_t kDefineHuffmanTable = 0xC4;
constexpr size_t kCodeLengthCount = 16;
constexpr uint32_t kMaxHuffmanCodes = 256;

// The tables of the definition segment whose length field starts at pos.
bool SegmentTablesFit(std::string_view bytes, size_t pos) {
  const size_t end = pos + BigEndianAt(bytes, pos, 2);
  pos += 2;
  while (pos < end && pos < bytes.size()) {
    const uint8_t kind = ByteAt(bytes, pos);
    if ((kind >> 4) > 1 || (kind & 15) > 3) return true;  // the decoder stops at such a table
    uint32_t codes = 0;
    for (size_t i = 1; i <= kCodeLengthCount; ++i) codes += ByteAt(bytes, pos + i);
    if (codes > kMaxHuffmanCodes) return false;
    pos += 1 + kCodeLengthCount + codes;
  }
  return true;
}

bool JpegHuffmanTablesFit(std::string_view bytes) {
  // The decoder takes anything that starts with a marker prefix for a JPEG (fill bytes may
  // stand before the start-of-image marker).
  if (ByteAt(bytes, 0) != kMarkerPrefix) return true;
  for (size_t pos = 0; pos + 1 < bytes.size(); ++pos) {
    if (ByteAt(bytes, pos) == kMarkerPrefix && ByteAt(bytes, pos + 1) == kDefineHuffmanTable &&
        !SegmentTablesFit(bytes, pos + 2)) {
      return false;
    }
  }
  return true;
}

// PNM ----------------------------------------------------------------------------------------

bool PnmIsEightBit(std::string_view bytes) {
  if (!bytes.starts_with("P5") && !bytes.starts_with("P6")) return true;
  return !stbi_is_16_bit_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()));
}

// PNG ----------------------------------------------------------------------------------------

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kChunkFrame = 12;  // length, type, CRC

bool PngChunksWithinFile(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature)) return true;
  for (size_t pos = kPngSignature.size(); pos + 8 <= bytes.size();) {
    const size_t length = BigEndianAt(bytes, pos, 4);
    if (bytes.substr(pos + 4, 4) == "IEND") return true;
    if (length > bytes.size() - pos - 8) return false;
    pos += kChunkFrame + length;
  }
  return true;
}

}  // namespace

bool DecoderMayRead(std::string_view bytes) {
  return JpegHuffmanTablesFit(bytes) && PnmIsEightBit(bytes) && PngChunksWithinFile(bytes);
}
