/*
 * Finds a request path among three built-in assets by exact match; the table is built once, on the
 * first call, from each asset's text function.
 */
#include "serve/page_assets.h"

#include <array>

const PageAsset* FindPageAsset(std::string_view path) {
  static const std::array<PageAsset, 3> assets = {{
      {"/", "text/html; charset=utf-8", PageHtml()},
      {"/page.js", "text/javascript; charset=utf-8", PageScript()},
      {"/page.css", "text/css; charset=utf-8", PageStyle()},
  }};
  for (const PageAsset& asset : assets) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}
