#pragma once
// What one render is asked for, as plain values: every mode (the single render, batch, the
// preview server) fills one of these from its own input and renders through the one core.

#include <cstdint>
#include <string>

#include "platform/system/ui_string.h"

struct RenderOptions {
  // A control state to force below the root (see forced_state.h); 0 forces nothing.
  uint32_t button_state = 0;
  // A language code; empty keeps the layout's own texts.
  UiString language;
  // The folder images, fonts, languages and included layouts are read from; empty is the
  // working folder.
  UiString skin_path;
  // A zip archive all of those are read from instead, with its password (empty for none): a
  // name relative to skin_path, or an absolute one. Empty reads the folder.
  UiString skin_zip;
  UiString skin_zip_password;
  // Every file the render reads must lie inside the skin folder (see skin_location.h).
  bool confine = false;
  // The monitor DPI: 96 to 192; anything else renders at 96.
  int32_t dpi = 96;
  // What warnings and the tree dump call the document: "-" for standard input, else its path.
  std::string document_name = "-";
  bool with_tree = false;
  bool with_warnings = false;
  // Encodes the PNG on more than one core when it is large enough to pay; a batch that keeps
  // every core busy with pictures of its own encodes each on one.
  bool encode_on_all_cores = true;
  // Off, the picture is painted (images and fonts are loaded as they are drawn, and warned
  // about) but not encoded: for a check, which wants the warnings alone.
  bool encode_picture = true;
};
