#pragma once
#include <cstdint>
#include <string>

// Premultiplied BGRA rows → RGBA in place (blue and red exchanged; nothing divided by alpha).
void SwapRedAndBlue(uint8_t* pixels, int width, int height, int row_bytes);
// 8-bit RGBA rows, first row on top → PNG bytes; empty when the writer fails.
std::string EncodePng(const uint8_t* rgba, int width, int height, int row_bytes);
