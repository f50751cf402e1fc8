// The picture compressor on any bytes: zlib must inflate its stream to them, and an output
// buffer short of the stream must end in a refusal with nothing written past it.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "png/picture_deflate.h"

namespace {

bool InflatesTo(std::span<const uint8_t> stream, std::span<const uint8_t> expected) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  std::vector<uint8_t> out(expected.size() + 1);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const bool same = status == Z_STREAM_END && z.avail_in == 0 && z.total_out == expected.size() &&
                    (expected.empty() || std::memcmp(out.data(), expected.data(), expected.size()) == 0);
  inflateEnd(&z);
  return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  std::vector<uint8_t> stream(PictureDeflateBound(size));
  stream.resize(DeflatePicture(input, stream));
  if (stream.empty() || !InflatesTo(stream, input)) __builtin_trap();

  // Buffers of exactly the room given, so that the sanitizer sees a write past them: one
  // byte short (a size picked by the input) must fail, the stream's own size must succeed.
  const size_t short_room = stream.size() - 1 - (size == 0 ? 0 : data[0] % stream.size());
  const auto short_out = std::make_unique<uint8_t[]>(short_room);
  if (DeflatePicture(input, {short_out.get(), short_room}) != 0) __builtin_trap();
  const auto exact_out = std::make_unique<uint8_t[]>(stream.size());
  if (DeflatePicture(input, {exact_out.get(), stream.size()}) != stream.size() ||
      std::memcmp(exact_out.get(), stream.data(), stream.size()) != 0) {
    __builtin_trap();
  }
  return 0;
}
