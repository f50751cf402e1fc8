#pragma once
// The laid-out control tree as JSON, for pipelines that check positions and texts without
// probing pixels. The format is described in docs/command-line.md ("Tree dump").

#include <string>

class CControlUI;

// {"width", "height", "root"}: the picture's size and the root control, each control being
// {"class", "name", "text", "rect", "visible", "enabled", "state", "part", "children"}, the
// children being every control it paints, parts it made for itself included.
std::string TreeJson(CControlUI& root, int width, int height);
