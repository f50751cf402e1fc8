#pragma once
// A deflate compressor (raw stream, no zlib frame) for filtered picture rows. Rendered
// layouts filter to long runs of zeros with islands of detail (text, edges, gradients): the
// matcher finds runs and repeats with a few direct checks and a small hash table, and after a
// match skips the bytes it covered instead of indexing each of them, so its time follows the
// amount of detail rather than the number of bytes. Blocks are coded with Huffman codes
// built for each block, or fixed codes, or stored as they are, whichever is smallest.

#include <cstddef>
#include <cstdint>
#include <span>

#include "png/deflate_join.h"

// The largest stream DeflatePicture can write for size input bytes.
size_t PictureDeflateBound(size_t size);

// A complete raw deflate stream (its last block final) of the input into out; the stream's
// size, or 0 when out is too small (nothing is written past its end). With shape, also where
// its final block starts and where it ends, for DeflateJoin. Throws std::bad_alloc when its
// working memory (a few hundred kilobytes) cannot be had.
size_t DeflatePicture(std::span<const uint8_t> input, std::span<uint8_t> out, DeflateStreamShape* shape = nullptr);
