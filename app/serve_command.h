#pragma once
// "layout-render serve": the live preview server over one skin folder.

// argv starts at "serve". 0 after a stop by SIGINT or SIGTERM, 2 when the server could not
// start (bad switch, skin folder or layout file, or an address that cannot be bound).
int RunServeCommand(int argc, const char* const* argv);
