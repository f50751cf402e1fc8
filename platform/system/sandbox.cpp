#include "platform/system/sandbox.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Rights and scopes of later Landlock versions than the system headers may know.
constexpr uint64_t kAccessTruncate = 1ULL << 14;   // version 3
constexpr uint64_t kAccessIoctlDev = 1ULL << 15;   // version 5
constexpr uint64_t kNetBindTcp = 1ULL << 0;        // version 4
constexpr uint64_t kNetConnectTcp = 1ULL << 1;     // version 4
constexpr uint64_t kScopeAbstractUnixSocket = 1ULL << 0;  // version 6
constexpr uint64_t kScopeSignal = 1ULL << 1;              // version 6

// The ruleset's attributes as the newest kernels read them; older ones are given a prefix.
struct RulesetAttributes {
  uint64_t handled_access_fs = 0;
  uint64_t handled_access_net = 0;
  uint64_t scoped = 0;
};

constexpr uint64_t kReadRights = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
// The rights that apply to a file rather than to a folder's entries.
constexpr uint64_t kFileRights =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE | kAccessTruncate |
    kAccessIoctlDev;

uint64_t HandledFileSystemRights(int abi) {
  uint64_t rights = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;  // every right of version 1
  if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
  if (abi >= 3) rights |= kAccessTruncate;
  if (abi >= 5) rights |= kAccessIoctlDev;
  return rights;
}

uint64_t WriteRights(int abi, bool make_folders) {
  uint64_t rights = kReadRights | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_MAKE_REG |
                    LANDLOCK_ACCESS_FS_REMOVE_FILE;
  if (make_folders) rights |= LANDLOCK_ACCESS_FS_MAKE_DIR;
  if (abi >= 3) rights |= kAccessTruncate;
  return rights;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

// Grants rights below path; a path that is not there is no rule (nothing there to read).
std::string AddPathRule(int ruleset, const std::string& path, uint64_t rights, uint64_t handled) {
  const Descriptor target(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (target.get() < 0) return {};
  struct stat st;
  if (::fstat(target.get(), &st) != 0) return {};
  landlock_path_beneath_attr rule{};
  rule.allowed_access = (S_ISDIR(st.st_mode) ? rights : rights & kFileRights) & handled;
  rule.parent_fd = target.get();
  if (::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) != 0) {
    return Failed("Landlock rule for " + path);
  }
  return {};
}

// The ruleset's descriptor, or -1 with error set.
int BuildRuleset(const SandboxRules& rules, int abi, std::string& error) {
  RulesetAttributes attributes;
  attributes.handled_access_fs = HandledFileSystemRights(abi);
  size_t size = sizeof attributes.handled_access_fs;
  if (abi >= 4) {
    attributes.handled_access_net = kNetBindTcp | kNetConnectTcp;
    size += sizeof attributes.handled_access_net;
  }
  if (abi >= 6) {
    attributes.scoped = kScopeAbstractUnixSocket | kScopeSignal;
    size += sizeof attributes.scoped;
  }
  const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
  if (ruleset < 0) {
    error = Failed("Landlock ruleset");
    return -1;
  }
  const uint64_t handled = attributes.handled_access_fs;
  if (!rules.readable) error = AddPathRule(ruleset, "/", kReadRights, handled);
  for (const std::string& path : rules.readable.value_or(std::vector<std::string>())) {
    if (error.empty()) error = AddPathRule(ruleset, path, kReadRights, handled);
  }
  for (const std::string& path : rules.writable) {
    if (error.empty()) error = AddPathRule(ruleset, path, WriteRights(abi, rules.make_folders), handled);
  }
  if (error.empty()) return ruleset;
  ::close(ruleset);
  return -1;
}

struct SeccompRelease {
  void operator()(scmp_filter_ctx filter) const { seccomp_release(filter); }
};

// What a render never does. Each is refused with EPERM, so that a library that tries one sees
// an ordinary failure instead of dying.
constexpr int kDenied[] = {
    SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(execve), SCMP_SYS(execveat),
    SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev), SCMP_SYS(fork), SCMP_SYS(vfork),
    SCMP_SYS(setuid), SCMP_SYS(setgid), SCMP_SYS(setreuid), SCMP_SYS(setregid), SCMP_SYS(setresuid),
    SCMP_SYS(setresgid), SCMP_SYS(setfsuid), SCMP_SYS(setfsgid), SCMP_SYS(setgroups), SCMP_SYS(capset),
    SCMP_SYS(unshare), SCMP_SYS(setns), SCMP_SYS(mount), SCMP_SYS(umount2), SCMP_SYS(pivot_root),
    SCMP_SYS(chroot), SCMP_SYS(io_uring_setup),  // its queued operations are not filtered
};

struct SystemCallFilter {
  std::vector<sock_filter> program;
  std::string error;
};

// Compiles the filter into the kernel's own form, in which a child loads it with one call.
SystemCallFilter CompileFilter() {
  const std::unique_ptr<void, SeccompRelease> filter(seccomp_init(SCMP_ACT_ALLOW));
  if (!filter) return {{}, "seccomp: no filter"};
  int result = 0;
  for (const int call : kDenied) {
    // A negative number stands for a call this architecture does not have.
    if (result == 0 && call >= 0) result = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), call, 0);
  }
