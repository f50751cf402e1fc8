#pragma once
// A "layout-render serve" started by a test on a free loopback port, stopped (SIGTERM) when it
// goes out of scope.

#include <sys/types.h>

#include <string>
#include <vector>

class ServeProcess {
 public:
  // Starts the server with these switches and the port switch; waits for the line that names
  // its port. A server that does not come up fails the calling test (Port() is then 0).
  explicit ServeProcess(const std::vector<std::string>& arguments);
  ~ServeProcess();
  ServeProcess(const ServeProcess&) = delete;
  ServeProcess& operator=(const ServeProcess&) = delete;

  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  pid_t Pid() const { return pid_; }
  // The server's resident memory in KiB (VmRSS), 0 when it cannot be read.
  long ResidentKib() const;
  // Stops the server and gives its exit status (as waitpid tells), once.
  int Stop();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
};
