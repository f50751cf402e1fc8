#pragma once
#include <string>
#include <string_view>

// Standard alphabet with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
