/*
 * Inflates a raw deflate stream in one zlib call into a buffer one byte larger than expected. It
 * returns the bytes only when the stream reaches its end with no input left over.
 */
#include "tests/support/raw_inflate.h"

#include <zlib.h>

std::optional<std::vector<uint8_t>> InflateWithZlib(const std::vector<uint8_t>& stream, size_t expected_size) {
  z_stream z{};
  // Window bits of -15 select raw deflate, with no zlib header or checksum.
  if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out(expected_size + 1);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  out.resize(z.total_out);
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return out;
}
