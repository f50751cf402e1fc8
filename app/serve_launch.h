#pragma once
// "layout-render serve" runs the preview server's own program, installed beside this one: only
// that program links the HTTP library, so a single render's start-up does not pay for it.

// Replaces this process with the server's program, argv from "serve" on; returns only when it
// could not (2, with a message on standard error).
int LaunchServeProgram(int argc, char** argv);
