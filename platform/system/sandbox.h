#pragma once
// A process's confinement, entered once and for good before it handles input from people the
// host may not trust (a forked render, or the single render with --sandbox), as browsers
// confine their renderers:
// - Landlock: the file system reads only what the rules list, writes only in the folders
//   they list, and no signal or abstract socket reaches a process outside;
// - seccomp-bpf: no socket, no execve, no ptrace, no new process (threads still start), no
//   change of identity, privileges or namespaces; with no_new_privs;
// - resource limits: no core file, a bound on open files and on the size of a written file.
// What the kernel does not offer is left out (ProbeSandbox tells which); the rest still holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SandboxRules {
  // Files and folders (with everything below them) that may be read; none: anything may.
  std::optional<std::vector<std::string>> readable;
  // Folders (with everything below them) where files may be made, written, renamed and removed.
  std::vector<std::string> writable;
  // Whether folders may be made in the writable ones too.
  bool make_folders = false;
  size_t max_open_files = 512;
  // A picture of the largest size, encoded, fits.
  uint64_t max_file_bytes = uint64_t{2} << 30;
};

struct SandboxSupport {
  int landlock_abi = 0;  // 0: none
  bool seccomp = false;
};

SandboxSupport ProbeSandbox();

// "" when every protection is there, else one line saying which are not.
std::string MissingProtections(const SandboxSupport& support);

// The sandbox made ready for rules: the Landlock ruleset and the system-call filter built in
// a warm parent, so that each child it forks enters it in a few system calls (building them
// in a child costs milliseconds: every page it touches is copied first).
class PreparedSandbox {
 public:
  explicit PreparedSandbox(const SandboxRules& rules);
  ~PreparedSandbox();
  PreparedSandbox(PreparedSandbox&& other) noexcept;
  PreparedSandbox& operator=(PreparedSandbox&&) = delete;
  PreparedSandbox(const PreparedSandbox&) = delete;
  PreparedSandbox& operator=(const PreparedSandbox&) = delete;

  // Enters the sandbox for the calling thread and every process and thread it starts later
  // (call it while the process has no other thread). Empty, or why a protection the kernel
  // offers could not be set up: the caller must then handle no input.
  std::string Enter() const;

 private:
  size_t max_open_files_;
  uint64_t max_file_bytes_;
  bool landlock_ = false;
  bool seccomp_ = false;
  int ruleset_ = -1;
  std::string error_;  // why the ruleset could not be built
};

}  // namespace platform
