#pragma once
// The preview page's files, built into the program: no file of the host is served.

#include <string_view>

struct PageAsset {
  std::string_view path;  // as requested: "/" for the page itself
  std::string_view content_type;
  std::string_view body;
};

// The asset served at path, or none.
const PageAsset* FindPageAsset(std::string_view path);

// Each asset's text, one file each.
std::string_view PageHtml();
std::string_view PageScript();
std::string_view PageStyle();
