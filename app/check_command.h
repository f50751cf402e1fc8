#pragma once
// "layout-render check": builds, lays out and paints each layout (and each variant asked
// for) without writing a picture, and reports its warnings as text, JSON or SARIF.

// argv starts at "check". 0 when nothing was found, 1 when anything was (or more than
// --max-warnings), 2 when the check was refused before any render.
int RunCheckCommand(int argc, const char* const* argv);
