#include "tests/support/gif_file.h"

namespace {

void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// LZW codes of 3 bits (code size 2) for a frame of `count` pixels of colour index `index`.
// A clear code after every second pixel keeps the code table, and so the code width, from
// growing, which keeps the encoder trivial.
std::string FrameData(int count, int index) {
  constexpr int kClear = 4, kEnd = 5, kBits = 3;
  std::vector<int> codes{kClear};
  for (int i = 0; i < count; ++i) {
    codes.push_back(index);
    if (i % 2 == 1) codes.push_back(kClear);
  }
  codes.push_back(kEnd);
  std::string packed;
  uint32_t bits = 0;
  int filled = 0;
  for (const int code : codes) {
    bits |= static_cast<uint32_t>(code) << filled;
    filled += kBits;
    while (filled >= 8) {
      packed += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      filled -= 8;
    }
  }
  if (filled > 0) packed += static_cast<char>(bits & 0xFF);
  std::string blocks;
  for (size_t pos = 0; pos < packed.size(); pos += 255) {
    const std::string chunk = packed.substr(pos, 255);
    blocks += static_cast<char>(chunk.size());
    blocks += chunk;
  }
  return blocks + '\0';
}

}  // namespace

std::string GifOf(int width, int height, const std::vector<GifFrameSpec>& frames) {
  // A global colour table of four entries: the frames' colours, in order (at most four).
  std::string out = "GIF89a";
  PutWord(out, width);
  PutWord(out, height);
  out += static_cast<char>(0x80 | 1);
  out += '\0';
  out += '\0';
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t rgb = i < frames.size() ? frames[i].rgb : 0;
    out += static_cast<char>((rgb >> 16) & 0xFF);
    out += static_cast<char>((rgb >> 8) & 0xFF);
    out += static_cast<char>(rgb & 0xFF);
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    out += "\x21\xF9\x04";
    out += '\0';
    PutWord(out, frames[i].delay);
    out += '\0';
    out += '\0';
    out += '\x2C';
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width);
    PutWord(out, height);
    out += '\0';
    out += '\x02';
    out += FrameData(width * height, static_cast<int>(i % 4));
  }
  out += '\x3B';
  return out;
}
