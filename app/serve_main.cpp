// The preview server's program, run by "layout-render serve" (see serve_launch.h); the
// server runs it again as its render zygote when that has to be started afresh.

#include "app/serve_command.h"
#include "serve/render_zygote.h"

int main(int argc, char** argv) {
  RenderZygote::RunIfAsked(argc, argv);
  return RunServeCommand(argc, argv);
}
