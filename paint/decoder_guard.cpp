/*
 * Screens image bytes before the raster decoder sees them. A binary PNM's depth is checked through
 * the decoder's own library, and each PNG chunk length is walked against the file size.
 */
#include "paint/decoder_guard.h"

#include <cstddef>
#include <cstdint>

#include "platform/decoders/stb_image_library.h"

namespace {

uint8_t ByteAt(std::string_view bytes, size_t pos) {
  return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos]) : 0;  // the decoder reads 0 past the end
}

uint32_t BigEndianAt(std::string_view bytes, size_t pos, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = value << 8 | ByteAt(bytes, pos + i);
  return value;
}

// PNM ----------------------------------------------------------------------------------------

bool PnmIsEightBit(std::string_view bytes) {
  // Bytes that are not P5 or P6 pass this check.
  if (!bytes.starts_with("P5") && !bytes.starts_with("P6")) return true;
  const platform::StbImageFunctions* stb = platform::StbImageLibrary().Get();
  // When the library is missing, the depth cannot be told, so the file is refused.
  return stb && !stb->is_16_bit_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()));
}

// PNG ----------------------------------------------------------------------------------------

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kChunkFrame = 12;  // length, type, CRC

bool PngChunksWithinFile(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature)) return true;
  // pos + 8 ensures that the length and type are present. A shorter tail is accepted.
  for (size_t pos = kPngSignature.size(); pos + 8 <= bytes.size();) {
    const size_t length = BigEndianAt(bytes, pos, 4);
    // Reaching IEND accepts the file whatever its stated length.
    if (bytes.substr(pos + 4, 4) == "IEND") return true;
    // The bound is the bytes left after the length and type. For example, in a 20-byte file, a
    // chunk at 8 claiming 100 bytes is refused, since 100 > 20 − 8 − 8 = 4.
    if (length > bytes.size() - pos - 8) return false;
    pos += kChunkFrame + length;
  }
  return true;
}

}  // namespace

bool DecoderMayRead(std::string_view bytes) {
  return PnmIsEightBit(bytes) && PngChunksWithinFile(bytes);
}