#if !defined(__SANITIZE_ADDRESS__)
  // clone starts a thread with CLONE_THREAD and a process without; only the thread may start.
  // (The sanitizer build's leak checker, at exit, starts a process that traces this one.)
  const scmp_arg_cmp no_thread{0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0};
  if (result == 0) result = seccomp_rule_add_array(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1, &no_thread);
  if (result == 0) result = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), SCMP_SYS(ptrace), 0);
#endif
  // clone3's flags lie in memory a filter cannot read: "not there" makes the C library start
  // its threads with clone instead.
  if (result == 0) result = seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0);
  const Descriptor exported(::memfd_create("seccomp-filter", MFD_CLOEXEC));
  if (exported.get() < 0) return {{}, Failed("seccomp")};
  if (result == 0) result = seccomp_export_bpf(filter.get(), exported.get());
  if (result != 0) return {{}, std::string("seccomp: ") + std::strerror(-result)};
  const off_t size = ::lseek(exported.get(), 0, SEEK_END);
  std::vector<sock_filter> program(static_cast<size_t>(std::max<off_t>(size, 0)) / sizeof(sock_filter));
  const ssize_t read = ::pread(exported.get(), program.data(), program.size() * sizeof(sock_filter), 0);
  if (program.empty() || read != static_cast<ssize_t>(program.size() * sizeof(sock_filter))) {
    return {{}, "seccomp: the filter could not be compiled"};
  }
  return {std::move(program), {}};
}

// Compiled once per process; a forked child finds it ready.
const SystemCallFilter& CompiledFilter() {
  static const SystemCallFilter filter = CompileFilter();
  return filter;
}

std::string LoadFilter(const SystemCallFilter& filter) {
  if (!filter.error.empty()) return filter.error;
  sock_fprog program{static_cast<unsigned short>(filter.program.size()), const_cast<sock_filter*>(filter.program.data())};
  if (::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0) return Failed("seccomp");
  return {};
}

std::string LimitResources(size_t max_open_files, uint64_t max_file_bytes) {
  const rlimit no_core{0, 0};
  const rlimit open_files{max_open_files, max_open_files};
  const rlimit file_size{max_file_bytes, max_file_bytes};
  rlimit current{};
  ::getrlimit(RLIMIT_NOFILE, &current);
  const bool lower_files = current.rlim_max == RLIM_INFINITY || current.rlim_max > max_open_files;
  if (::setrlimit(RLIMIT_CORE, &no_core) != 0 || (lower_files && ::setrlimit(RLIMIT_NOFILE, &open_files) != 0) ||
      ::setrlimit(RLIMIT_FSIZE, &file_size) != 0) {
    return Failed("resource limits");
  }
  // A write past the bound then fails with its own error instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  return {};
}

}  // namespace

SandboxSupport ProbeSandbox() {
  SandboxSupport support;
  const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  support.landlock_abi = abi > 0 ? static_cast<int>(abi) : 0;
  uint32_t action = SECCOMP_RET_ERRNO;
  support.seccomp = ::syscall(SYS_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &action) == 0;
  return support;
}

std::string MissingProtections(const SandboxSupport& support) {
  std::string missing;
  if (support.landlock_abi == 0) missing = "Landlock (the file-system sandbox)";
  if (!support.seccomp) missing += (missing.empty() ? "" : " and no ") + std::string("seccomp filter (the system-call sandbox)");
  return missing.empty() ? missing : "this kernel offers no " + missing + "; renders run without it";
}

PreparedSandbox::PreparedSandbox(const SandboxRules& rules)
    : max_open_files_(rules.max_open_files), max_file_bytes_(rules.max_file_bytes) {
  const SandboxSupport support = ProbeSandbox();
  landlock_ = support.landlock_abi > 0;
  seccomp_ = support.seccomp;
  if (landlock_) ruleset_ = BuildRuleset(rules, support.landlock_abi, error_);
  if (seccomp_) CompiledFilter();
}

PreparedSandbox::~PreparedSandbox() {
  if (ruleset_ >= 0) ::close(ruleset_);
}

PreparedSandbox::PreparedSandbox(PreparedSandbox&& other) noexcept
    : max_open_files_(other.max_open_files_),
      max_file_bytes_(other.max_file_bytes_),
      landlock_(other.landlock_),
      seccomp_(other.seccomp_),
      ruleset_(std::exchange(other.ruleset_, -1)),
      error_(std::move(other.error_)) {}

std::string PreparedSandbox::Enter() const {
  if (!error_.empty()) return error_;
  if (std::string error = LimitResources(max_open_files_, max_file_bytes_); !error.empty()) return error;
  // Landlock and seccomp without privileges both need it; it also keeps any setuid program
  // from gaining its owner's rights.
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return Failed("no_new_privs");
  if (landlock_ && ::syscall(SYS_landlock_restrict_self, ruleset_, 0) != 0) return Failed("Landlock");
  return seccomp_ ? LoadFilter(CompiledFilter()) : std::string();
}

}  // namespace platform
