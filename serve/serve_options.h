#pragma once
// What the preview server is asked for, as plain values (the program reads its switches into this once).

#include <cstddef>
#include <optional>
#include <string>

struct ServeOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (the line on standard output tells which)
  // The skin folder every render reads from, confined to it.
  std::string skin_path;
  // A layout file the page starts from and reloads when it changes; none: an empty editor.
  std::optional<std::string> layout_file;
  int jobs = 1;            // renders at once
  int queue = 16;          // renders waiting for a place beyond those; more are refused
  int timeout_seconds = 20;
  size_t memory_limit_mib = 4096;  // 0: none
};
