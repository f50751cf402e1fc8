/*
 * Replaces the current process with the server program that sits in the executable's folder,
 * passing along every argument after the program name.
 */
#include "app/serve_launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

int LaunchServeProgram(int argc, char** argv) {
  const std::string program = platform::ExecutableFolder() + "layout-render-serve";
  // Named by its own path, so that the process list tells what runs.
  std::vector<char*> arguments = {const_cast<char*>(program.c_str())};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  arguments.push_back(nullptr);
  // The buffers of this process are discarded when execv replaces it.
  std::fflush(nullptr);
  ::execv(program.c_str(), arguments.data());
  // execv only returns when it fails.
  std::fprintf(stderr, "layout-render serve: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 2;
}
