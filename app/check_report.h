#pragma once
// What `layout-render check` found, and its three ways of writing it: text lines as a
// compiler writes them, JSON, and a SARIF 2.1.0 log for code-scanning views.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/system/warning_sink.h"

// One warning, told once however many variants of its layout gave it.
struct CheckFinding {
  platform::Warning warning;
  std::vector<std::string> variants;  // "hover, 144 dpi", "default"
};

struct CheckOutcome {
  std::vector<CheckFinding> findings;
  size_t unshown = 0;  // warnings past what one render keeps, not listed
  size_t layouts = 0;
  size_t renders = 0;
};

// "FILE:LINE:COL: warning: MESSAGE [CODE]" lines.
std::string CheckText(const CheckOutcome& outcome);
std::string CheckJson(const CheckOutcome& outcome);
// One run with every code as a rule; locations are the files as the findings name them,
// relative to the working folder where they lie below it.
std::string CheckSarif(const CheckOutcome& outcome);

// A file path as a URI reference: relative paths stay relative, with the characters a URI
// does not take percent-encoded; absolute ones become file: URIs.
std::string PathUri(const std::string& path);
