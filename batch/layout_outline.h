#pragma once
// What a folder scan needs to know of an *.xml file before it takes it as a layout of its
// own: whether it is a window at all (and not a font table, a language file or another
// tool's XML), and which files it pulls in, which are parts of it rather than windows.

#include <string>
#include <vector>

struct LayoutOutline {
  bool parsed = false;  // a file that does not parse is still taken: its render tells why
  std::string root;     // the root element's name
  // Include sources and ChildLayout files as written (relative to the skin folder).
  std::vector<std::string> pulls_in;
};

LayoutOutline ReadLayoutOutline(const std::string& path);

// A document the render takes as a whole window: its root is Window, or Contain (wrapped in
// the built-in frame).
bool IsWindowRoot(const std::string& root);
