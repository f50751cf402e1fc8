#pragma once
// A raw deflate stream inflated by zlib, which shares no code with our compressor or join:
// what it inflates whole is a valid stream.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The stream's bytes, when it inflates whole (to at most expected_size + 1 bytes) with nothing
// left over; none otherwise.
std::optional<std::vector<uint8_t>> InflateWithZlib(const std::vector<uint8_t>& stream, size_t expected_size);
