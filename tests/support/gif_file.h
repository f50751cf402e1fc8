#pragma once
// GIF bytes made in tests: frames of one palette colour each, filling the logical screen.

#include <cstdint>
#include <string>
#include <vector>

struct GifFrameSpec {
  uint32_t rgb = 0;     // 0xRRGGBB
  uint16_t delay = 0;   // hundredths of a second
};

// A GIF89a of width × height whose frames each paint every pixel in their colour.
std::string GifOf(int width, int height, const std::vector<GifFrameSpec>& frames);
