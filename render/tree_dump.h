#pragma once
// The laid-out control tree as JSON, for pipelines that check positions and texts without
// probing pixels. The format is described in the README.

#include <string>

class CControlUI;

// {"width", "height", "root"}: the picture's size and the root control, each control being
// {"class", "name", "text", "rect", "visible", "enabled", "state", "children"}.
std::string TreeJson(CControlUI& root, int width, int height);
