#pragma once
// PNG bytes of an RGBA pixel block, for image fixtures made in tests.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

std::string PngOf(int width, int height, const std::vector<uint8_t>& rgba);
// argb(x, y) gives each pixel as straight (not premultiplied) 0xAARRGGBB.
std::string PngFrom(int width, int height, const std::function<uint32_t(int x, int y)>& argb);
