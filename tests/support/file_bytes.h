#pragma once
// A file's bytes as the tests compare them; empty when it cannot be read.

#include <filesystem>
#include <string>

std::string ReadFileBytes(const std::filesystem::path& path);
