#pragma once
// Runs the built layout-render binary with a document on standard input.

#include <optional>
#include <string>
#include <vector>

struct BinaryResult {
  int exit_code = -1;
  std::string output;
  std::string errors;
};

// stdin_bytes nullopt: the child starts with descriptor 0 closed. address_space_bytes, when
// given, caps the child's virtual memory (allocations beyond it fail).
BinaryResult RunLayoutRender(const std::optional<std::string>& stdin_bytes,
                             const std::vector<std::string>& arguments = {},
                             std::optional<size_t> address_space_bytes = std::nullopt);

// The same with any program (an installed copy of layout-render, cmake).
BinaryResult RunProgram(const std::string& program, const std::optional<std::string>& stdin_bytes,
                        const std::vector<std::string>& arguments = {},
                        std::optional<size_t> address_space_bytes = std::nullopt);

// piece written times over, for documents with many elements.
std::string Repeat(const std::string& piece, int times);
