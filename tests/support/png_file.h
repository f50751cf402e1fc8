#pragma once
// PNG bytes of an RGBA pixel block, for image fixtures made in tests.

#include <cstdint>
#include <string>
#include <vector>

std::string PngOf(int width, int height, const std::vector<uint8_t>& rgba);
