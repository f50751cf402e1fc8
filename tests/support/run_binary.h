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

// stdin_bytes nullopt: the child starts with descriptor 0 closed.
BinaryResult RunLayoutRender(const std::optional<std::string>& stdin_bytes,
                             const std::vector<std::string>& arguments = {});
