#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/batch_command.h"
#include "app/check_command.h"
#include "app/render_command.h"
#include "app/serve_launch.h"
#include "platform/system/process_heap.h"

int main(int argc, char** argv) {
  platform::PlaceHeapInLargePages();
  const char* command = argc > 1 ? argv[1] : "";
  const int code = std::strcmp(command, "batch") == 0   ? RunBatchCommand(argc - 1, argv + 1)
                   : std::strcmp(command, "check") == 0 ? RunCheckCommand(argc - 1, argv + 1)
                   : std::strcmp(command, "serve") == 0 ? LaunchServeProgram(argc - 1, argv + 1)
                                                        : RunRenderCommand(argc, argv);
#if !defined(__SANITIZE_ADDRESS__)
  // Everything has been written and flushed; what the normal way out adds is freeing memory
  // and closing fonts one by one, which the end of the process does at once (0.6 ms of a
  // render). The sanitizer build takes the normal way, where its leak check runs.
  std::fflush(nullptr);
  _exit(code);
#else
  return code;
#endif
}
