#pragma once
// A decoder's walk through a raw deflate stream, block by block, that checks everything it
// reads: the tests' independent view of where a stream's final block starts and where the
// stream ends, and a join of streams from compressors that do not say so themselves.

#include <cstdint>
#include <optional>
#include <span>

#include "png/deflate_join.h"

// None when the bytes are not one complete valid stream.
std::optional<DeflateStreamShape> WalkDeflateStream(std::span<const uint8_t> stream);

// Appends a stream that more streams will follow, walked first; false (nothing appended) when
// it is not a complete valid stream.
bool AppendWalkedPart(DeflateJoin& join, std::span<const uint8_t> stream);
