/*
 * Reads the whole file in binary mode; an unopenable file yields an empty string.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
