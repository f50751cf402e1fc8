// The preview server's program, run by "layout-render serve" (see serve_launch.h).

#include "app/serve_command.h"

int main(int argc, char** argv) { return RunServeCommand(argc, argv); }
